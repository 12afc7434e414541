#pragma once

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "app/main_form.h"
#include "common/state_folder.h"
#include "qt_print.h"
#include "scripted_interaction.h"

namespace orvane::testing {

// A fresh window over an empty state folder, with scripted answers.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(stateDir.isValid());
    qputenv(common::kStateFolderEnv, stateDir.path().toUtf8());
  }

  app::MainForm& Open(app::ScannerFunction scanner = {}, app::RefreshFunction refresher = {}) {
    app::MainFormOptions options;
    options.interaction = &ui;
    options.scanner = std::move(scanner);
    options.refresher = std::move(refresher);
    window = std::make_unique<app::MainForm>(options);
    return *window;
  }

  template <typename T>
  T* Find(const QString& name) const {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }

  QString CurrentTab() const {
    QTabWidget* tabs = window->tabs();
    return tabs->tabText(tabs->currentIndex());
  }

  QStringList TabCaptions() const {
    QStringList captions;
    for (int i = 0; i < window->tabs()->count(); ++i) captions.append(window->tabs()->tabText(i));
    return captions;
  }

  QString SettingsPath() const { return QDir(stateDir.path()).filePath(QStringLiteral("settings.txt")); }

  // Copies a fixture project into a temporary folder the engine may write into.
  QString CopyProject(const QString& fixture) {
    const QString target = QDir(projectDir.path()).filePath(QStringLiteral("project"));
    CopyTree(fixture, target);
    return target;
  }

  static void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      const QString target = QDir(to).filePath(entry.fileName());
      if (entry.isDir()) {
        CopyTree(entry.filePath(), target);
      } else {
        QFile::copy(entry.filePath(), target);
      }
    }
  }

  // Clicks the scan button and waits until the completion has been shown.
  void ScanAndWait() {
    QSignalSpy finished(window.get(), &app::MainForm::scanFinished);
    Find<QPushButton>(QStringLiteral("btnScan"))->click();
    if (window->isScanRunning()) {
      ASSERT_TRUE(finished.wait(120000));
    }
  }

  // Lets the work a click or a change of tab started on the worker finish and be shown.
  void FinishBackgroundWork() {
    if (!window->isScanRunning()) return;
    QSignalSpy done(window.get(), &app::MainForm::backgroundWorkFinished);
    ASSERT_TRUE(done.wait(120000));
  }

  QTemporaryDir stateDir;
  QTemporaryDir projectDir;
  ScriptedInteraction ui;
  std::unique_ptr<app::MainForm> window;
};

}  // namespace orvane::testing
