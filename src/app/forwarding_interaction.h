#pragma once

#include <QObject>
#include <atomic>
#include <functional>

#include "common/user_interaction.h"

namespace orvane::app {

// The person at the screen as work on a worker thread reaches them: every call waits until the
// window's thread has asked through target, so dialogs, the clipboard and the shell are only
// ever used on that thread. While the window is closing it answers at once as a person who
// cancels would (no, nothing chosen, nothing opened), so that closing can wait for the worker.
class ForwardingInteraction : public common::UserInteraction {
 public:
  // uiContext lives on the window's thread; target and closing outlive every call.
  ForwardingInteraction(QObject* uiContext, common::UserInteraction* target, const std::atomic<bool>* closing);

  bool AskYesNo(const QString& text, const QString& caption, common::MessageIcon icon) override;
  void ShowMessage(const QString& text, const QString& caption, common::MessageIcon icon) override;
  QString AskSaveFileName(const QString& filter, const QString& proposedName) override;
  QString ChooseFolder(const QString& description) override;
  bool SetClipboardText(const QString& text, QString* error) override;
  bool OpenWithShell(const QString& path, QString* error) override;

 private:
  // Runs ask on the window's thread unless the window is closing; returns whether it ran.
  bool onUiThread(const std::function<void()>& ask);

  QObject* uiContext_;
  common::UserInteraction* target_;
  const std::atomic<bool>* closing_;
};

}  // namespace orvane::app
