/*
 * Builds the guided pages from Qt widgets: the release centre with its status labels and action
 * buttons, the repair session with two non-editable grids over problem tables, and the launch pads
 * made from a fixed spec list. The pages only lay out widgets and copy text structures into them.
 * Their buttons are public members, or tagged with a LaunchAction property on the pads, so the
 * controller can connect them.
 */
#include "app/guided_pages.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_fonts.h"
#include "app/flow_layout.h"
#include "app/grid_view.h"
#include "app/table_model.h"
#include "guided/guided_views.h"

namespace orvane::app {
namespace {

// An empty name leaves the object name unset. bordered draws a box around the text with 10-pixel
// side and 4-pixel top and bottom margins.
QLabel* Line(const QString& name, const QString& text, QWidget* parent, bool bordered = false) {
  auto* l = new QLabel(text, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->setWordWrap(true);
  if (bordered) {
    l->setFrameShape(QFrame::Box);
    l->setContentsMargins(10, 4, 10, 4);
  }
  return l;
}

// The width and height are minimums, so a longer caption can still widen the button. The default
// height is 38.
QPushButton* RowButton(FlowLayout* row, QWidget* parent, const QString& name, const QString& text, int width,
                       int height = 38) {
  auto* b = new QPushButton(text, parent);
  if (!name.isEmpty()) b->setObjectName(name);
  b->setMinimumSize(width, height);
  row->addWidget(b);
  return b;
}

// setTableModel takes the column weights from the model's table. Editing is then turned off for
// every trigger.
void ShowGrid(GridView* grid, TableModel* model) {
  grid->setTableModel(model);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

ReleaseCenterPage::ReleaseCenterPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("releaseCenterPageV66"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  lblTitle = Line(QStringLiteral("lblReleaseCenterTitleV66"),
                  QStringLiteral("完成センター - 解析からREADYまで一本道で進める"), this);
  lblTitle->setFont(UiFont(16, true));
  lblTitle->setMinimumHeight(58);
  lblProgress = Line(QStringLiteral("lblReleaseCenterProgressV66"), QStringLiteral("完成度: 0%"), this);
  lblProgress->setFont(UiFont(11, true));
  lblProgress->setMinimumHeight(48);
  layout->addWidget(lblTitle);
  layout->addWidget(lblProgress);
  // The five status labels start empty and get their text only from showTexts.
  lblScan = Line(QStringLiteral("lblReleaseCenterScanV66"), {}, this, true);
  lblIssues = Line(QStringLiteral("lblReleaseCenterIssuesV66"), {}, this, true);
  lblBaseline = Line(QStringLiteral("lblReleaseCenterBaselineV66"), {}, this, true);
  lblDevice = Line(QStringLiteral("lblReleaseCenterDeviceV66"), {}, this, true);
  lblVerdict = Line(QStringLiteral("lblReleaseCenterVerdictV66"), {}, this, true);
  lblVerdict->setFont(UiFont(11, true));
  // Each label gets a 44-pixel minimum height. They are added in order: scan, issues, baseline,
  // device, verdict.
  for (QLabel* l : {lblScan, lblIssues, lblBaseline, lblDevice, lblVerdict}) {
    l->setMinimumHeight(44);
    layout->addWidget(l);
  }
  auto* buttons = new QWidget(this);
  // All eleven buttons go into one row widget, in the order they are created here.
  auto* row = new FlowLayout(buttons);
  row->setContentsMargins(0, 8, 0, 4);
  btnNext = RowButton(row, buttons, QStringLiteral("btnReleaseCenterNextV66"), QStringLiteral("▶ 次の未完了へ"), 150);
  btnProblems = RowButton(row, buttons, QStringLiteral("btnReleaseCenterProblemsV66"), QStringLiteral("問題一覧"), 110);
  btnBaseline = RowButton(row, buttons, QStringLiteral("btnReleaseCenterBaselineV66"), QStringLiteral("固定基準"), 110);
  btnShip = RowButton(row, buttons, QStringLiteral("btnReleaseCenterShipV66"), QStringLiteral("実機確認"), 110);
  btnAudit = RowButton(row, buttons, QStringLiteral("btnReleaseCenterAuditV66"), QStringLiteral("最終監査"), 110);
  btnSnapshot = RowButton(row, buttons, QStringLiteral("btnReleaseCenterSnapshotV66"), QStringLiteral("証跡JSON"), 110);
  btnCopy = RowButton(row, buttons, QStringLiteral("btnReleaseCenterCopyV67"), QStringLiteral("状態をコピー"), 120);
  btnManual = RowButton(row, buttons, QStringLiteral("btnReleaseCenterManualV67"), QStringLiteral("マニュアル"), 110);
  btnFixNext = RowButton(row, buttons, QStringLiteral("btnFixNextV68"), QStringLiteral("次の問題を開く"), 125);
  btnFixDoneNext = RowButton(row, buttons, QStringLiteral("btnFixDoneNextV68"), QStringLiteral("修正済み→次へ"), 125);
  btnFixCopy = RowButton(row, buttons, QStringLiteral("btnFixCopyV68"), QStringLiteral("修正指示をコピー"), 125);
  layout->addWidget(buttons);
  lblFixSprint = Line(QStringLiteral("lblFixSprintV68"),
                      QStringLiteral("修正スプリント: 解析後に未対応問題を自動案内します。"), this, true);
  lblFixSprint->setMinimumHeight(54);
  layout->addWidget(lblFixSprint);
  auto* note =
      Line({},
           QStringLiteral("V68: 完成センターから未対応問題を連続修正できます。「次の未完了へ」で 解析 → 問題修正 → "
                          "固定基準 → 実機確認 → 最終監査へ進みます。READY後は証跡JSONを保存できます。"),
           this);
  note->setContentsMargins(4, 10, 4, 4);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Stretch factor 1 gives the note all leftover height. Top alignment keeps its text at the top
  // of that space.
  layout->addWidget(note, 1);
}

// Copies the two text sets into the labels. Only the snapshot button and the three fix buttons
// change enabled state here.
void ReleaseCenterPage::showTexts(const guided::ReleaseCenterTexts& c, const guided::FixSprintTexts& s) {
  lblProgress->setText(c.progress);
  lblScan->setText(c.scan);
  lblIssues->setText(c.issues);
  lblBaseline->setText(c.baseline);
  lblDevice->setText(c.device);
  lblVerdict->setText(c.verdict);
  btnSnapshot->setEnabled(c.snapshotEnabled);
  lblFixSprint->setText(s.label);
  btnFixNext->setEnabled(s.nextEnabled);
  btnFixDoneNext->setEnabled(s.doneNextEnabled);
  btnFixCopy->setEnabled(s.copyEnabled);
}

// Each table is wrapped in a TableModel parented to the page. The repair grid shows the first
// table, the reconciliation grid the second.
RepairSessionPage::RepairSessionPage(problems::Table* repair, problems::Table* reconciliation, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("repairSessionPageV69"));
  auto* layout = new QVBoxLayout(this);
  lblRepairStats =
      Line(QStringLiteral("lblRepairStatsV69"), QStringLiteral("修正セッション: 解析後に残件を表示します。"), this);
  lblRepairStats->setFont(UiFont(11, true));
  lblRepairStats->setMinimumHeight(48);
  layout->addWidget(lblRepairStats);
  auto* tools = new QWidget(this);
  auto* row = new FlowLayout(tools);
  chkRepairOnlyOpen = new QCheckBox(QStringLiteral("未対応だけ"), tools);
  chkRepairOnlyOpen->setObjectName(QStringLiteral("chkRepairOnlyOpenV69"));
  // The checkbox starts checked. The controller copies its state into the workspace only on a
  // toggle or a refresh.
  chkRepairOnlyOpen->setChecked(true);
  row->addWidget(chkRepairOnlyOpen);
  btnRepairRefresh = RowButton(row, tools, QStringLiteral("btnRepairRefreshV69"), QStringLiteral("一覧更新"), 88, 32);
  btnRepairOpen = RowButton(row, tools, QStringLiteral("btnRepairOpenV69"), QStringLiteral("参照元を開く"), 88, 32);
  btnRepairDone = RowButton(row, tools, QStringLiteral("btnRepairDoneV69"), QStringLiteral("修正済み"), 88, 32);
  btnRepairCopy = RowButton(row, tools, QStringLiteral("btnRepairCopyV69"), QStringLiteral("修正指示をコピー"), 88, 32);
  layout->addWidget(tools);
  gridRepair = new GridView(QStringLiteral("gridRepairV69"), this);
  repairModel = new TableModel(repair, this);
  ShowGrid(gridRepair, repairModel);
  gridRepair->setColumnHidden(repair->columnCount() - 1, true);  // the issue ID links rows only
  // Stretch factors 62 and 38 split the leftover height between the two grids, about 62% to the
  // repair grid.
  layout->addWidget(gridRepair, 62);
  lblReconcile = Line(QStringLiteral("lblReconcileV70"), QStringLiteral("再解析照合: まだ実行されていません。"), this);
  lblReconcile->setMinimumHeight(34);
  layout->addWidget(lblReconcile);
  gridReconcile = new GridView(QStringLiteral("gridReconcileV70"), this);
  reconcileModel = new TableModel(reconciliation, this);
  ShowGrid(gridReconcile, reconcileModel);
  layout->addWidget(gridReconcile, 38);
}

// Sets the two summary labels, then reloads both models so the grids pick up the table contents
// the guided logic refreshed.
void RepairSessionPage::showView(const guided::RepairSessionView& view) {
  lblRepairStats->setText(view.stats);
  lblReconcile->setText(view.reconcile);
  repairModel->reload();
  reconcileModel->reload();
}

int RepairSessionPage::selectedRow() const {
  const QModelIndex current = gridRepair->currentIndex();
  if (!current.isValid()) return -1;
  // The grid row goes through tableRow, so the value indexes the repair table rather than the
  // grid. It is -1 when there is no current index.
  return repairModel->tableRow(current.row());
}

namespace {

// One boxed stage on a launch pad: a bold heading over a wrapping description.
struct Stage {
  const char* heading;
  const char* description;
};

// One launch-pad button: the action it stands for, the object-name suffix, its caption and its
// minimum width.
struct PadButton {
  LaunchAction action;
  const char* name;  // suffix of the object name
  const char* text;
  int width;
};

// Layout of one launch pad. field is the page's object name and the prefix of its title and button
// names. The heights are minimums, headingPoints sizes the stage headings, and buttonTop is the
// top margin of the button row.
struct PadSpec {
  const char* field;
  const char* title;
  int titleHeight;
  int stageHeight;
  double headingPoints;
  QMargins stageMargins;
  int buttonTop;
  QVector<Stage> stages;
  QVector<PadButton> buttons;
};

// Four pads in a fixed order. They have 4, 3, 4 and 4 stages and 7, 5, 5 and 7 buttons. Pads list
// only the actions they need, and one action can carry different captions on different pads.
QVector<PadSpec> PadSpecs() {
  using A = LaunchAction;
  return {
      {"finalLaunchPageV72",
       "V72 最終工程ランチパッド  —  完成までの操作を4段階に集約",
       62,
       92,
       11,
       {10, 6, 10, 6},
       12,
       {{"① 静的解析と修正",
         "「解析開始」後、問題があれば修正セッションで1件ずつ処理します。修正済みは再解析で本当に消えたか照合します。"},
        {"② 再解析で解消確認",
         "修正後は必ず再解析します。再解析照合で「解消」と「残存」を分離し、残存だけを次の修正対象にします。"},
        {"③ 安定状態を固定",
         "静的要対応が0件になり、実機でも問題がなければ現在状態を固定基準にします。以後は差分監査で退行を検出します。"},
        {"④ 実機確認と出荷証跡",
         "起動・主要ルート・音声画像・セーブ/ロード等を実機確認し、最終監査後に証跡JSONを保存します。"}},
       {{A::Next, "next", "▶ 次の未完了へ", 165},
        {A::Problems, "problems", "問題一覧", 145},
        {A::Baseline, "baseline", "固定基準", 120},
        {A::Ship, "ship", "実機確認", 120},
        {A::Audit, "audit", "最終監査", 120},
        {A::Snapshot, "snapshot", "証跡JSON", 120},
        {A::Manual, "manual", "マニュアル", 120}}},
      {"qaControlPageV73",
       "V73 品質管制  —  解析結果を『問題・差分・履歴』の3方向から確認",
       62,
       88,
       11,
       {10, 6, 10, 6},
       12,
       {{"① 現在の問題を潰す",
         "問題一覧と修正セッションで現在の静的要対応を処理します。修正後は必ず再解析し、解消を確認します。"},
        {"② 前回・基準からの退行を探す",
         "基準差分・差分監査・リリース判定を使い、以前は無かった問題や素材差分を確認します。"},
        {"③ 品質履歴を確認する",
         "健康度・QA台帳・品質推移・解析履歴を横断し、修正が継続的に改善しているか確認します。"}},
       {{A::Next, "next", "▶ 次の未完了へ", 160},
        {A::Problems, "problems", "問題一覧", 120},
        {A::Baseline, "baseline", "基準差分", 120},
        {A::Audit, "audit", "最終監査", 120},
        {A::Ship, "ship", "実機確認", 120}}},
      {"releaseControlPageV73",
       "V73 リリース管制  —  READY判定から証跡保存までを一画面化",
       62,
       78,
       10.5,
       {10, 5, 10, 5},
       12,
       {{"Gate 1  静的解析", "最新解析が存在し、静的要対応が0件になるまで修正と再解析を繰り返します。"},
        {"Gate 2  固定基準", "安定状態を固定基準にし、以後の変更を差分監査できる状態にします。"},
        {"Gate 3  実機確認", "起動・主要ルート・画像/音声・セーブ/ロード等を実機で確認します。"},
        {"Gate 4  最終監査・証跡", "4ゲートが揃ったら最終監査を実行し、リリース証跡JSONを保存します。"}},
       {{A::Next, "next", "▶ 次の未完了へ", 160},
        {A::Audit, "audit", "最終監査", 120},
        {A::Ship, "ship", "実機確認", 120},
        {A::Snapshot, "snapshot", "証跡JSON", 120},
        {A::Manual, "manual", "マニュアル", 120}}},
      {"releaseCandidatePageV74",
       "V74 リリース候補（RC）確定  —  完成状態を固定し、変更後は必ず再監査",
       68,
       70,
       10.5,
       {10, 6, 10, 6},
       14,
       {{"① 静的問題を0件へ", "問題が残っているRCは作らず、修正後に再解析して0件を確認します。"},
        {"② 完成状態を固定基準へ", "安定した状態を固定基準にし、その後の変更を差分として追跡できるようにします。"},
        {"③ 実機確認を完了", "起動・主要ルート・画像/音声・セーブ/ロードを実機で確認します。"},
        {"④ 最終監査 + 証跡JSON", "最終監査を実行し、配布判断の根拠として証跡JSONを保存します。"}},
       {{A::Next, "next", "▶ 次の未完了へ", 160},
        {A::Problems, "problems", "問題一覧", 120},
        {A::Baseline, "baseline", "固定基準", 120},
        {A::Ship, "ship", "実機確認", 120},
        {A::Audit, "audit", "最終監査", 120},
        {A::Snapshot, "snapshot", "証跡JSON", 120},
        {A::Manual, "manual", "V74マニュアル", 130}}},
  };
}

}  // namespace

// Builds one page per spec, in spec order. Each has a title, one boxed panel per stage and a row
// of buttons. The pages are children of parent. The returned list is what the controller scans for
// tagged buttons.
QList<QWidget*> MakeLaunchPads(QWidget* parent) {
  QList<QWidget*> pages;
  for (const PadSpec& spec : PadSpecs()) {
    auto* page = new QWidget(parent);
    const QString field = QString::fromUtf8(spec.field);
    page->setObjectName(field);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 14, 14, 14);
    auto* title = Line(field + QStringLiteral("_title"), QString::fromUtf8(spec.title), page);
    title->setFont(UiFont(16, true));
    title->setMinimumHeight(spec.titleHeight);
    layout->addWidget(title);
    for (const Stage& stage : spec.stages) {
      auto* panel = new QFrame(page);
      panel->setFrameShape(QFrame::Box);
      panel->setMinimumHeight(spec.stageHeight);
      auto* inner = new QVBoxLayout(panel);
      inner->setContentsMargins(spec.stageMargins);
      auto* heading = new QLabel(QString::fromUtf8(stage.heading), panel);
      heading->setFont(UiFont(spec.headingPoints, true));
      auto* description = new QLabel(QString::fromUtf8(stage.description), panel);
      description->setWordWrap(true);
      inner->addWidget(heading);
      inner->addWidget(description, 1);
      layout->addWidget(panel);
    }
    auto* buttons = new QWidget(page);
    auto* row = new FlowLayout(buttons);
    row->setContentsMargins(0, spec.buttonTop, 0, 0);
    for (const PadButton& b : spec.buttons) {
      // The page field, an underscore and the suffix, for example finalLaunchPageV72_next.
      // Launch-pad buttons are 42 pixels tall.
      QPushButton* button = RowButton(row, buttons, field + QLatin1Char('_') + QString::fromUtf8(b.name),
                                      QString::fromUtf8(b.text), b.width, 42);
      // Stored as an int because the controller reads it back with toInt and casts it to
      // LaunchAction.
      button->setProperty(kLaunchActionProperty, static_cast<int>(b.action));
    }
    // Stretch 1 with top alignment keeps the row right under the stages and leaves the spare
    // height below it.
    layout->addWidget(buttons, 1, Qt::AlignTop);
    pages.append(page);
  }
  return pages;
}

}  // namespace orvane::app
