/*
 * Builds the one main window and ties its widgets to the workspace `ws_`. The constructor first
 * builds the fixed frame (header, root row, scan bar, hidden one-line header, tab strip, status
 * line) and every page, keyed by object name in `pages_`. It then loads settings and saved state
 * in a set order and connects the signals last. The tab strip is rebuilt from `TabStripOrder`
 * whenever the detailed switch changes, so pages outlive the tabs that show them. Slots hand the
 * workspace to the `problems::` functions and then push the changed texts back with `ShowTexts`
 * and the other `Show*` helpers.
 */
#include "app/main_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "app/app_fonts.h"
#include "app/asset_view_page.h"
#include "app/audit_page.h"
#include "app/grid_view.h"
#include "app/guide_page.h"
#include "app/guided_controller.h"
#include "app/guided_pages.h"
#include "app/home_page.h"
#include "app/problems_page.h"
#include "app/release_candidate_controller.h"
#include "app/release_candidate_pages.h"
#include "app/release_pages.h"
#include "app/scan_with_advice.h"
#include "app/script_page.h"
#include "app/settings_page.h"
#include "app/story_map_page.h"
#include "app/summary_page.h"
#include "app/tab_layout.h"
#include "app/table_model.h"
#include "app/text_pane.h"
#include "app/tracking_page.h"
#include "app/ui_normalize.h"
#include "app/window_interaction.h"
#include "candidate/release_candidate_actions.h"
#include "common/utf8_text.h"
#include "guided/home_view.h"
#include "problems/app_settings.h"
#include "problems/problems_actions.h"
#include "release/release_checks.h"
#include "tracking/tracking_steps.h"
#include "workspace/post_scan_refresh.h"

namespace orvane::app {
namespace {

// Background of the status line; the header panel's style sheet spells out the same colour.
const QString kPanelStyle = QStringLiteral("background-color: rgb(245, 247, 250);");

// The object name lets `findChild` locate the button. Widths are fixed by the callers, so the
// expanding policy only fills the grid row's height.
QPushButton* FrameButton(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setProperty(kDockedProperty, true);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return b;
}

QLabel* BoldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(UiFont(11, true));
  return l;
}

}  // namespace

// A null interaction gets a `WindowInteraction` owned through `ownInteraction_`; a given one is
// only borrowed through `ui_`.
MainForm::MainForm(MainFormOptions options, QWidget* parent)
    : QWidget(parent), scanner_(std::move(options.scanner)), refresher_(std::move(options.refresher)) {
  if (options.interaction) {
    ui_ = options.interaction;
  } else {
    ownInteraction_ = std::make_unique<WindowInteraction>(this);
    ui_ = ownInteraction_.get();
  }
  // Without a given scanner, `scanner_` stays empty and `advisingScanner_` is set instead, so
  // exactly one of the two holds a function.
  if (!scanner_) advisingScanner_ = RunScanWithAdvice;
  if (!refresher_) refresher_ = workspace::FinishScan;
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Orvane " ORVANE_VERSION));
  setMinimumSize(1080, 780);

  // The frame and pages must exist before settings load, because `LoadAppSettings` writes into
  // `txtRoot_` and the settings page widgets.
  BuildFrame();
  BuildPages();

  // Start-up, in the order the later views rely on.
  ws_.appSettingsPath = problems::DefaultSettingsPath();
  ws_.preScanIssues.clear();
  // Runs before `ConnectControls`, so filling the widgets here fires no `Settings_Changed` save
  // and no root handler.
  LoadAppSettings();
  tracking::LoadTrackingAtStartup(&ws_);
  release::LoadReleaseChecksAtStartup(&ws_);
  candidate::LoadReleaseCandidateAtStartup(&ws_, QCoreApplication::applicationDirPath());
  // Home lines are computed from the loaded tracking, release and candidate state before anything
  // shows them.
  guided::UpdateHome(&ws_);
  ApplyTabMode();
  NormalizeUi(this);
  // `guided_` and `candidate_` are still null here, so only the summary, status and scan-bar texts
  // are filled; the controllers show theirs when `ConnectControls` creates them.
  ShowTexts();
  ConnectControls();
  // `compact_` starts false, so a loaded root that already holds a `scenario` folder switches to
  // the one-line header here.
  UpdateHeaderMode();

  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a 1280×940 area is assumed, which yields the largest initial size.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 940);
  resize(InitialClientSize(area.size()));
  // Centres the window on the work area using the size just set.
  move(area.center() - rect().center());
}

