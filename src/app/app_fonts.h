#pragma once

#include <QFont>
#include <QString>

class QApplication;

namespace orvane::app {

// A UI font: "Yu Gothic UI" where it exists, otherwise a Japanese font the setup installs,
// so no character falls back to boxes.
QFont UiFont(double pointSize, bool bold = false);

// Monospace font for the report and log panes, with a Japanese fallback for file names.
QFont MonospaceFont(double pointSize);

// Window-wide font and Qt's own Japanese texts for standard buttons and dialogs.
void ApplyJapaneseLook(QApplication* app);

}  // namespace orvane::app
