/*
 * ChecklistPage is a vertical page that grows top to bottom: a heading, then the labels, a single
 * wrapping button row, a grid and notes that callers add, each placed below what is already there.
 * MakeReleaseCandidatePages builds six such pages over the given views, fills their labels with
 * the views' current texts and binds each grid to a table inside the views. It returns every page,
 * label and button in one struct for a controller to connect; nothing here connects signals.
 */
#include "app/release_candidate_pages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_fonts.h"
#include "app/flow_layout.h"
#include "app/grid_view.h"
#include "app/table_model.h"
#include "candidate/public_guides.h"
#include "candidate/release_archive.h"

namespace orvane::app {

// The heading is the first, unnamed label, bold at headingPoints.
ChecklistPage::ChecklistPage(const QString& pageName, const QString& heading, int headingPoints, QWidget* parent)
    : QWidget(parent) {
  setObjectName(pageName);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  addLabel({}, heading, headingPoints, true);
}

// A points value of 0 or less keeps the default font. The static_cast below holds because the
// constructor installs a QVBoxLayout.
QLabel* ChecklistPage::addLabel(const QString& name, const QString& text, int points, bool bold) {
  auto* l = new QLabel(text, this);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setWordWrap(true);
  l->setMinimumHeight(28);
  if (points > 0) l->setFont(UiFont(points, bold));
  static_cast<QVBoxLayout*>(layout())->addWidget(l);
  return l;
}

QPushButton* ChecklistPage::addButton(const QString& name, const QString& text) {
  // The button row is created by the first addButton, at the place the layout has reached then;
  // later buttons join that same row even after labels or a grid were added. On the freeze page
  // the row lands between the two labels and the grid.
  if (!buttons_) {
    buttonHolder_ = new QWidget(this);
    buttons_ = new FlowLayout(buttonHolder_);
    buttons_->setContentsMargins(0, 6, 0, 6);
    static_cast<QVBoxLayout*>(layout())->addWidget(buttonHolder_);
  }
  auto* b = new QPushButton(text, buttonHolder_);
  if (!name.isEmpty()) b->setObjectName(name);
  // Every button is at least 120 by 34 pixels, so short texts still give a row of similar buttons.
  b->setMinimumSize(120, 34);
  buttons_->addWidget(b);
  return b;
}

// The grid takes stretch 1 and so takes the height left over; it is read-only, and the model is
// built over the table's address, so that table must outlive the page.
void ChecklistPage::addGrid(const QString& name, problems::Table* table) {
  grid_ = new GridView(name, this);
  model_ = new TableModel(table, this);
  grid_->setTableModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  static_cast<QVBoxLayout*>(layout())->addWidget(grid_, 1);
}

// Notes carry no object name or font size and are added below whatever comes before, usually the
// grid.
void ChecklistPage::addNote(const QString& text) {
  auto* note = new QLabel(text, this);
  note->setWordWrap(true);
  note->setContentsMargins(4, 8, 4, 4);
  static_cast<QVBoxLayout*>(layout())->addWidget(note);
}

// Does nothing on a page that never had addGrid called.
void ChecklistPage::reloadGrid() {
  if (model_) model_->reload();
}

// The label texts are copied from views now; later changes appear only when someone sets the
// labels again. The grids hold addresses of tables inside views, so views must stay in place while
// the pages exist.
ReleaseCandidatePages MakeReleaseCandidatePages(candidate::ReleaseCandidateViews* views, QWidget* parent) {
  ReleaseCandidatePages p;

  p.rcFreeze = new ChecklistPage(QStringLiteral("rcFreezePageV75"),
                                 QStringLiteral("V75 RC封印  —  READY状態を固定し、その後の退行を検出"), 16, parent);
  // The freeze state label stands out at 11 points bold; the detail label below keeps the default
  // font.
  p.lblRcFreezeState = p.rcFreeze->addLabel(QStringLiteral("lblRcFreezeStateV75"), views->rc.state, 11, true);
  p.lblRcFreezeDetail = p.rcFreeze->addLabel(QStringLiteral("lblRcFreezeDetailV75"), views->rc.detail);
  p.btnRcFreeze = p.rcFreeze->addButton(QStringLiteral("btnRcFreezeV75"), QStringLiteral("現在をRCとして封印"));
  p.btnRcVerify = p.rcFreeze->addButton(QStringLiteral("btnRcVerifyV75"), QStringLiteral("RCを検証"));
  // Buttons built with an empty name, such as this one, get no object name and are reached only
  // through the returned struct.
  p.btnRcAudit = p.rcFreeze->addButton({}, QStringLiteral("最終監査"));
  p.btnRcEvidence = p.rcFreeze->addButton(QStringLiteral("btnRcEvidenceV75"), QStringLiteral("証跡JSON"));
  p.btnRcManual = p.rcFreeze->addButton({}, QStringLiteral("V75マニュアル"));
  p.rcFreeze->addGrid(QStringLiteral("gridRcFreezeV75"), &views->rc.grid);

  p.ledger = new ChecklistPage(QStringLiteral("releaseLedgerPageV76"),
                               QStringLiteral("V76 リリース台帳  —  RC世代・退行確認・最終証明を一元管理"), 16, parent);
  p.lblReleaseLedger = p.ledger->addLabel(QStringLiteral("lblReleaseLedgerV76"), views->ledger.label);
  p.btnLedgerRefresh = p.ledger->addButton(QStringLiteral("btnLedgerRefreshV76"), QStringLiteral("台帳を更新"));
  // Three pages each get their own button with this same text; each is a separate member of the
  // struct.
  p.btnLedgerVerify = p.ledger->addButton({}, QStringLiteral("RCを検証"));
  p.btnLedgerAudit = p.ledger->addButton({}, QStringLiteral("最終監査"));
  p.btnLedgerCertificate =
      p.ledger->addButton(QStringLiteral("btnLedgerCertificateV76"), QStringLiteral("最終証明JSON"));
  p.ledger->addGrid(QStringLiteral("gridReleaseLedgerV76"), &views->ledger.grid);

  p.archive = new ChecklistPage(QStringLiteral("releaseArchivePageV77"),
                                QStringLiteral("V77 完成アーカイブ  —  SEALED RCの監査証跡を世代別に保存"), 16, parent);
  p.lblReleaseArchive = p.archive->addLabel(QStringLiteral("lblReleaseArchiveV77"), views->archive.label);
  p.btnCreateArchive = p.archive->addButton(QStringLiteral("btnCreateArchiveV77"), QStringLiteral("SEALED RCを保存"));
  p.btnRefreshArchive = p.archive->addButton(QStringLiteral("btnRefreshArchiveV77"), QStringLiteral("一覧を更新"));
  p.btnOpenArchive = p.archive->addButton(QStringLiteral("btnOpenArchiveV77"), QStringLiteral("保存先を開く"));
  p.btnArchiveVerify = p.archive->addButton({}, QStringLiteral("RCを検証"));
  p.btnArchiveCertificate = p.archive->addButton({}, QStringLiteral("最終証明JSON"));
  p.archive->addGrid(QStringLiteral("gridReleaseArchiveV77"), &views->archive.grid);

  // This start page's heading is one point larger than the other five pages' headings.
  p.start = new ChecklistPage(QStringLiteral("publicRcPageV80"), QStringLiteral("Orvane 2.00  —  ここから始めればOK"),
                              17, parent);
  p.lblPublicRc = p.start->addLabel(QStringLiteral("lblPublicRcV80"), views->start.label);
  p.btnPublicRcStart = p.start->addButton(QStringLiteral("btnPublicRcStartV80"), QStringLiteral("1. 解析を始める"));
  p.btnPublicRcProblems = p.start->addButton(QStringLiteral("btnPublicRcProblemsV80"), QStringLiteral("2. 問題を確認"));
  p.btnPublicRcCheck = p.start->addButton(QStringLiteral("btnPublicRcCheckV80"), QStringLiteral("3. 公開前チェック"));
  p.btnPublicRcManual = p.start->addButton(QStringLiteral("btnPublicRcManualV80"), QStringLiteral("操作マニュアル"));
  p.start->addGrid(QStringLiteral("gridPublicRcV80"), &views->start.grid);
  // Added after the grid, so this note sits below the grid.
  p.start->addNote(
      QStringLiteral("通常利用は「公開RC → 問題一覧 → "
                     "概要」で十分です。高度な監査・RC履歴は設定の「詳細監査モード」で表示できます。"));

  p.publicGuide = new ChecklistPage(QStringLiteral("publicGuidePageV78"),
                                    QStringLiteral("はじめての方へ  -  解析 → 修正 → 再解析 → 完成確認"), 16, parent);
  p.lblPublicState = p.publicGuide->addLabel(QStringLiteral("lblPublicStateV78"), views->publicEnv.label);
  p.btnPublicCheck = p.publicGuide->addButton(QStringLiteral("btnPublicCheckV78"), QStringLiteral("環境を確認"));
  p.btnPublicStart = p.publicGuide->addButton(QStringLiteral("btnPublicStartV78"), QStringLiteral("解析を始める"));
  p.btnPublicAbout =
      p.publicGuide->addButton(QStringLiteral("btnPublicAboutV78"), QStringLiteral("このソフトについて"));
  p.btnPublicManual = p.publicGuide->addButton({}, QStringLiteral("操作マニュアル"));
  p.publicGuide->addGrid(QStringLiteral("gridPublicCheckV78"), &views->publicEnv.grid);
  p.publicGuide->addNote(QStringLiteral(
      "注意: "
      "静的解析は実行時動作を保証しません。未使用候補は自動削除せず、バックアップと実機確認を行ってくださ"
      "い。"));

  // Like the others, this page ends with its grid followed by a note; its three buttons come
  // first, in the order added.
  p.prep = new ChecklistPage(QStringLiteral("releasePrepPageV79"),
                             QStringLiteral("2.00 公開前チェック  —  Vector公開候補としての最終準備"), 16, parent);
  p.lblReleasePrep = p.prep->addLabel(QStringLiteral("lblReleasePrepV79"), views->prep.label);
  p.btnReleasePrepCheck =
      p.prep->addButton(QStringLiteral("btnReleasePrepCheckV79"), QStringLiteral("公開前チェックを実行"));
  p.btnReleasePrepManual =
      p.prep->addButton(QStringLiteral("btnReleasePrepManualV79"), QStringLiteral("公開版マニュアル"));
  p.btnReleasePrepAbout = p.prep->addButton(QStringLiteral("btnReleasePrepAboutV79"), QStringLiteral("バージョン情報"));
  p.prep->addGrid(QStringLiteral("gridReleasePrepV79"), &views->prep.grid);
  p.prep->addNote(
      QStringLiteral("公開判定は静的監査の補助です。Vectorへ登録する最終ZIPはReleaseビルドと別PC/"
                     "クリーン環境での起動確認後に作成してください。"));
  return p;
}

}  // namespace orvane::app
