#include "app/home_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane::app {

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePageV45"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  chkDetailedTabs = new QCheckBox(QStringLiteral("上級機能を表示する（素材分析・QA・履歴・診断など）"), this);
  chkDetailedTabs->setObjectName(QStringLiteral("chkDetailedTabsV45"));
  layout->addWidget(chkDetailedTabs);
  auto* records = new QHBoxLayout();
  const auto button = [&](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    records->addWidget(b);
    return b;
  };
  btnAuditHtml = button("btnAuditHtmlV54", QStringLiteral("監査HTML出力"));
  btnStateFolder = button("btnStateFolderV54", QStringLiteral("状態フォルダ"));
  btnRestoreState = button("btnRestoreStateV55", QStringLiteral("状態を復元"));
  btnDiagPack = button("btnDiagPackV55", QStringLiteral("診断パック"));
  records->addStretch(1);
  layout->addLayout(records);
  layout->addStretch(1);
}

}  // namespace orvane::app
