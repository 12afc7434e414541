/*
 * Declares the two reference audit pages on top of AuditPage; each exposes its controls as public
 * members, which stay null until its constructor creates them, and offers a refresh override plus
 * one slot per control.
 */
#pragma once

#include "app/audit_page.h"

// A forward declaration is enough because the slots take the index only by reference.
class QModelIndex;

namespace orvane::app {

// "参照照合": the asset index's references checked against the catalogue.
class RefMatrixPage : public AuditPage {
  Q_OBJECT
 public:
  RefMatrixPage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
                QWidget* parent);

  QComboBox* cmbRefMatrixState = nullptr;
  QLineEdit* txtRefMatrixSearch = nullptr;
  QPushButton* btnRefMatrixCopy = nullptr;
  QPushButton* btnRefMatrixCsv = nullptr;
  QLabel* lblRefMatrixStats = nullptr;

 public slots:
  // Reloads the grid and copies the matrix view's stats label into lblRefMatrixStats.
  void refresh() override;
  void RefMatrixFilter_Changed();
  void RefMatrixCopy_Click();
  void RefMatrixCsv_Click();
  void RefMatrixDoubleClick(const QModelIndex& index);
};

// "参照履歴": every reference of the report's ledger.
class RefTracePage : public AuditPage {
  Q_OBJECT
 public:
  RefTracePage(workspace::Workspace* ws, common::UserInteraction* ui, std::function<void()> statusChanged,
               QWidget* parent);

  QComboBox* cmbRefTraceState = nullptr;
  QComboBox* cmbRefTraceKind = nullptr;
  QLineEdit* txtRefTraceSearch = nullptr;
  QPushButton* btnRefTraceCopy = nullptr;
  QPushButton* btnRefTraceCsv = nullptr;
  QLabel* lblRefTraceStats = nullptr;

 public slots:
  // Reloads the grid and copies the trace view's stats label into lblRefTraceStats.
  void refresh() override;
  void RefTraceFilter_Changed();
  void RefTraceCopy_Click();
  void RefTraceCsv_Click();
  void RefTrace_DoubleClick(const QModelIndex& index);
};

}  // namespace orvane::app
