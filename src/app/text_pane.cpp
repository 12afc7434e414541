#include "app/text_pane.h"

#include "app/app_fonts.h"

namespace orvane::app {

QPlainTextEdit* MakeTextPane(const QString& objectName, double pointSize, QWidget* parent) {
  auto* pane = new QPlainTextEdit(parent);
  pane->setObjectName(objectName);
  pane->setReadOnly(true);
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  pane->setFont(MonospaceFont(pointSize));
  pane->setUndoRedoEnabled(false);
  pane->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
  return pane;
}

}  // namespace orvane::app
