#pragma once

#include <QByteArray>
#include <QString>

#include "common/user_interaction.h"
#include "guided/guided_workspace.h"
#include "guided/page_names.h"

namespace orvane::guided {

// Everything the home lines depend on.
struct HomeInputs {
  bool analysed = false;  // a current report exists (CurrentReportExists)
  int total = 0;          // every problem row, whatever its work state
  int done = 0;           // "修正済み"
  int hold = 0;           // "保留"
  int open = 0;           // any other state
  bool baseline = false;  // the fixed baseline file exists
  bool shipped = false;   // every device check done
};

struct WorkStateCounts {
  int total = 0;
  int done = 0;
  int hold = 0;
  int open() const { return total - done - hold; }
};
WorkStateCounts CountWorkStates(const problems::Table& problemsTable);

HomeInputs GatherHomeInputs(const GuidedWorkspace& ws);
HomeTexts ComputeHome(const HomeInputs& in);

// Refreshes the release centre (and with it the fix sprint), then the home lines.
void UpdateHome(GuidedWorkspace* ws);

// Orvane_home.txt: the seven computed lines in screen order; UTF-8 with BOM, CR LF.
inline const QString kHomeExportFileName = QStringLiteral("Orvane_home.txt");
QByteArray HomeExportBytes(const HomeTexts& home);

// "▶ 次へ進む".
GuidedResult HomeNext(GuidedWorkspace* ws);
// "① 問題一覧", "② 基準差分", "③ リリース判定".
void HomeProblems(GuidedWorkspace* ws);
void HomeBaseline(GuidedWorkspace* ws);
void HomeRelease(GuidedWorkspace* ws);
// "最終チェック": the message, then the ship page.
void FinalCheck(GuidedWorkspace* ws, common::UserInteraction& ui);

// "次の未対応": the next open row after currentRow in list order (wrapping to the top, the
// current row itself last), whatever the filter hides. The filter shows open rows and the
// search is cleared when it would hide the row found. Returns it in showProblemRow, or -1.
GuidedResult NextTodo(GuidedWorkspace* ws, int currentRow);

// The manual beside the program or in one of its three parent folders; empty when absent.
QString FindManual(const QString& programFolder);
void HomeManual(GuidedWorkspace* ws, common::UserInteraction& ui, const QString& programFolder);

}  // namespace orvane::guided
