/*
 * Implements the UserInteraction interface on the desktop: message boxes and file dialogs parented
 * to the owner widget, the system clipboard, and opening a file with its default program. The file
 * dialogs return an empty string when cancelled. Clipboard and shell failures return false and,
 * when the caller passes an error pointer, a Japanese message.
 */
#include "app/window_interaction.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QUrl>

namespace orvane::app {
namespace {

// Error maps to Critical, and None or any value outside the listed cases falls through to NoIcon.
QMessageBox::Icon ToQt(common::MessageIcon icon) {
  switch (icon) {
    case common::MessageIcon::Information:
      return QMessageBox::Information;
    case common::MessageIcon::Warning:
      return QMessageBox::Warning;
    case common::MessageIcon::Error:
      return QMessageBox::Critical;
    case common::MessageIcon::Question:
      return QMessageBox::Question;
    case common::MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString WindowInteraction::QtFilter(const QString& filter) {
  // Pairs of "label|pattern"; Qt shows the label, which already names the pattern.
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList labels;
  // Each even-indexed part is taken as a label, and a trailing unpaired part is dropped: "CSV
  // (*.csv)|*.csv|All (*.*)|*.*" gives "CSV (*.csv);;All (*.*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) labels.append(parts[i]);
  // A filter with no '|' yields no labels and is passed through unchanged.
  return labels.isEmpty() ? filter : labels.join(QStringLiteral(";;"));
}

bool WindowInteraction::AskYesNo(const QString& text, const QString& caption, common::MessageIcon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, owner_);
  // exec() blocks in a local event loop; any way of closing the box other than Yes counts as No.
  return box.exec() == QMessageBox::Yes;
}

void WindowInteraction::ShowMessage(const QString& text, const QString& caption, common::MessageIcon icon) {
  QMessageBox box(ToQt(icon), caption, text, QMessageBox::Ok, owner_);
  box.exec();
}

QString WindowInteraction::AskSaveFileName(const QString& filter, const QString& proposedName) {
  return QFileDialog::getSaveFileName(owner_, QString(), proposedName, QtFilter(filter));
}

QString WindowInteraction::ChooseFolder(const QString& description) {
  // A cancelled choice is an empty string, and it stays empty after the separator conversion.
  return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(owner_, description));
}

bool WindowInteraction::SetClipboardText(const QString& text, QString* error) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    if (error) *error = QStringLiteral("クリップボードを使用できません。");
    return false;
  }
  clipboard->setText(text);
  // Qt does not say when the system refused the text (another program holding the clipboard,
  // no display connection); reading it back does. Line ends may come back converted.
  QString back = clipboard->text();
  QString sent = text;
  // Both sides are normalised to LF, so "a\r\nb" read back as "a\nb" still counts as written.
  back.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  sent.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (back != sent) {
    if (error) *error = QStringLiteral("クリップボードへ書き込めませんでした。");
    return false;
  }
  return true;
}

bool WindowInteraction::OpenWithShell(const QString& path, QString* error) {
  // openUrl returning false is the only failure signal, and the path must be a local file path
  // because it is turned into a file URL.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
  if (error) *error = QStringLiteral("既定のプログラムで開けませんでした: ") + path;
  return false;
}

}  // namespace orvane::app
