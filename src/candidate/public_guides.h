#pragma once

#include <QString>

#include "candidate/release_candidate_views.h"

namespace orvane::candidate {

// "スタート", "公開版ガイド" and "公開前チェック": three checklists computed on demand from the
// facts below. None of them stores anything.

inline const QString kManualFileName = QStringLiteral("Orvane_操作マニュアル_2.00.pdf");

struct GuideFacts {
  QString rootText;            // the project-root text as typed
  bool rootOk = false;         // names an existing folder
  bool scenarioFound = false;  // a .ks file anywhere below the root
  bool scanned = false;        // a report was loaded since the program started
  int problemCount = -1;       // rows of the problems list when scanned, else -1
  bool manualPresent = false;  // the manual PDF lies beside the program
  bool baselinePresent = false;
  bool shipComplete = false;
  bool sealed = false;
};

// Whether any "*.ks" file lies anywhere below the folder; false on any error. Stops at the
// first one found.
bool HasScenarioFile(const QString& folder);
bool ManualBesideProgram(const QString& programFolder);

inline const QString kStartLabelInitial = QStringLiteral("現在の状態: 未確認");
inline const QString kPublicEnvLabelInitial = QStringLiteral("公開版チェック: 未確認");
inline const QString kPrepLabelInitial = QStringLiteral("公開前判定: 未確認");
problems::Table StartGuideGrid();
problems::Table PublicEnvGrid();
problems::Table ReleasePrepGrid();

ChecklistView BuildStartGuide(const GuideFacts& facts);
ChecklistView BuildPublicEnv(const GuideFacts& facts);
ChecklistView BuildReleasePrep(const GuideFacts& facts);

// Texts of the two information boxes.
QString AboutText();
QString VersionText();

}  // namespace orvane::candidate
