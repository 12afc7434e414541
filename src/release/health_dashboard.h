#pragma once

#include <QString>

#include "common/user_interaction.h"
#include "problems/table.h"
#include "release/release_workspace.h"

namespace orvane::release {

// "健康度": one verdict, six figure cards and the audit areas with their next actions, all read
// from other views and the history, ledger and baseline files. Nothing is stored.

struct HealthInputs {
  int invalid = 0;
  int audio = 0;
  int statics = 0;
  int previous = -1;  // second-to-last history total, -1 when missing
  int latest = -1;    // last history total, -1 when missing
  int regressionNew = 0;
  int regressionFixed = 0;
  int assets = 0;
  int dynamic = 0;
  int open = 0;
  int fixed = 0;
  int hold = 0;
  int lifeNew = 0;
  int lifeContinuing = 0;
  int lifeRecurring = 0;
  int ledgerLines = 0;
  bool fixedBaseline = false;

  int total() const { return invalid + audio + statics; }
};

struct HealthResult {
  problems::Table table;
  QString title;
  QStringList cards;
  QString verdict;
};

HealthResult BuildHealth(const HealthInputs& in);

// The last two totals of the project's scan history: returns latest and sets previous; -1 for
// each that is missing.
int LatestHistoryTotal(const QString& projectRoot, int* previous);

// The first run of decimal digits in text as a number, 0 without one.
int FirstNumberIn(const QString& text);

HealthInputs GatherHealthInputs(const ReleaseWorkspace& ws);

// Appends one row; tabCaption (the row tag) is the tab a double click opens, empty for none.
void AddHealthRow(problems::Table* table, const QString& level, const QString& area, const QString& state,
                  const QString& action, const QString& tabCaption = {});

void RefreshHealth(ReleaseWorkspace* ws);

// The text of "診断をコピー", which is also what the headless export writes as Orvane_health.txt.
QString HealthCopyText(const HealthView& view);
void HealthCopy(ReleaseWorkspace* ws, common::UserInteraction& ui);

// Caption of the tab a double click on a table row opens; empty when it opens none.
QString HealthNavigationTab(const ReleaseWorkspace& ws, int rowIndex);

inline const QString kHealthTextFileName = QStringLiteral("Orvane_health.txt");

}  // namespace orvane::release
