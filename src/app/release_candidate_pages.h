#pragma once

#include <QWidget>

#include "candidate/release_candidate_views.h"
#include "problems/table.h"

class QLabel;
class QPushButton;

namespace orvane::app {

class FlowLayout;
class GridView;
class TableModel;

// Frame of the release-candidate and guide tabs, top to bottom: heading, labels, a wrapping
// button row, one read-only grid, and an optional note. Built in that order.
class ChecklistPage : public QWidget {
  Q_OBJECT
 public:
  ChecklistPage(const QString& pageName, const QString& heading, int headingPoints, QWidget* parent);

  QLabel* addLabel(const QString& name, const QString& text, int points = 0, bool bold = false);
  QPushButton* addButton(const QString& name, const QString& text);
  void addGrid(const QString& name, problems::Table* table);
  void addNote(const QString& text);
  // Shows the table's rows again after it was rebuilt.
  void reloadGrid();
  GridView* grid() const { return grid_; }

 private:
  FlowLayout* buttons_ = nullptr;
  QWidget* buttonHolder_ = nullptr;
  GridView* grid_ = nullptr;
  TableModel* model_ = nullptr;
};

// The six pages, each with its object name and controls; release::ReleaseCandidateViews
// holds what they show.
struct ReleaseCandidatePages {
  ChecklistPage* rcFreeze = nullptr;
  QLabel* lblRcFreezeState = nullptr;
  QLabel* lblRcFreezeDetail = nullptr;
  QPushButton* btnRcFreeze = nullptr;
  QPushButton* btnRcVerify = nullptr;
  QPushButton* btnRcAudit = nullptr;
  QPushButton* btnRcEvidence = nullptr;
  QPushButton* btnRcManual = nullptr;

  ChecklistPage* ledger = nullptr;
  QLabel* lblReleaseLedger = nullptr;
  QPushButton* btnLedgerRefresh = nullptr;
  QPushButton* btnLedgerVerify = nullptr;
  QPushButton* btnLedgerAudit = nullptr;
  QPushButton* btnLedgerCertificate = nullptr;

  ChecklistPage* archive = nullptr;
  QLabel* lblReleaseArchive = nullptr;
  QPushButton* btnCreateArchive = nullptr;
  QPushButton* btnRefreshArchive = nullptr;
  QPushButton* btnOpenArchive = nullptr;
  QPushButton* btnArchiveVerify = nullptr;
  QPushButton* btnArchiveCertificate = nullptr;

  ChecklistPage* start = nullptr;
  QLabel* lblPublicRc = nullptr;
  QPushButton* btnPublicRcStart = nullptr;
  QPushButton* btnPublicRcProblems = nullptr;
  QPushButton* btnPublicRcCheck = nullptr;
  QPushButton* btnPublicRcManual = nullptr;

  ChecklistPage* publicGuide = nullptr;
  QLabel* lblPublicState = nullptr;
  QPushButton* btnPublicCheck = nullptr;
  QPushButton* btnPublicStart = nullptr;
  QPushButton* btnPublicAbout = nullptr;
  QPushButton* btnPublicManual = nullptr;

  ChecklistPage* prep = nullptr;
  QLabel* lblReleasePrep = nullptr;
  QPushButton* btnReleasePrepCheck = nullptr;
  QPushButton* btnReleasePrepManual = nullptr;
  QPushButton* btnReleasePrepAbout = nullptr;
};

ReleaseCandidatePages MakeReleaseCandidatePages(candidate::ReleaseCandidateViews* views, QWidget* parent);

}  // namespace orvane::app
