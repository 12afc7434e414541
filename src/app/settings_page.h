#pragma once

#include <QWidget>

class QCheckBox;

namespace orvane::app {

// "設定": the two scan options, saved on every change.
class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsPage(QWidget* parent = nullptr);

  QCheckBox* chkScanAll = nullptr;
  QCheckBox* chkDeleteUnused = nullptr;
};

}  // namespace orvane::app
