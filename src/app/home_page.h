#pragma once

#include <QWidget>

class QCheckBox;

namespace orvane::app {

// "ホーム". For now it holds the detailed-mode switch; the guided home fills it later.
class HomePage : public QWidget {
  Q_OBJECT
 public:
  explicit HomePage(QWidget* parent = nullptr);

  QCheckBox* chkDetailedTabs = nullptr;
};

}  // namespace orvane::app
