#pragma once

#include <QWidget>

class QComboBox;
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
  ProblemsPage(problems::Table* problems, QWidget* parent = nullptr);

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

  // The selected table row, or -1.
  int selectedRow() const;
};

}  // namespace orvane::app