MainForm::~MainForm() { WaitForWorker(); }

// Each side is the area minus 40, clamped into [1024,1280] wide and [760,940] high. A 1920×1040
// area gives 1280×940; a 1366×728 area gives 1280×760. `resize` then keeps the result within the
// 1080×780 minimum.
QSize MainForm::InitialClientSize(const QSize& workArea) {
  return {qMin(1280, qMax(1024, workArea.width() - 40)), qMin(940, qMax(760, workArea.height() - 40))};
}

void MainForm::BuildFrame() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // The title and subtitle are placed with `move`, not a layout, inside a fixed 88-pixel panel.
  auto* header = headerPanel_ = new QWidget(this);
  header->setObjectName(QStringLiteral("headerPanel"));
  header->setAttribute(Qt::WA_StyledBackground, true);
  header->setStyleSheet(QStringLiteral("#headerPanel { background-color: rgb(245, 247, 250); }"));
  header->setFixedHeight(88);
  auto* title = new QLabel(QStringLiteral("Orvane"), header);
  title->setFont(UiFont(20, true));
  title->move(22, 10);
  auto* subtitle = new QLabel(
      QStringLiteral(ORVANE_VERSION " / 解析 → 修正 → 再解析 → 固定基準 → 実機確認 → 最終監査を1画面で案内"), header);
  subtitle->setStyleSheet(QStringLiteral("color: dimgray;"));
  subtitle->move(25, 53);
  outer->addWidget(header);

  // The row, its grid and the scan bar's grid are kept as members so `PlaceHeaderControls` can put
  // the shared controls back into the same cells.
  auto* rootRow = rootRow_ = new QWidget(this);
  rootRow->setFixedHeight(104);
  auto* rootGrid = rootGrid_ = new QGridLayout(rootRow);
  rootGrid->setContentsMargins(22, 8, 22, 7);
  rootGrid->setColumnStretch(0, 1);
  rootGrid->setColumnMinimumWidth(1, 155);
  rootGrid->setRowMinimumHeight(0, 42);
  rootGrid->addWidget(BoldLabel(QStringLiteral("① プロジェクトルート"), rootRow), 0, 0);
  auto* hint = new QLabel(QStringLiteral("scenario / sound / bgm の親フォルダを指定"), rootRow);
  hint->setStyleSheet(QStringLiteral("color: dimgray;"));
  rootGrid->addWidget(hint, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
  txtRoot_ = new QLineEdit(rootRow);
  // `main` finds the box by this name to pass a command-line folder.
  txtRoot_->setObjectName(QStringLiteral("txtRoot"));
  txtRoot_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  rootGrid->addWidget(txtRoot_, 1, 0);
  btnBrowse_ = FrameButton(QStringLiteral("btnBrowse"), QStringLiteral("参照..."), rootRow);
  btnBrowse_->setFixedWidth(155);
  rootGrid->addWidget(btnBrowse_, 1, 1);
  outer->addWidget(rootRow);

  auto* scanBar = scanBar_ = new QWidget(this);
  scanBar->setFixedHeight(100);
  auto* scanGrid = scanGrid_ = new QGridLayout(scanBar);
  scanGrid->setContentsMargins(22, 5, 22, 8);
  scanGrid->setRowMinimumHeight(0, 46);
  btnScan_ = FrameButton(QStringLiteral("btnScan"), QStringLiteral("▶ 解析開始"), scanBar);
  btnOpenReport_ = FrameButton(QStringLiteral("btnOpenReport"), QStringLiteral("レポートを開く"), scanBar);
  // Enabled later only through `ShowTexts`, from `ws_.openReportEnabled`.
  btnOpenReport_->setEnabled(false);
  btnOpenFolder_ = FrameButton(QStringLiteral("btnOpenFolder"), QStringLiteral("プロジェクトを開く"), scanBar);
  btnScan_->setFixedWidth(160 - 11);
  btnOpenReport_->setFixedWidth(170 - 11);
  btnOpenFolder_->setFixedWidth(185 - 11);
  scanGrid->addWidget(btnScan_, 0, 0);
  scanGrid->addWidget(btnOpenReport_, 0, 1);
  scanGrid->addWidget(btnOpenFolder_, 0, 2);
  scanGrid->addWidget(BoldLabel(QStringLiteral("② 解析を実行"), scanBar), 0, 3, Qt::AlignLeft | Qt::AlignVCenter);
  // The stretching label column pushes `lblElapsed_` in column 4 to the right edge.
  scanGrid->setColumnStretch(3, 1);
  lblElapsed_ = new QLabel(scanBar);
  lblElapsed_->setObjectName(QStringLiteral("lblElapsed"));
  lblElapsed_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblElapsed_->setMinimumWidth(170);
  scanGrid->addWidget(lblElapsed_, 0, 4);
  progress_ = new QProgressBar(scanBar);
  progress_->setObjectName(QStringLiteral("progress"));
  progress_->setTextVisible(false);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  // The progress bar spans all five columns of the second row.
  scanGrid->addWidget(progress_, 1, 0, 1, 5);
  outer->addWidget(scanBar);

  // Hidden at start, matching `compact_ == false`; it receives the shared controls only in compact
  // mode.
  compactHeader_ = new QWidget(this);
  compactHeader_->setObjectName(QStringLiteral("compactHeader"));
  compactHeader_->setFixedHeight(54);
  compactRow_ = new QHBoxLayout(compactHeader_);
  compactRow_->setContentsMargins(22, 6, 22, 6);
  compactHeader_->hide();
  outer->addWidget(compactHeader_);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabs"));
  // Thirty-nine captions never fit; scroll buttons keep every tab reachable and readable.
  tabs_->setUsesScrollButtons(true);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->tabBar()->setExpanding(false);
  auto* tabsHolder = new QWidget(this);
  auto* tabsLayout = new QVBoxLayout(tabsHolder);
  tabsLayout->setContentsMargins(22, 0, 22, 4);
  tabsLayout->addWidget(tabs_);
  outer->addWidget(tabsHolder, 1);

  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName(QStringLiteral("lblStatus"));
  lblStatus_->setFixedHeight(38);
  lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblStatus_->setIndent(24);
  lblStatus_->setAttribute(Qt::WA_StyledBackground, true);
  lblStatus_->setStyleSheet(QStringLiteral("#lblStatus { ") + kPanelStyle + QStringLiteral(" }"));
  outer->addWidget(lblStatus_);

  // Ticks every half second once started; `ConnectControls` ties it to `Timer_Tick`.
  uiTimer_ = new QTimer(this);
  uiTimer_->setObjectName(QStringLiteral("uiTimer"));
  uiTimer_->setInterval(500);
}

