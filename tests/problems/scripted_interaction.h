/*
 * Test double for common::UserInteraction: tests set the answer fields before running the code
 * under test, then read the recording fields to see which dialogs, messages, clipboard writes and
 * shell opens happened. By default every question is answered yes and the clipboard and shell
 * succeed. An empty saveFileName or chosenFolder is returned as-is, which the tests treat as a
 * cancelled dialog.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "common/user_interaction.h"

namespace orvane::testing {

// Answers every question from fields set by the test and records what was asked.
class ScriptedInteraction : public common::UserInteraction {
 public:
  struct Message {
    QString text;
    QString caption;
    common::MessageIcon icon;
  };

  // Answers handed back to the code under test.
  bool yesAnswer = true;
  QString saveFileName;
  QString chosenFolder;
  bool shellSucceeds = true;
  bool clipboardSucceeds = true;

  // Filled in by the calls in call order; nothing clears them between calls.
  QStringList questions;
  QList<Message> messages;
  QStringList proposedNames;
  QStringList saveFilters;
  QString clipboard;
  // Counts accepted writes, so writing the same text twice is still visible.
  int clipboardWrites = 0;
  QStringList opened;

  // Only the question text is recorded; caption and icon are dropped.
  bool AskYesNo(const QString& text, const QString&, common::MessageIcon) override {
    questions.append(text);
    return yesAnswer;
  }
  void ShowMessage(const QString& text, const QString& caption, common::MessageIcon icon) override {
    messages.append({text, caption, icon});
  }
  QString AskSaveFileName(const QString& filter, const QString& proposedName) override {
    saveFilters.append(filter);
    proposedNames.append(proposedName);
    return saveFileName;
  }
  // Returns the set folder without recording the request.
  QString ChooseFolder(const QString&) override { return chosenFolder; }
  // A refused write leaves the clipboard and clipboardWrites as they were.
  bool SetClipboardText(const QString& text, QString* error) override {
    if (!clipboardSucceeds) {
      if (error) *error = QStringLiteral("clipboard busy");
      return false;
    }
    clipboard = text;
    ++clipboardWrites;
    return true;
  }
  bool OpenWithShell(const QString& path, QString* error) override {
    // The path is recorded even when the open is set to fail, and the error text is written only
    // on failure.
    opened.append(path);
    if (!shellSucceeds && error) *error = QStringLiteral("no program");
    return shellSucceeds;
  }
};

}  // namespace orvane::testing
