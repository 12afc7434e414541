/*
 * Builds the ship check tab: a state label, a row of buttons with a record hint, one checkbox per
 * ship item, and a footer. The ticks, the state text and whether the record button is enabled all
 * come from ws_->releaseViews.ship. A tick or button calls a release:: function on the workspace,
 * then refresh copies the view back into the widgets. refresh also runs whenever the page is shown
 * and at the end of construction.
 */
#include "app/ship_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/app_fonts.h"
#include "release/ship_checklist.h"

namespace orvane::app {

ShipPage::ShipPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                   QWidget* parent)
    : QWidget(parent), ws_(ws), ui_(ui), statusChanged_(std::move(statusChanged)) {
  setObjectName(QStringLiteral("shipPageV49"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);

  lblShipState = new QLabel(ws_->releaseViews.ship.state, this);
  lblShipState->setObjectName(QStringLiteral("lblShipStateV49"));
  lblShipState->setFont(UiFont(12, true));
  layout->addWidget(lblShipState);

  auto* tools = new QHBoxLayout();
  // The lambda adds each fixed-width button to the tools row in call order, so the record hint
  // label added after them sits to their right.
  const auto button = [&](const char* name, const QString& text, int width) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedWidth(width);
    tools->addWidget(b);
    return b;
  };
  btnShipSave = button("btnShipSaveV49", QStringLiteral("確認状態を保存"), 125);
  btnShipClear = button("btnShipClearV49", QStringLiteral("全確認を解除"), 110);
  btnShipCsv = button("btnShipCsvV49", QStringLiteral("出荷チェックCSV"), 125);
  btnReleaseRecord = button("btnReleaseRecordV50", QStringLiteral("リリース証跡JSON"), 135);
  lblReleaseRecord = new QLabel(ws_->releaseViews.ship.recordHint, this);
  lblReleaseRecord->setObjectName(QStringLiteral("lblReleaseRecordV50"));
  tools->addWidget(lblReleaseRecord);
  tools->addStretch(1);
  layout->addLayout(tools);

  const char* names[] = {"chkShipBootV49", "chkShipRouteV49", "chkShipMediaV49", "chkShipSaveV49", "chkShipFinalV49"};
  for (int i = 0; i < release::kShipItemCount; ++i) {
    auto* box = new QCheckBox(release::ShipItemTexts()[i], this);
    box->setObjectName(QString::fromLatin1(names[i]));
    layout->addWidget(box);
    boxes.append(box);
    // Each box captures its own index i, so a toggle tells ShipChanged which ship item changed and
    // its new state.
    connect(box, &QCheckBox::toggled, this, [this, i](bool ticked) { ShipChanged(i, ticked); });
  }
  auto* footer = new QLabel(
      QStringLiteral("静的監査CLEARだけでは出荷完了になりません。上記はゲーム本体で確認した事実を記録する欄です。"
                     "確認状態はプロジェクト単位で保存されます。"),
      this);
  footer->setWordWrap(true);
  footer->setStyleSheet(QStringLiteral("color: gray;"));
  layout->addWidget(footer);
  layout->addStretch(1);

  connect(btnShipSave, &QPushButton::clicked, this, &ShipPage::ShipSave_Click);
  connect(btnShipClear, &QPushButton::clicked, this, &ShipPage::ShipClear_Click);
  connect(btnShipCsv, &QPushButton::clicked, this, &ShipPage::ShipCsv_Click);
  connect(btnReleaseRecord, &QPushButton::clicked, this, &ShipPage::ReleaseRecord_Click);
  // Called last, once every box and label exists, because refresh touches all of them.
  refresh();
}

void ShipPage::refresh() {
  const release::ShipView& view = ws_->releaseViews.ship;
  for (int i = 0; i < boxes.size(); ++i) {
    // Showing stored ticks is not a change by the user.
    const QSignalBlocker block(boxes[i]);
    boxes[i]->setChecked(view.ticks[i]);
  }
  lblShipState->setText(view.state);
  btnReleaseRecord->setEnabled(view.recordEnabled);
  lblReleaseRecord->setText(view.recordHint);
}

void ShipPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The ship view is reread each time the page is shown, so changes made to it while the page was
  // hidden appear.
  refresh();
}

void ShipPage::ShipChanged(int item, bool ticked) {
  // After the workspace records the tick, refresh rewrites every box and label from the view, so
  // the state text follows each click. statusChanged is not called for a single tick.
  release::ShipChanged(ws_, item, ticked);
  refresh();
}

void ShipPage::ShipSave_Click() {
  release::ShipSave(ws_);
  refresh();
  statusChanged_();
}

void ShipPage::ShipClear_Click() {
  release::ShipClear(ws_);
  refresh();
  statusChanged_();
}

void ShipPage::ShipCsv_Click() {
  // Only the status is updated here; the boxes and labels are not reread.
  release::ShipCsv(ws_, *ui_);
  statusChanged_();
}

void ShipPage::ReleaseRecord_Click() {
  release::ReleaseRecord(ws_, *ui_);
  refresh();
  statusChanged_();
}

}  // namespace orvane::app