void MainForm::UpdateHeaderMode() {
  const QString root = ws_.projectRoot.trimmed();
  // Compact is chosen only for a non-empty root with a `scenario` subfolder whose current page is
  // not the start page. For example, root `C:/game` containing `scenario/`, with the home tab
  // current, gives compact; the same root on the `publicRcPageV80` tab gives the full header.
  const bool chosen = !root.isEmpty() && QFileInfo(QDir(root).filePath(QStringLiteral("scenario"))).isDir();
  const QWidget* page = tabs_->currentWidget();
  // `page` is null while `ApplyTabMode` empties the strip and `currentChanged` fires. That counts
  // as "not the start page"; the call after the strip is refilled settles the mode.
  const bool startPage = page && page->objectName() == QStringLiteral("publicRcPageV80");
  PlaceHeaderControls(chosen && !startPage);
}

void MainForm::PlaceHeaderControls(bool compact) {
  // Repeated calls with an unchanged mode do nothing, so both signals can call this freely.
  if (compact == compact_) return;
  compact_ = compact;
  // Moving `txtRoot_` to another parent drops its focus, so focus is remembered and restored at
  // the end.
  const bool typing = txtRoot_->hasFocus();
  const QList<QWidget*> shared{txtRoot_, btnBrowse_, btnScan_, btnOpenReport_, btnOpenFolder_, progress_, lblElapsed_};
  for (QWidget* w : shared) {
    // Each control is taken out of whichever layout currently holds it, full or compact.
    if (QLayout* from = w->parentWidget() ? w->parentWidget()->layout() : nullptr) from->removeWidget(w);
  }
  if (compact) {
    for (QWidget* w : shared) {
      // Changing the parent hides a widget, which is why every shared control is shown again
      // below.
      w->setParent(compactHeader_);
      // Only the root box stretches, so the buttons keep their fixed widths in the one line.
      compactRow_->addWidget(w, w == txtRoot_ ? 1 : 0);
    }
    // A fixed width sets both minimum and maximum; the full layout resets both below.
    progress_->setFixedWidth(160);
  } else {
    // Only the shared controls move; the labels stay in the full rows, which are hidden as a
    // whole.
    txtRoot_->setParent(rootRow_);
    btnBrowse_->setParent(rootRow_);
    rootGrid_->addWidget(txtRoot_, 1, 0);
    rootGrid_->addWidget(btnBrowse_, 1, 1);
    for (QWidget* w : QList<QWidget*>{btnScan_, btnOpenReport_, btnOpenFolder_, progress_, lblElapsed_}) {
      w->setParent(scanBar_);
    }
    // The cells must match those used in `BuildFrame`, or the full header would come back
    // rearranged.
    scanGrid_->addWidget(btnScan_, 0, 0);
    scanGrid_->addWidget(btnOpenReport_, 0, 1);
    scanGrid_->addWidget(btnOpenFolder_, 0, 2);
    scanGrid_->addWidget(lblElapsed_, 0, 4);
    progress_->setMinimumWidth(0);
    progress_->setMaximumWidth(QWIDGETSIZE_MAX);
    scanGrid_->addWidget(progress_, 1, 0, 1, 5);
  }
  for (QWidget* w : shared) w->show();
  headerPanel_->setVisible(!compact);
  rootRow_->setVisible(!compact);
  scanBar_->setVisible(!compact);
  compactHeader_->setVisible(compact);
  if (typing) txtRoot_->setFocus();
}

