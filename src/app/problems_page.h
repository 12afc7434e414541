#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::problems {
class Table;
}

namespace orvane::app {

class GridView;
class TableModel;

// "問題一覧": the tool row above gridProblems. The window connects the controls.
class ProblemsPage : public QWidget {
  Q_OBJECT
 public:
  ProblemsPage(problems::Table* problems, problems::Table* advisory, QWidget* parent = nullptr);

  QComboBox* cmbProblemFilter = nullptr;
  QLineEdit* txtProblemSearch = nullptr;
  QPushButton* btnExportCsv = nullptr;
  QPushButton* btnCopyIssue = nullptr;
  QPushButton* btnCopyVisible = nullptr;
  QPushButton* btnCopyLocation = nullptr;
  QPushButton* btnCopyContent = nullptr;
  QPushButton* btnIssueTodo = nullptr;
  QPushButton* btnIssueDone = nullptr;
  QPushButton* btnIssueHold = nullptr;
  QPushButton* btnIssueSave = nullptr;
  QPushButton* btnExportResolved = nullptr;
  QPushButton* btnClearSearch = nullptr;
  GridView* gridProblems = nullptr;
  TableModel* model = nullptr;
  // Advice beyond the report: its own list, never counted with the problems.
  QLabel* lblAdvisory = nullptr;
  GridView* gridAdvisory = nullptr;
  TableModel* advisoryModel = nullptr;

  // Reloads both lists and the advice's heading.
  void reload();

  // The selected table row, or -1.
  int selectedRow() const;
};

}  // namespace orvane::app
