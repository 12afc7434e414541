#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace orvane::app {

struct TabPageInfo {
  QString field;    // objectName of the page
  QString caption;  // tab text
};

// All 40 pages in the order of the detailed mode.
const QVector<TabPageInfo>& AllTabPages();

// Field names of the strip in the basic or the detailed mode, in strip order.
QStringList TabStripOrder(bool detailed);

}  // namespace orvane::app
