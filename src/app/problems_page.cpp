/*
 * Builds the problems page from top to bottom: a wrapping tool row with the filter combo, ten
 * action buttons, a search box and a hint, then the problems grid, then a smaller read-only
 * advisory grid under its own heading. Each grid gets its own TableModel over a table passed in by
 * the caller. The page connects none of its controls and exposes them as public members for the
 * window to wire up. reload refreshes both models and shows the advisory part only when that table
 * has rows, and selectedRow maps the grid's current row back to a table row.
 */
#include "app/problems_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/flow_layout.h"
#include "app/grid_view.h"
#include "app/table_model.h"
#include "problems/problem_filter.h"
#include "problems/table.h"

namespace orvane::app {
namespace {

// An empty name leaves the object name unset, so such a button cannot be looked up by name.
QPushButton* Button(const QString& name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  if (!name.isEmpty()) b->setObjectName(name);
  return b;
}

// Every tool-row label gets the same 32-pixel minimum height; the margins set the gap on each
// side, for example 12 pixels before the search label.
QLabel* Label(const QString& text, QMargins margins, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setMinimumHeight(32);
  l->setContentsMargins(margins);
  return l;
}

}  // namespace

// The constructor ends with reload, so the advisory heading and grid start hidden when the
// advisory table is empty.
ProblemsPage::ProblemsPage(problems::Table* problems, problems::Table* advisory, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("problemsPage"));
  auto* layout = new QVBoxLayout(this);
  // No outer margins or spacing: the tool row, grids and advisory heading sit directly against
  // each other and the page edges.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The tool row is wider than the page at the minimum window size; it wraps instead of
  // hiding the search box behind a scroll bar.
  auto* tools = new QWidget(this);
  auto* row = new FlowLayout(tools);
  row->setContentsMargins(4, 4, 4, 4);
  row->addWidget(Label(QStringLiteral("表示:"), {0, 0, 4, 0}, tools));
  cmbProblemFilter = new QComboBox(tools);
  cmbProblemFilter->setObjectName(QStringLiteral("cmbProblemFilter"));
  // The combo's entries are whatever problems::ProblemFilterItems returns; its fixed width keeps
  // the row's width the same whichever entry is chosen.
  cmbProblemFilter->addItems(problems::ProblemFilterItems());
  cmbProblemFilter->setFixedWidth(210);
  row->addWidget(cmbProblemFilter);
  btnExportCsv = Button(QStringLiteral("btnExportCsv"), QStringLiteral("CSV出力"), tools);
  btnCopyIssue = Button(QStringLiteral("btnCopyIssue"), QStringLiteral("選択行をコピー"), tools);
  btnCopyVisible = Button(QStringLiteral("btnCopyVisible"), QStringLiteral("表示中を全コピー"), tools);
  btnCopyLocation = Button(QStringLiteral("btnCopyLocationV20"), QStringLiteral("場所をコピー"), tools);
  btnCopyContent = Button(QStringLiteral("btnCopyContentV21"), QStringLiteral("内容をコピー"), tools);
  btnIssueTodo = Button(QStringLiteral("btnIssueTodoV39"), QStringLiteral("未対応"), tools);
  btnIssueDone = Button(QStringLiteral("btnIssueDoneV39"), QStringLiteral("修正済み"), tools);
  btnIssueHold = Button(QStringLiteral("btnIssueHoldV39"), QStringLiteral("保留"), tools);
  btnIssueSave = Button(QStringLiteral("btnIssueSaveV39"), QStringLiteral("状態保存"), tools);
  btnExportResolved = Button(QStringLiteral("btnExportResolvedV40"), QStringLiteral("解消履歴"), tools);
  // The ten action buttons go in after the filter and before the search box, in this order, so the
  // flow layout wraps them in this sequence.
  for (QPushButton* b : {btnExportCsv, btnCopyIssue, btnCopyVisible, btnCopyLocation, btnCopyContent, btnIssueTodo,
                         btnIssueDone, btnIssueHold, btnIssueSave, btnExportResolved}) {
    row->addWidget(b);
  }
  row->addWidget(Label(QStringLiteral("検索:"), {12, 0, 2, 0}, tools));
  txtProblemSearch = new QLineEdit(tools);
  txtProblemSearch->setObjectName(QStringLiteral("txtProblemSearch"));
  txtProblemSearch->setFixedWidth(190);
  row->addWidget(txtProblemSearch);
  btnClearSearch = Button(QStringLiteral("btnClearSearch"), QStringLiteral("クリア"), tools);
  row->addWidget(btnClearSearch);
  row->addWidget(Label(QStringLiteral("  行をダブルクリックすると .ks を開きます"), {8, 0, 0, 0}, tools));
  layout->addWidget(tools);

  gridProblems = new GridView(QStringLiteral("gridProblems"), this);
  // Only the problems grid can be edited; editing starts from a second click on a selected cell or
  // a key press, not from a double click.
  model = new TableModel(problems, this);
  gridProblems->setTableModel(model);
  // A double click opens the scenario file, so editing starts from the keyboard or a second click.
  gridProblems->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
  layout->addWidget(gridProblems, 1);

  // The heading starts empty; reload fills it with the current advisory count.
  lblAdvisory = Label(QString(), {8, 6, 0, 4}, this);
  lblAdvisory->setObjectName(QStringLiteral("lblAdvisory"));
  layout->addWidget(lblAdvisory);
  gridAdvisory = new GridView(QStringLiteral("gridAdvisory"), this);
  advisoryModel = new TableModel(advisory, this);
  gridAdvisory->setTableModel(advisoryModel);
  gridAdvisory->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Capped at 160 pixels so the problems grid above, which has stretch 1, keeps most of the
  // height.
  gridAdvisory->setMaximumHeight(160);
  layout->addWidget(gridAdvisory);
  reload();
}

void ProblemsPage::reload() {
  model->reload();
  advisoryModel->reload();
  // One count drives the text and both visibility calls: with 0 rows the heading and grid are
  // hidden; with 3 rows the heading reads 助言 3 件 followed by the note.
  const int count = advisoryModel->rowCount();
  lblAdvisory->setText(
      QStringLiteral("助言 %1 件（レポートの件数・判定には含まれません。行をダブルクリックすると .ks を開きます）")
          .arg(count));
  lblAdvisory->setVisible(count > 0);
  gridAdvisory->setVisible(count > 0);
}

int ProblemsPage::selectedRow() const {
  const QModelIndex current = gridProblems->currentIndex();
  // Returns -1 when there is no current cell and also when the current row is not selected,
  // because the cursor can stay on a row that has been deselected.
  if (!current.isValid() || !gridProblems->selectionModel()->isRowSelected(current.row(), {})) return -1;
  // The grid's row is a view position; model->tableRow turns it into the row of the underlying
  // table, which can differ from the view row.
  return model->tableRow(current.row());
}

}  // namespace orvane::app
