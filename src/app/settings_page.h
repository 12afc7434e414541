#pragma once

#include <QWidget>

class QCheckBox;
class QSpinBox;

namespace orvane::app {

// "設定": the scan options, saved on every change.
class SettingsPage : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsPage(QWidget* parent = nullptr);

  QCheckBox* chkScanAll = nullptr;
  QCheckBox* chkDeleteUnused = nullptr;
  QSpinBox* spnKeepReports = nullptr;  // 0: every report is kept
};

}  // namespace orvane::app