// Every page is stored in `pages_` under its object name. These names must equal the `field`
// values of `AllTabPages`, because `ApplyTabMode` looks pages up by field.
void MainForm::BuildPages() {
  homePage_ = new HomePage(this);
  problemsPage_ = new ProblemsPage(&ws_.problems.table, &ws_.problems.advisory, this);
  summaryPage_ = new SummaryPage(this);
  settingsPage_ = new SettingsPage(this);
  pages_.insert(homePage_->objectName(), homePage_);
  pages_.insert(problemsPage_->objectName(), problemsPage_);
  pages_.insert(summaryPage_->objectName(), summaryPage_);
  pages_.insert(settingsPage_->objectName(), settingsPage_);
  pages_.insert(QStringLiteral("guidePage"), MakeGuidePage(this));

  // Wraps a text pane in a margin-free page registered under `pageName`.
  auto paneHolder = [this](const QString& pageName, TextPane* pane) {
    auto* page = new QWidget(this);
    page->setObjectName(pageName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    pane->setParent(page);
    layout->addWidget(pane);
    pages_.insert(pageName, page);
  };
  txtReport_ = new TextPane(QStringLiteral("txtReport"), 10, this);
  txtError_ = new TextPane(QStringLiteral("txtError"), 9.5, this);
  paneHolder(problems::kReportPage, txtReport_);
  paneHolder(problems::kErrorPage, txtError_);

  // Any action of a view can change what the home lines count (states, baseline), so they
  // are computed again before the texts are shown.
  const auto changed = [this] {
    guided::UpdateHome(&ws_);
    ShowTexts();
  };
  for (AssetViewPage* page : MakeAssetPages(this, &ws_, ui_, changed)) {
    pages_.insert(page->objectName(), page);
  }
  for (AssetViewPage* page : MakeAuditPages(this, &ws_, ui_, changed)) {
    pages_.insert(page->objectName(), page);
  }
  for (AssetViewPage* page : MakeTrackingPages(this, &ws_, ui_, changed)) {
    pages_.insert(page->objectName(), page);
  }
  // The story map page also gets `homePage_`, unlike the other view builders.
  pages_.insert(problems::kStoryMapPage, MakeStoryMapPage(this, &ws_, ui_, homePage_, changed));
  releaseCenterPage_ = new ReleaseCenterPage(this);
  repairSessionPage_ = new RepairSessionPage(&ws_.guided.repair.repair, &ws_.guided.repair.reconciliation, this);
  launchPads_ = MakeLaunchPads(this);
  for (QWidget* page : QList<QWidget*>{releaseCenterPage_, repairSessionPage_} + launchPads_) {
    pages_.insert(page->objectName(), page);
  }
  for (QWidget* page : MakeReleasePages(this, &ws_, ui_, changed)) {
    pages_.insert(page->objectName(), page);
  }
  pages_.insert(QStringLiteral("scriptPage"), MakeScriptPage(this, &ws_, ui_, changed));
  // The struct of page pointers is owned here; its widgets are parented to the window.
  candidatePages_ = std::make_unique<ReleaseCandidatePages>(MakeReleaseCandidatePages(&ws_.candidate, this));
  for (QWidget* page : {candidatePages_->rcFreeze, candidatePages_->ledger, candidatePages_->archive,
                        candidatePages_->start, candidatePages_->publicGuide, candidatePages_->prep}) {
    pages_.insert(page->objectName(), page);
  }

  // Pages of views that are not built yet exist from the start, empty, so the strip and
  // navigation are complete.
  for (const TabPageInfo& info : AllTabPages()) {
    // Pages already built keep their place; only missing fields get an empty placeholder named
    // after the field.
    if (pages_.contains(info.field)) continue;
    auto* page = new QWidget(this);
    page->setObjectName(info.field);
    pages_.insert(info.field, page);
  }
  // Pages not in the current strip would otherwise appear as loose children over the frame when
  // the window is shown.
  for (QWidget* page : pages_) page->hide();
}

void MainForm::ConnectControls() {
  connect(btnScan_, &QPushButton::clicked, this, &MainForm::Scan_Click);
  connect(btnBrowse_, &QPushButton::clicked, this, &MainForm::Browse_Click);
  connect(btnOpenReport_, &QPushButton::clicked, this, &MainForm::OpenReport_Click);
  connect(btnOpenFolder_, &QPushButton::clicked, this, &MainForm::OpenFolder_Click);
  // Decided when the folder is chosen, not on every key, so the box does not move while typing.
  connect(txtRoot_, &QLineEdit::editingFinished, this, &MainForm::UpdateHeaderMode);
  connect(tabs_, &QTabWidget::currentChanged, this, &MainForm::UpdateHeaderMode);
  connect(txtRoot_, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The workspace root follows every keystroke, including text set by `Browse_Click` and
    // `LoadAppSettings`.
    ws_.projectRoot = text;
    // Another root is another project: the home lines stop counting this one's report.
    guided::UpdateHome(&ws_);
    if (guided_) guided_->showTexts();
  });
  // Any of the three settings controls rereads all three and saves at once.
  connect(settingsPage_->chkScanAll, &QCheckBox::toggled, this, &MainForm::Settings_Changed);
  connect(settingsPage_->chkDeleteUnused, &QCheckBox::toggled, this, &MainForm::Settings_Changed);
  connect(settingsPage_->spnKeepReports, &QSpinBox::valueChanged, this, &MainForm::Settings_Changed);
  connect(homePage_->chkDetailedTabs, &QCheckBox::toggled, this, &MainForm::DetailedTabs_Changed);
  connect(uiTimer_, &QTimer::timeout, this, &MainForm::Timer_Tick);
  // The guided controller fills the home, release centre, repair session and launch pad pages, so
  // it is created after `BuildPages`. The candidate controller needs it, so it comes second.
  guided_ = new GuidedController(this, &ws_, ui_, homePage_, releaseCenterPage_, repairSessionPage_, launchPads_);
  guided_->showTexts();
  candidate_ = new ReleaseCandidateController(this, &ws_, ui_, *candidatePages_, guided_);
  candidate_->showViews();

  ProblemsPage* p = problemsPage_;
  // Filter and search both rebuild the list through `ProblemFilter_Changed`.
  connect(p->cmbProblemFilter, &QComboBox::currentIndexChanged, this, &MainForm::ProblemFilter_Changed);
  connect(p->txtProblemSearch, &QLineEdit::textChanged, this, &MainForm::ProblemFilter_Changed);
  connect(p->btnClearSearch, &QPushButton::clicked, this, &MainForm::ClearSearch_Click);
  connect(p->btnCopyIssue, &QPushButton::clicked, this, &MainForm::CopyIssue_Click);
  connect(p->btnCopyVisible, &QPushButton::clicked, this, &MainForm::CopyVisible_Click);
  connect(p->btnCopyLocation, &QPushButton::clicked, this, &MainForm::CopyLocation_Click);
  connect(p->btnCopyContent, &QPushButton::clicked, this, &MainForm::CopyContent_Click);
  connect(p->btnExportCsv, &QPushButton::clicked, this, &MainForm::ExportCsv_Click);
  connect(p->gridProblems, &QAbstractItemView::doubleClicked, this, &MainForm::Problem_DoubleClick);
  connect(p->gridAdvisory, &QAbstractItemView::doubleClicked, this, &MainForm::Advisory_DoubleClick);
  // The work-state buttons and the editable state and note cells are wired with the tracking
  // pages, which own the workflow they save through.
}

