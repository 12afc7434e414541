#pragma once

#include <QPlainTextEdit>

namespace orvane::app {

// Read-only, unwrapped, monospace text pane for the report and the diagnostic log.
// QPlainTextEdit lays out only the visible blocks, which keeps a million-line report usable.
QPlainTextEdit* MakeTextPane(const QString& objectName, double pointSize, QWidget* parent);

}  // namespace orvane::app
