#include "app/home_page.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace orvane::app {

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePageV45"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  chkDetailedTabsV45 = new QCheckBox(QStringLiteral("上級機能を表示する（素材分析・QA・履歴・診断など）"), this);
  chkDetailedTabsV45->setObjectName(QStringLiteral("chkDetailedTabsV45"));
  layout->addWidget(chkDetailedTabsV45);
  layout->addStretch(1);
}

}  // namespace orvane::app
