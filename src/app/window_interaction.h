#pragma once

#include "common/user_interaction.h"

class QWidget;

namespace orvane::app {

// Answers logic's questions with the desktop's dialogs, clipboard and shell, owned by the window.
class WindowInteraction : public common::UserInteraction {
 public:
  explicit WindowInteraction(QWidget* owner) : owner_(owner) {}

  bool AskYesNo(const QString& text, const QString& caption, common::MessageIcon icon) override;
  void ShowMessage(const QString& text, const QString& caption, common::MessageIcon icon) override;
  QString AskSaveFileName(const QString& filter, const QString& proposedName) override;
  QString ChooseFolder(const QString& description) override;
  bool SetClipboardText(const QString& text, QString* error) override;
  bool OpenWithShell(const QString& path, QString* error) override;

  // "CSV (*.csv)|*.csv" to the form Qt's file dialogs take, "CSV (*.csv)".
  static QString QtFilter(const QString& filter);

 private:
  QWidget* owner_;
};

}  // namespace orvane::app
