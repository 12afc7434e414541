#include "app/home_page.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace orvane::app {

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePageV45"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  chkDetailedTabs = new QCheckBox(QStringLiteral("上級機能を表示する（素材分析・QA・履歴・診断など）"), this);
  chkDetailedTabs->setObjectName(QStringLiteral("chkDetailedTabsV45"));
  layout->addWidget(chkDetailedTabs);
  layout->addStretch(1);
}

}  // namespace orvane::app