void MainForm::ApplyTabMode() {
  // The current page is remembered before the tabs are removed. Removing tabs leaves the page
  // widgets intact, so it can be selected again.
  QWidget* selected = tabs_->currentWidget();
  // Updates stay off while the strip is emptied and refilled.
  tabs_->setUpdatesEnabled(false);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  QHash<QString, QString> captions;
  for (const TabPageInfo& info : AllTabPages()) captions.insert(info.field, info.caption);
  // The strip order depends only on the detailed switch; captions come from the same `AllTabPages`
  // table that named the pages.
  for (const QString& field : TabStripOrder(homePage_->chkDetailedTabs->isChecked())) {
    tabs_->addTab(pages_.value(field), captions.value(field));
  }
  const int again = selected ? tabs_->indexOf(selected) : -1;
  // The earlier page is selected again if it is still in the strip; otherwise the home page is.
  tabs_->setCurrentIndex(again >= 0 ? again : tabs_->indexOf(homePage_));
  tabs_->setUpdatesEnabled(true);
  NormalizeUi(tabs_);
}

void MainForm::SelectTabByText(const QString& text) {
  // A blank caption or no exact match leaves the current tab as it is; the first matching tab
  // wins.
  if (text.trimmed().isEmpty()) return;
  for (int i = 0; i < tabs_->count(); ++i) {
    if (tabs_->tabText(i) == text) {
      tabs_->setCurrentIndex(i);
      return;
    }
  }
}

