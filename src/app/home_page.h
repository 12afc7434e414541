#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace orvane::app {

// "ホーム". For now it holds the detailed-mode switch; the guided home fills it later.
class HomePage : public QWidget {
  Q_OBJECT
 public:
  explicit HomePage(QWidget* parent = nullptr);

  QCheckBox* chkDetailedTabs = nullptr;
  // Records and maintenance: the audit page, the state folder, the state restore and the
  // diagnostic pack (wired by object name with the release pages).
  QPushButton* btnAuditHtml = nullptr;
  QPushButton* btnStateFolder = nullptr;
  QPushButton* btnRestoreState = nullptr;
  QPushButton* btnDiagPack = nullptr;
};

}  // namespace orvane::app
