#pragma once

#include <QString>

namespace orvane::common {

enum class MessageIcon { None, Information, Warning, Error, Question };

// Everything logic needs from the person at the screen. The window answers with dialogs,
// the clipboard and the shell; tests answer from a script. Logic never includes widgets.
class UserInteraction {
 public:
  virtual ~UserInteraction() = default;

  // Yes/No question; true only for Yes.
  virtual bool AskYesNo(const QString& text, const QString& caption, MessageIcon icon) = 0;
  // Message box with an OK button.
  virtual void ShowMessage(const QString& text, const QString& caption, MessageIcon icon) = 0;
  // Save-file dialog. filter uses the "Label|*.ext" form. Empty result means cancelled.
  virtual QString AskSaveFileName(const QString& filter, const QString& proposedName) = 0;
  // Folder picker. Empty result means cancelled.
  virtual QString ChooseFolder(const QString& description) = 0;
  // Puts text on the clipboard. Returns false and fills error when the clipboard refused it.
  virtual bool SetClipboardText(const QString& text, QString* error) = 0;
  // Opens a file with its default program, or a folder in the file browser.
  // Returns false and fills error when the shell refused.
  virtual bool OpenWithShell(const QString& path, QString* error) = 0;
};

}  // namespace orvane::common
