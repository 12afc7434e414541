#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "qt_print.h"

#include "common/project_keys.h"
#include "common/state_folder.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "release/ship_checklist.h"
#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/workspace.h"

namespace orvane::testing {

inline QString ProblemFixture(const char* name) {
  QString text;
  EXPECT_TRUE(common::ReadTextFile(QStringLiteral(ORVANE_PROBLEM_FIXTURES "/") + QLatin1String(name), &text));
  return text;
}

// A project folder of its own per test, so the state files named after its root (baseline,
// checklist, work states) are never shared between tests.
class GuidedProject {
 public:
  GuidedProject() {
    QDir().mkpath(root() + QStringLiteral("/scenario"));
    EXPECT_TRUE(common::WriteFileAtomically(root() + QStringLiteral("/scenario/first.ks"), "[cm]\n"));
  }

  QString root() const { return dir_.path(); }

  // Writes the fixture as this project's report and runs the refresh over it.
  void Scan(workspace::Workspace* ws, const char* fixture, const QString& name = QStringLiteral("tag_report_1.txt")) {
    ws->projectRoot = root();
    const QString path = QDir(root()).filePath(name);
    ASSERT_TRUE(common::WriteFileAtomically(path, common::EncodeUtf8(ProblemFixture(fixture), common::Bom::With)));
    ws->lastReport = path;
    ws->guided.scanEndedEarly = false;
    QString error;
    ASSERT_TRUE(workspace::RunPostScanRefresh(ws, path, &error)) << error.toStdString();
  }

  void FixBaseline(const workspace::Workspace& ws) const {
    ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(root()),
                                            tracking::FixedBaselineBytes(ws.problems.table, QDateTime())));
  }

  // The ship checklist as its owner saves it, for the root given (this project's by default).
  static void SaveChecklist(const QString& forRoot, const QString& keyRoot, bool allTicked) {
    const QString v = allTicked ? QStringLiteral("1") : QStringLiteral("0");
    QString quoted = forRoot;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    const QString text = QStringLiteral(
                             "project,\"%1\"\r\nsaved_at,\"2026-01-01 00:00:00\"\r\nboot,1\r\nroute,1\r\n"
                             "media,1\r\nsave_load,1\r\napproved,%2\r\n")
                             .arg(quoted, v);
    ASSERT_TRUE(
        common::WriteFileAtomically(common::StateFilePath(QStringLiteral("release_check_") +
                                                          common::ProjectTextKey(keyRoot) + QStringLiteral(".csv")),
                                    common::EncodeUtf8(text, common::Bom::With)));
  }
  void SaveChecklist(bool allTicked) const { SaveChecklist(root(), root(), allTicked); }
  // Saves and loads the ticks into the workspace, as the checklist page shows them.
  void SaveChecklist(workspace::Workspace* ws, bool allTicked) const {
    SaveChecklist(allTicked);
    release::LoadShipState(ws);
  }

 private:
  QTemporaryDir dir_;
};

inline void SetStates(problems::Table* table, const QStringList& states) {
  table->clearRows();
  for (int i = 0; i < states.size(); ++i) {
    table->appendRow({problems::kKindInvalid, QStringLiteral("first.ks (行 %1)").arg(i + 1),
                      QStringLiteral("[x%1]").arg(i), states[i], QString(), problems::kLifeNew,
                      QStringLiteral("ISS-%1").arg(i, 12, 10, QLatin1Char('0'))});
  }
}

}  // namespace orvane::testing