void MainForm::DetailedTabs_Changed() {
  ApplyTabMode();
  // The status text reports which strip is now shown.
  ws_.status = homePage_->chkDetailedTabs->isChecked() ? QStringLiteral("詳細監査モードを表示しました。")
                                                       : QStringLiteral("通常モードに戻しました。");
  ShowTexts();
}

void MainForm::LoadAppSettings() {
  // Settings start from the workspace's current values, so a missing entry keeps its default.
  problems::AppSettings settings{ws_.projectRoot, ws_.scanAll, ws_.deleteUnused, ws_.keepReports};
  // A changed option saves at once, with the values applied up to that line, like ticking the box.
  problems::LoadAppSettings(ws_.appSettingsPath, &settings, [this](const problems::AppSettings& now) {
    problems::SaveAppSettings(ws_.appSettingsPath, now);
  });
  ws_.projectRoot = settings.projectRoot;
  ws_.scanAll = settings.scanAll;
  ws_.deleteUnused = settings.deleteUnused;
  ws_.keepReports = settings.keepReports;
  // These widgets are not yet connected when the constructor calls this, so filling them neither
  // saves nor reruns the root handler.
  txtRoot_->setText(ws_.projectRoot);
  settingsPage_->chkScanAll->setChecked(ws_.scanAll);
  settingsPage_->chkDeleteUnused->setChecked(ws_.deleteUnused);
  settingsPage_->spnKeepReports->setValue(ws_.keepReports);
}

