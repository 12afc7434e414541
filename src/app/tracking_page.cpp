/*
 * Builds the issue-tracking tabs and hooks the problems list up to the issue workflow.
 * TrackingPage adds label lines to its vertical layout and refreshes whenever it is shown.
 * MakeTrackingPages wires the problems page first, then creates the five tracking pages and has
 * each one refresh again when the form reports a finished scan.
 */
#include "app/tracking_page.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/grid_view.h"
#include "app/main_form.h"
#include "app/problems_page.h"
#include "app/table_model.h"
#include "app/tracking_pages.h"
#include "problems/problem_rows.h"
#include "tracking/issue_lifecycle.h"
#include "tracking/issue_workflow.h"

namespace orvane::app {

QLabel* TrackingPage::addLine(const QString& name, const QString& text, bool bold) {
  auto* l = new QLabel(text, this);
  l->setObjectName(name);
  l->setContentsMargins(6, 4, 6, 4);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  // The cast is unchecked, so the page's layout must already be a QVBoxLayout.
  static_cast<QVBoxLayout*>(layout())->addWidget(l);
  return l;
}

void TrackingPage::showEvent(QShowEvent* event) {
  AssetViewPage::showEvent(event);
  // Refreshing on each show picks up workspace changes made while another tab was in front.
  refresh();
}

namespace {

// The state buttons and the editable state and note cells of the problems list save through
// the workflow file; the list is then shown again.
void WireProblemStates(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                       const std::function<void()>& statusChanged) {
  auto* page = form->findChild<ProblemsPage*>(QStringLiteral("problemsPage"));
  // Without a problems page, nothing here is wired.
  if (!page) return;
  const auto setState = [=](const QString& state) {
    // selectedRow is used as a table row: SetSelectedIssueState gets it, and modelRow looks it up
    // again after the reload.
    const int row = page->selectedRow();
    tracking::SetSelectedIssueState(ws, row, state);
    page->model->reload();
    // The reload resets the view; keep the row selected so the next button acts on it too.
    const int shown = page->model->modelRow(row);
    // When the new state leaves the row hidden, modelRow gives -1 and nothing is selected.
    if (shown >= 0) {
      page->gridProblems->selectionModel()->setCurrentIndex(
          page->model->index(shown, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    statusChanged();
  };
  // The form is the context object, so these connections end when the form is destroyed.
  QObject::connect(page->btnIssueTodo, &QPushButton::clicked, form, [=] { setState(problems::kStateOpen); });
  QObject::connect(page->btnIssueDone, &QPushButton::clicked, form, [=] { setState(problems::kStateFixed); });
  QObject::connect(page->btnIssueHold, &QPushButton::clicked, form, [=] { setState(problems::kStateHold); });
  QObject::connect(page->btnIssueSave, &QPushButton::clicked, form, [=] {
    tracking::IssueSave(ws);
    statusChanged();
  });
  QObject::connect(page->btnExportResolved, &QPushButton::clicked, form, [=] { tracking::ExportResolved(ws, *ui); });
  // Runs after TableModel::setData has written the cell, with the table row and column it was
  // given.
  page->model->setEditedHandler([=](int row, int column) {
    tracking::IssueWorkflowEdited(ws, row, column);
    statusChanged();
  });
}

}  // namespace

QList<AssetViewPage*> MakeTrackingPages(MainForm* form, workspace::Workspace* ws, common::UserInteraction* ui,
                                        std::function<void()> statusChanged) {
  WireProblemStates(form, ws, ui, statusChanged);
  const QList<AssetViewPage*> pages = {
      new RegressionPage(ws, ui, statusChanged, form),     new HistoryPage(ws, ui, statusChanged, form),
      new QaLedgerPage(ws, ui, statusChanged, form),       new TrendPage(ws, ui, statusChanged, form),
      new BaselineReviewPage(ws, ui, statusChanged, form),
  };
  // A finished scan refreshes each tracking tab, whether it is shown or not.
  for (AssetViewPage* page : pages) QObject::connect(form, &MainForm::scanFinished, page, &AssetViewPage::refresh);
  return pages;
}

}  // namespace orvane::app
