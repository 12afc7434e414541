#include "app/home_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/app_fonts.h"
#include "app/flow_layout.h"
#include "guided/guided_views.h"

namespace orvane::app {
namespace {

// Every label gets a name, a UI font of the given size and weight, left and vertically centred
// alignment, and a minimum height.
QLabel* Line(const QString& name, const QString& text, double points, bool bold, int height, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(UiFont(points, bold));
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  l->setMinimumHeight(height);
  // Long lines wrap rather than widen the page past a small screen.
  l->setWordWrap(true);
  return l;
}

}  // namespace

HomePage::HomePage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePageV45"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The page scrolls when the window is smaller than its content.
  auto* scroll = new QScrollArea(this);
  // A resizable widget follows the scroll area's width. Only the page's height can exceed the
  // window and scroll.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(4);

  lblHomeState = Line(QStringLiteral("lblHomeStateV45"),
                      QStringLiteral("解析前です。上の「▶ 解析開始」を押してください。"), 16, true, 58, content);
  lblHomeNext = Line(QStringLiteral("lblHomeNextV45"), QStringLiteral("次にすること: プロジェクトを指定して解析"), 11,
                     true, 48, content);
  lblHomeWorkflow = Line(QStringLiteral("lblHomeWorkflowV46"),
                         QStringLiteral("進行: 解析待ち → 問題確認 → 基準差分 → リリース判定"), 10, true, 42, content);
  lblHomeBase = Line(QStringLiteral("lblHomeBaseV45"), QStringLiteral("固定基準: 未確認"), 10, false, 48, content);
  for (QLabel* l : {lblHomeState, lblHomeNext, lblHomeWorkflow, lblHomeBase}) layout->addWidget(l);

  buttonRow = new QWidget(content);
  buttonRow->setObjectName(QStringLiteral("homeButtonRowV45"));
  auto* row = new FlowLayout(buttonRow);
  row->setContentsMargins(0, 8, 0, 6);
  // Captures buttonRow and row by reference, so both must be set before the first call. Each
  // button is 38 pixels tall, with the given minimum width.
  const auto button = [&](const char* name, const char* text, int width) {
    auto* b = new QPushButton(QString::fromUtf8(text), buttonRow);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumSize(width, 38);
    row->addWidget(b);
    return b;
  };
  btnHomeNext = button("btnHomeNextV46", "▶ 次へ進む", 130);
  btnHomeProblems = button("btnHomeProblemsV45", "① 問題一覧", 145);
  btnHomeBaseline = button("btnHomeBaselineV45", "② 基準差分", 145);
  btnHomeRelease = button("btnHomeReleaseV45", "③ リリース判定", 155);
  btnHomeRecheck = button("btnHomeRecheckV46", "再解析", 95);
  btnFinalCheck = button("btnFinalCheckV47", "最終チェック", 115);
  btnHomeManual = button("btnHomeManualV45", "マニュアルPDF", 140);
  lblReleaseReady = new QLabel(QStringLiteral("RC判定: 解析待ち"), buttonRow);
  lblReleaseReady->setObjectName(QStringLiteral("lblReleaseReadyV47"));
  lblReleaseReady->setFont(UiFont(9, true));
  lblReleaseReady->setContentsMargins(8, 9, 8, 0);
  row->addWidget(lblReleaseReady);
  btnNextTodo = button("btnNextTodoV53", "次の未対応", 110);
  btnAuditHtml = button("btnAuditHtmlV54", "監査HTML出力", 125);
  btnStateFolder = button("btnStateFolderV54", "状態フォルダ", 110);
  btnRestoreState = button("btnRestoreStateV55", "状態を復元", 110);
  btnDiagPack = button("btnDiagPackV55", "診断パック", 105);
  btnFinalWizard = button("btnFinalWizardV56", "★ これだけ押せばOK：最終監査", 220);
  btnReleaseSnapshot = button("btnReleaseSnapshotV56", "監査スナップショット", 145);
  btnUndoRestore = button("btnUndoRestoreV56", "復元を取り消す", 120);
  btnHomeStoryMap = button("btnHomeStoryMap", "ストーリーマップ", 140);
  // Starts disabled. Only showTexts enables it, through nextTodoEnabled.
  btnNextTodo->setEnabled(false);
  layout->addWidget(buttonRow);

  // The checkbox is only created here. Whatever shows or hides tabs on a toggle is wired
  // elsewhere.
  chkDetailedTabs = new QCheckBox(QStringLiteral("上級機能を表示する（素材分析・QA・履歴・診断など）"), content);
  chkDetailedTabs->setObjectName(QStringLiteral("chkDetailedTabsV45"));
  chkDetailedTabs->setContentsMargins(2, 8, 0, 0);
  chkDetailedTabs->setMinimumHeight(44);
  layout->addWidget(chkDetailedTabs);

  lblHomeProgress =
      Line(QStringLiteral("lblHomeProgressV53"), QStringLiteral("対応進捗: 解析後に表示"), 9.5, true, 38, content);
  lblHomeCockpit =
      Line(QStringLiteral("lblHomeCockpitV65"),
           QStringLiteral("出荷コックピット: ①解析 ― ②問題 ― ③固定基準 ― ④実機確認 ― READY"), 10, true, 66, content);
  // The cockpit label is boxed with inner margins, like the bordered status labels of the release
  // centre.
  lblHomeCockpit->setFrameShape(QFrame::Box);
  lblHomeCockpit->setContentsMargins(10, 6, 10, 4);
  layout->addWidget(lblHomeProgress);
  layout->addWidget(lblHomeCockpit);

  auto* guide = new QLabel(QStringLiteral("【通常は2操作だけ】①「▶ 解析開始」 ②「★ これだけ押せばOK：最終監査」。\n"
                                          "V68では完成センターに「修正スプリント」を統合し、解析・問題・固定基準・実機"
                                          "確認の4ゲートを25%刻みで集約します。\n"
                                          "固定基準や実機確認が必要な場合は、最終監査ボタンが次の画面へ案内します。"),
                           content);
  guide->setObjectName(QStringLiteral("lblHomeGuideV45"));
  guide->setStyleSheet(QStringLiteral("color: dimgray;"));
  guide->setWordWrap(true);
  guide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(guide);
  // The final stretch keeps all content at the top when the scroll area is taller than the page.
  layout->addStretch(1);
}

void HomePage::showTexts(const guided::HomeTexts& t) {
  lblHomeState->setText(t.state);
  lblHomeNext->setText(t.next);
  lblHomeWorkflow->setText(t.workflow);
  lblHomeBase->setText(t.baseline);
  lblReleaseReady->setText(t.shipVerdict);
  lblHomeProgress->setText(t.progress);
  lblHomeCockpit->setText(t.cockpit);
  btnNextTodo->setEnabled(t.nextTodoEnabled);
}

}  // namespace orvane::app