void MainForm::SaveAppSettings() {
  // Without a settings path nothing is written.
  if (ws_.appSettingsPath.isEmpty()) return;
  problems::SaveAppSettings(ws_.appSettingsPath, {ws_.projectRoot, ws_.scanAll, ws_.deleteUnused, ws_.keepReports});
}

void MainForm::Settings_Changed() {
  // All three values are reread whichever control fired.
  ws_.scanAll = settingsPage_->chkScanAll->isChecked();
  ws_.deleteUnused = settingsPage_->chkDeleteUnused->isChecked();
  ws_.keepReports = settingsPage_->spnKeepReports->value();
  SaveAppSettings();
}

void MainForm::closeEvent(QCloseEvent* event) {
  MainForm_FormClosing();
  event->accept();  // closing is never cancelled
}

void MainForm::MainForm_FormClosing() {
  // Settings are saved first, then the call blocks until any worker thread has finished.
  SaveAppSettings();
  WaitForWorker();
}

void MainForm::ProblemFilter_Changed() {
  // The workspace keeps the filter state; the page is then reloaded from it.
  ws_.problems.filterIndex = problemsPage_->cmbProblemFilter->currentIndex();
  ws_.problems.search = problemsPage_->txtProblemSearch->text();
  problems::ProblemFilterChanged(&ws_);
  ShowProblems();
  ShowTexts();
}

void MainForm::ClearSearch_Click() {
  problems::ClearSearch(&ws_);
  // The cleared values are written back into the controls with signals blocked, so
  // `ProblemFilter_Changed` does not run a second time.
  ShowProblemControls();
  ShowProblems();
  ShowTexts();
}

void MainForm::CopyIssue_Click() {
  // `selectedRow()` is -1 when nothing is selected; the status set by the copy is shown by
  // `ShowTexts`.
  problems::CopyIssue(&ws_, problemsPage_->selectedRow(), *ui_);
  ShowTexts();
}

void MainForm::CopyVisible_Click() {
  problems::CopyVisible(&ws_, *ui_);
  ShowTexts();
}

void MainForm::CopyLocation_Click() {
  problems::CopyLocation(&ws_, problemsPage_->selectedRow(), *ui_);
  ShowTexts();
}

void MainForm::CopyContent_Click() {
  problems::CopyContent(&ws_, problemsPage_->selectedRow(), *ui_);
  ShowTexts();
}

void MainForm::ExportCsv_Click() {
  problems::ExportProblemsCsv(&ws_, *ui_);
  ShowTexts();
}

void MainForm::Problem_DoubleClick(const QModelIndex& index) {
  // The view row is mapped through the model to the workspace table row, since filtering changes
  // the row numbers.
  problems::OpenProblemFile(&ws_, problemsPage_->model->tableRow(index.row()), *ui_);
}

void MainForm::Advisory_DoubleClick(const QModelIndex& index) {
  problems::OpenAdvisoryFile(&ws_, problemsPage_->advisoryModel->tableRow(index.row()), *ui_);
}

void MainForm::OpenReport_Click() { problems::OpenReport(&ws_, *ui_); }

void MainForm::OpenFolder_Click() { problems::OpenProjectFolder(&ws_, *ui_); }

void MainForm::Browse_Click() {
  const QString folder = ui_->ChooseFolder(QStringLiteral("ティラノスクリプトのプロジェクトルートを選択してください"));
  // An empty result from the folder dialog leaves root and settings untouched.
  if (folder.isEmpty()) return;
  // `setText` runs the `textChanged` handler, so `ws_.projectRoot` is current before saving.
  // `editingFinished` is not emitted, hence the direct `UpdateHeaderMode`.
  txtRoot_->setText(folder);
  SaveAppSettings();
  UpdateHeaderMode();
}

