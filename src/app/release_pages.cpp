/*
 * Builds the release-check tabs (gate, health and audit) from the TrackingPage helpers and
 * connects them, with the ship check page, to the window. Each page shows text and a table held in
 * ws_->releaseViews. A button or edit calls a release:: function that works on the workspace; the
 * page's refresh then rereads its labels and grid from that view, and statusChanged lets the
 * window update its status. MakeReleasePages creates all four pages, attaches the home view's
 * buttons by object name, and connects every page's refresh to the window's scanFinished signal.
 */
#include "app/release_pages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_fonts.h"
#include "app/flow_layout.h"
#include "app/grid_view.h"
#include "app/main_form.h"
#include "app/problems_page.h"
#include "app/ship_page.h"
#include "app/table_model.h"
#include "release/audit_html.h"
#include "release/diagnostic_pack.h"
#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "workspace/state_restore.h"
#include "workspace/work_state_change.h"

namespace orvane::app {

// Controls are added in call order, so the filter row comes first, then the two labels, then the
// grid bound to the gate table.
ReleaseGatePage::ReleaseGatePage(workspace::Workspace* ws, common::UserInteraction* ui,
                                 std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("releaseGatePageV34"), ws, ui, std::move(statusChanged), parent) {
  addLabel(QStringLiteral("表示:"));
  cmbReleaseFilter = addCombo(QStringLiteral("cmbReleaseFilterV34"), release::ReleaseFilterItems(), 145);
  addLabel(QStringLiteral("検索:"));
  txtReleaseSearch = addSearch(QStringLiteral("txtReleaseSearchV34"), 190);
  btnReleaseRefresh = addButton(QStringLiteral("btnReleaseRefreshV34"), QStringLiteral("再判定"));
  btnReleaseCsv = addButton(QStringLiteral("btnReleaseCsvV34"), QStringLiteral("判定CSV"));
  btnReleaseCopy = addButton(QStringLiteral("btnReleaseCopyV34"), QStringLiteral("表示中をコピー"));
  lblReleaseState = addLine(QStringLiteral("lblReleaseStateV34"), ws_->releaseViews.gate.state, true);
  lblReleaseCounts = addLine(QStringLiteral("lblReleaseCountsV34"), ws_->releaseViews.gate.counts);
  addGrid(QStringLiteral("gridReleaseGateV34"), &ws_->releaseViews.gate.table);

  // The combo and the search box share one slot, which reads both every time, so changing either
  // one filters with the current value of the other.
  connect(cmbReleaseFilter, &QComboBox::currentIndexChanged, this, &ReleaseGatePage::ReleaseFilter_Changed);
  connect(txtReleaseSearch, &QLineEdit::textChanged, this, &ReleaseGatePage::ReleaseFilter_Changed);
  connect(btnReleaseRefresh, &QPushButton::clicked, this, &ReleaseGatePage::ReleaseRefresh_Click);
  connect(btnReleaseCsv, &QPushButton::clicked, this, &ReleaseGatePage::ReleaseCsv_Click);
  connect(btnReleaseCopy, &QPushButton::clicked, this, &ReleaseGatePage::ReleaseCopy_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &ReleaseGatePage::ReleaseGate_DoubleClick);
}

// The grid is reloaded before the labels. Both come only from ws_->releaseViews.gate, so this
// shows whatever the last release:: call left there and changes nothing itself.
void ReleaseGatePage::refresh() {
  reloadGrid();
  lblReleaseState->setText(ws_->releaseViews.gate.state);
  lblReleaseCounts->setText(ws_->releaseViews.gate.counts);
}

void ReleaseGatePage::ReleaseFilter_Changed() {
  // The filter index and search text are stored in the gate view before ApplyReleaseFilter runs,
  // since that call receives only the workspace.
  ws_->releaseViews.gate.filterIndex = cmbReleaseFilter->currentIndex();
  ws_->releaseViews.gate.search = txtReleaseSearch->text();
  release::ApplyReleaseFilter(ws_);
  refresh();
}

void ReleaseGatePage::ReleaseRefresh_Click() {
  // Unlike the CSV and copy slots below, which only call statusChanged, this slot rereads the
  // labels and grid but does not update the status.
  release::LoadReleaseGate(ws_);
  refresh();
}

void ReleaseGatePage::ReleaseCsv_Click() {
  release::ReleaseCsv(ws_, *ui_);
  statusChanged();
}

void ReleaseGatePage::ReleaseCopy_Click() {
  release::ReleaseCopy(ws_, *ui_);
  statusChanged();
}

void ReleaseGatePage::ReleaseGate_DoubleClick(const QModelIndex& index) {
  // tableRowOf turns the clicked view index into the table row that ReleaseGateOpen receives.
  release::ReleaseGateOpen(ws_, tableRowOf(index), *ui_);
}

HealthPage::HealthPage(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                       std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("healthPageV37"), ws, ui, std::move(statusChanged), parent), form_(form) {
  btnHealthRefresh = addButton(QStringLiteral("btnHealthRefreshV37"), QStringLiteral("健康度を更新"));
  btnHealthCopy = addButton(QStringLiteral("btnHealthCopyV37"), QStringLiteral("診断をコピー"));
  addLabel(QStringLiteral("ヒント: 行をダブルクリックすると関連タブへ移動します。"),
           QStringLiteral("lblHealthHintV38"));
  lblHealthTitle = addLine(QStringLiteral("lblHealthTitleV37"), ws_->releaseViews.health.title);
  lblHealthTitle->setFont(UiFont(14, true));

  // The six cards sit in their own widget with a FlowLayout, so they wrap onto more rows on a
  // narrow page instead of forcing its width.
  auto* cardRow = new QWidget(this);
  auto* flow = new FlowLayout(cardRow);
  flow->setContentsMargins(4, 4, 4, 4);
  const char* names[] = {"lblHealthIssuesV37", "lblHealthTrendV37",   "lblHealthRegressionV37",
                         "lblHealthAssetsV37", "lblHealthDynamicV37", "lblHealthReleaseV37"};
  // The loop count matches the six names. cards.value(i) gives an empty string when the view holds
  // fewer texts, so with four texts the fifth and sixth cards start blank.
  for (int i = 0; i < 6; ++i) {
    auto* card = new QLabel(ws_->releaseViews.health.cards.value(i), cardRow);
    card->setObjectName(QString::fromLatin1(names[i]));
    card->setFixedSize(155, 54);
    card->setFrameShape(QFrame::Box);
    card->setAlignment(Qt::AlignCenter);
    card->setContentsMargins(4, 4, 4, 4);
    flow->addWidget(card);
    cards.append(card);
  }
  // Added after the title line and before addGrid, the row lands above the grid because the page's
  // vertical layout stacks widgets in call order.
  static_cast<QVBoxLayout*>(layout())->addWidget(cardRow);
  addGrid(QStringLiteral("gridHealthV37"), &ws_->releaseViews.health.table);

  connect(btnHealthRefresh, &QPushButton::clicked, this, &HealthPage::HealthRefresh_Click);
  connect(btnHealthCopy, &QPushButton::clicked, this, &HealthPage::HealthCopy_Click);
  connect(grid(), &QAbstractItemView::doubleClicked, this, &HealthPage::HealthGrid_DoubleClick);
}

void HealthPage::refresh() {
  reloadGrid();
  const release::HealthView& view = ws_->releaseViews.health;
  lblHealthTitle->setText(view.title);
  // cards.size() is six here, and value(i) again blanks any card the view has no text for, so an
  // older text never stays on a card.
  for (int i = 0; i < cards.size(); ++i) cards[i]->setText(view.cards.value(i));
}

void HealthPage::HealthRefresh_Click() {
  release::RefreshHealth(ws_);
  refresh();
}

void HealthPage::HealthCopy_Click() {
  release::HealthCopy(ws_, *ui_);
  statusChanged();
}

void HealthPage::HealthGrid_DoubleClick(const QModelIndex& index) {
  // An empty tab name means the row leads nowhere, and then nothing happens; otherwise the window
  // switches to the tab with that text.
  const QString tab = release::HealthNavigationTab(*ws_, tableRowOf(index));
  if (!tab.isEmpty()) form_->SelectTabByText(tab);
}

ReleaseAuditPage::ReleaseAuditPage(workspace::Workspace* ws, common::UserInteraction* ui,
                                   std::function<void()> statusChanged, QWidget* parent)
    : TrackingPage(QStringLiteral("releaseAuditPageV48"), ws, ui, std::move(statusChanged), parent) {
  btnReleaseAuditRefresh = addButton(QStringLiteral("btnReleaseAuditRefreshV48"), QStringLiteral("監査票を更新"));
  btnReleaseAuditRefresh->setFixedWidth(120);
  btnReleaseAuditCopy = addButton(QStringLiteral("btnReleaseAuditCopyV48"), QStringLiteral("監査票をコピー"));
  btnReleaseAuditCopy->setFixedWidth(120);
  btnReleaseAuditCsv = addButton(QStringLiteral("btnReleaseAuditCsvV48"), QStringLiteral("監査票CSV"));
  btnReleaseAuditCsv->setFixedWidth(105);
  lblReleaseAudit = addLine(QStringLiteral("lblReleaseAuditV48"), ws_->releaseViews.audit.verdict);
  lblReleaseAudit->setStyleSheet(QStringLiteral("color: gray;"));
  addGrid(QStringLiteral("gridReleaseAuditV48"), &ws_->releaseViews.audit.table);

  connect(btnReleaseAuditRefresh, &QPushButton::clicked, this, &ReleaseAuditPage::ReleaseAuditRefresh_Click);
  connect(btnReleaseAuditCopy, &QPushButton::clicked, this, &ReleaseAuditPage::ReleaseAuditCopy_Click);
  connect(btnReleaseAuditCsv, &QPushButton::clicked, this, &ReleaseAuditPage::ReleaseAuditCsv_Click);
}

void ReleaseAuditPage::refresh() {
  reloadGrid();
  lblReleaseAudit->setText(ws_->releaseViews.audit.verdict);
}

void ReleaseAuditPage::ReleaseAuditRefresh_Click() {
  release::ReleaseAuditRefresh(ws_);
  refresh();
  statusChanged();
}

// Copy and CSV also call refresh here, unlike the gate page's copy and CSV slots, so the verdict
// and grid are reread after each.
void ReleaseAuditPage::ReleaseAuditCopy_Click() {
  release::ReleaseAuditCopy(ws_, *ui_);
  refresh();
  statusChanged();
}

void ReleaseAuditPage::ReleaseAuditCsv_Click() {
  release::ReleaseAuditCsv(ws_, *ui_);
  refresh();
  statusChanged();
}

namespace {

// A button of the window by its object name, or null while no view holds it.
QPushButton* FindButton(MainForm* form, const char* name) {
  return form->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Connects buttons that live in other views, found by object name. A name with no button is
// skipped, and the form is the context object, so the connections end when the window is
// destroyed.
void WireHomeRecordActions(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                           const std::function<void()>& statusChanged, const std::function<void()>& showStates) {
  const auto on = [&](const char* name, std::function<void()> action) {
    if (QPushButton* b = FindButton(form, name)) QObject::connect(b, &QPushButton::clicked, form, std::move(action));
  };
  // [=] copies statusChanged and showStates, which are references to the caller's locals, into
  // each action, so the actions keep working after MakeReleasePages returns.
  on("btnAuditHtmlV54", [=] {
    release::ExportAuditHtml(ws, *ui);
    statusChanged();
  });
  on("btnStateFolderV54", [=] {
    release::OpenStateFolder(ws, *ui);
    statusChanged();
  });
  on("btnRestoreStateV55", [=] {
    // The restored states are shown first, reloading the problems list and the health page, and
    // only then is the status updated.
    workspace::RestoreState(ws, *ui);
    showStates();
    statusChanged();
  });
  on("btnDiagPackV55", [=] {
    // The export runs through RunInBackground with the workspace and interaction it is handed;
    // statusChanged is passed to RunInBackground rather than called in this lambda.
    form->RunInBackground([](workspace::Workspace* w, common::UserInteraction& u) { release::ExportDiagPack(w, u); },
                          statusChanged);
  });
  // The health dashboard counts work states: it follows every state button of the problems list.
  for (const char* name : {"btnIssueTodoV39", "btnIssueDoneV39", "btnIssueHoldV39", "btnIssueSaveV39"}) {
    on(name, [=] { workspace::AfterWorkStateChange(ws); });
  }
}

}  // namespace

QList<QWidget*> MakeReleasePages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                 std::function<void()> statusChanged) {
  // Each page is parented to the window, which owns it from then on; the returned list only hands
  // the pointers on.
  auto* gate = new ReleaseGatePage(ws, ui, statusChanged, form);
  auto* health = new HealthPage(form, ws, ui, statusChanged, form);
  auto* audit = new ReleaseAuditPage(ws, ui, statusChanged, form);
  auto* ship = new ShipPage(ws, ui, statusChanged, form);
  // showStates captures form and health by value. When no ProblemsPage named "problemsPage" is
  // found, only the health page is refreshed.
  const auto showStates = [form, health] {
    if (auto* problemsPage = form->findChild<ProblemsPage*>(QStringLiteral("problemsPage"))) {
      problemsPage->model->reload();
    }
    health->refresh();
  };
  WireHomeRecordActions(form, ws, ui, statusChanged, showStates);
  // The three TrackingPage pages connect through AssetViewPage::refresh, a virtual slot, so each
  // page's own override runs. The ship page is a plain QWidget and is connected separately.
  for (TrackingPage* page : std::initializer_list<TrackingPage*>{gate, health, audit}) {
    QObject::connect(form, &MainForm::scanFinished, page, &AssetViewPage::refresh);
  }
  QObject::connect(form, &MainForm::scanFinished, ship, &ShipPage::refresh);
  return {gate, health, audit, ship};
}

}  // namespace orvane::app
