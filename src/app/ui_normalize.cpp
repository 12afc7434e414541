/*
 * Applies uniform minimum sizes to every push button below a root widget, with a separate rule for
 * docked buttons, and fixes table row heights and header heights.
 */
#include "app/ui_normalize.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace orvane::app {

void NormalizeUi(QWidget* root) {
  if (!root) return;
  for (QPushButton* button : root->findChildren<QPushButton*>()) {
    const QSize hint = button->sizeHint();
    if (button->property(kDockedProperty).toBool()) {
      // A docked button gets minimum width 0 so its layout cell sets the width; a hint 24 high
      // still grows to 30.
      button->setMinimumSize(0, qMax(30, hint.height()));
    } else {
      button->setMinimumSize(qMax(88, hint.width()), qMax(32, hint.height()));
      button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
  }
  for (QTableView* grid : root->findChildren<QTableView*>()) {
    // Pinning the minimum to the current hint stops the header from being squeezed below its
    // contents.
    grid->horizontalHeader()->setMinimumHeight(grid->horizontalHeader()->sizeHint().height());
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  }
}

}  // namespace orvane::app