void MainForm::ShowTexts() {
  const problems::SummaryTexts& s = ws_.summary;
  // Cards and the summary pass through `DisplayText`; the other labels take the workspace strings
  // as they are.
  summaryPage_->cardInvalid->setText(DisplayText(s.cardInvalid));
  summaryPage_->cardMissing->setText(DisplayText(s.cardMissing));
  summaryPage_->cardReview->setText(DisplayText(s.cardReview));
  summaryPage_->lblSummary->setText(DisplayText(s.summary));
  summaryPage_->lblAuditState->setText(s.auditState);
  summaryPage_->lblVisible->setText(s.visible);
  summaryPage_->lblAuditDensity->setText(s.density);
  summaryPage_->lblScenarioFiles->setText(s.scenarioFiles);
  summaryPage_->lblTagsScanned->setText(s.tagsScanned);
  summaryPage_->lblDynamicSkipped->setText(s.dynamicSkipped);
  summaryPage_->lblScenarioIndex->setText(s.scenarioIndex);
  lblStatus_->setText(ws_.status);
  lblElapsed_->setText(ws_.elapsed);
  btnOpenReport_->setEnabled(ws_.openReportEnabled);
  // Both controllers are null until `ConnectControls` creates them.
  if (guided_) guided_->showTexts();
  if (candidate_) candidate_->showViews();
}

void MainForm::ShowGuidedResult(const guided::GuidedResult& result) {
  // Controls, list and texts are refreshed before the page switch and the row selection, so
  // selection acts on the reloaded model.
  ShowProblemControls();
  ShowProblems();
  ShowTexts();
  ShowSelectedPage();
  if (result.showProblemRow >= 0) {
    // A row hidden by the current filter maps to a negative value and is not selected.
    const int shown = problemsPage_->model->modelRow(result.showProblemRow);
    if (shown >= 0) {
      GridView* grid = problemsPage_->gridProblems;
      grid->clearSelection();
      grid->selectionModel()->setCurrentIndex(problemsPage_->model->index(shown, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      grid->scrollTo(problemsPage_->model->index(shown, 0), QAbstractItemView::PositionAtTop);
    }
  }
  // Focusing and starting a scan both need the scan button enabled; `startScan` goes through the
  // same `Scan_Click` as a click.
  if (result.focusScan && btnScan_->isEnabled()) btnScan_->setFocus();
  if (result.startScan && btnScan_->isEnabled()) Scan_Click();
}

int MainForm::CurrentProblemRow() const { return problemsPage_->selectedRow(); }

void MainForm::ShowPanes() {
  // The report is kept as UTF-8 bytes in the workspace and decoded only for display.
  txtReport_->setPlainText(common::FromUtf8(ws_.reportUtf8));
  txtError_->setPlainText(ws_.errorText);
}

void MainForm::ShowProblems() { problemsPage_->reload(); }

void MainForm::ShowProblemControls() {
  // The blockers stop these assignments from triggering `ProblemFilter_Changed`.
  QSignalBlocker blockFilter(problemsPage_->cmbProblemFilter);
  QSignalBlocker blockSearch(problemsPage_->txtProblemSearch);
  problemsPage_->cmbProblemFilter->setCurrentIndex(ws_.problems.filterIndex);
  problemsPage_->txtProblemSearch->setText(ws_.problems.search);
}

void MainForm::ShowSelectedPage() {
  QWidget* page = pages_.value(ws_.selectedPage);
  // An unknown page name leaves the selection unchanged.
  if (!page) return;
  if (tabs_->indexOf(page) < 0) {
    // The outcome of a scan may point at a page of the detailed mode (the diagnostic log);
    // showing it matters more than keeping the basic strip, so the mode follows the page.
    QSignalBlocker block(homePage_->chkDetailedTabs);
    // The switch is set without running `DetailedTabs_Changed`, so its status message does not
    // replace the scan result's; the strip is rebuilt directly.
    homePage_->chkDetailedTabs->setChecked(true);
    ApplyTabMode();
  }
  tabs_->setCurrentWidget(page);
}

}  // namespace orvane::app
