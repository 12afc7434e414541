/*
 * Forwards each user-interaction call to the target on the window's thread through onUiThread.
 * onUiThread runs the request directly when already on that thread; otherwise it posts the request
 * and blocks until it finishes. Each lambda captures its result by reference, so the defaults
 * (false, empty path or folder) stand whenever the window is closing.
 */
#include "app/forwarding_interaction.h"

#include <QThread>

namespace orvane::app {

ForwardingInteraction::ForwardingInteraction(QObject* uiContext, common::UserInteraction* target,
                                             const std::atomic<bool>* closing)
    : uiContext_(uiContext), target_(target), closing_(closing) {}

bool ForwardingInteraction::onUiThread(const std::function<void()>& ask) {
  bool ran = false;
  const auto run = [&] {
    if (closing_->load()) return;
    ask();
    ran = true;
  };
  if (QThread::currentThread() == uiContext_->thread()) {
    run();
  } else {
    // BlockingQueuedConnection waits for run to finish, so ran and the captured results are set
    // before this returns. Blocking from the window's own thread would deadlock, and the branch
    // above avoids that.
    QMetaObject::invokeMethod(uiContext_, run, Qt::BlockingQueuedConnection);
  }
  return ran;
}

bool ForwardingInteraction::AskYesNo(const QString& text, const QString& caption, common::MessageIcon icon) {
  bool yes = false;
  onUiThread([&] { yes = target_->AskYesNo(text, caption, icon); });
  return yes;
}

void ForwardingInteraction::ShowMessage(const QString& text, const QString& caption, common::MessageIcon icon) {
  onUiThread([&] { target_->ShowMessage(text, caption, icon); });
}

QString ForwardingInteraction::AskSaveFileName(const QString& filter, const QString& proposedName) {
  QString path;
  onUiThread([&] { path = target_->AskSaveFileName(filter, proposedName); });
  return path;
}

QString ForwardingInteraction::ChooseFolder(const QString& description) {
  QString folder;
  onUiThread([&] { folder = target_->ChooseFolder(description); });
  return folder;
}

bool ForwardingInteraction::SetClipboardText(const QString& text, QString* error) {
  bool done = false;
  if (!onUiThread([&] { done = target_->SetClipboardText(text, error); }) && error) {
    *error = QStringLiteral("ウィンドウを閉じています。");
  }
  return done;
}

bool ForwardingInteraction::OpenWithShell(const QString& path, QString* error) {
  bool done = false;
  if (!onUiThread([&] { done = target_->OpenWithShell(path, error); }) && error) {
    *error = QStringLiteral("ウィンドウを閉じています。");
  }
  return done;
}

}  // namespace orvane::app
