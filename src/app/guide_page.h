#pragma once

#include <QString>

class QWidget;

namespace orvane::app {

// The fixed text of "使い方".
QString GuideText();

// "使い方": one read-only text box with the usage text.
QWidget* MakeGuidePage(QWidget* parent);

}  // namespace orvane::app
