#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include "problems/table.h"

namespace orvane::problems {

// Names of the pages that logic selects; they are the pages' object names in the window.
inline const QString kHomePage = QStringLiteral("homePageV45");
inline const QString kProblemsPage = QStringLiteral("problemsPage");
inline const QString kSummaryPage = QStringLiteral("summaryPage");
inline const QString kErrorPage = QStringLiteral("errorPage");
inline const QString kReportPage = QStringLiteral("reportPage");

// The result page's labels, as texts.
struct SummaryTexts {
  QString cardInvalid;
  QString cardMissing;
  QString cardReview;
  QString summary;  // lblSummary
  QString auditState = QStringLiteral("監査状態: 待機");      // lblAuditStateV19
  QString visible = QStringLiteral("問題表示: -");            // lblVisibleV19
  QString density = QStringLiteral("要対応率: -");            // lblAuditDensityV21
  QString scenarioFiles = QStringLiteral("解析ファイル: -");  // lblScenarioFilesV20
  QString tagsScanned = QStringLiteral("解析タグ: -");        // lblTagsScannedV20
  QString dynamicSkipped = QStringLiteral("動的SKIP: -");     // lblDynamicSkippedV20
  QString scenarioIndex = QStringLiteral("索引: -");          // lblScenarioIndexV21
};

struct ProblemsView {
  Table table;            // gridProblems
  int filterIndex = 0;    // cmbProblemFilter
  QString search;         // txtProblemSearch, untrimmed
};

// Window-level state and the problems list: the part of the workspace this layer and every
// view above it share. The views of the higher layers add their data in derived structs; it is
// a virtual base so the full workspace holds one copy however many of those it combines.
struct WorkspaceCore {
  WorkspaceCore();

  // Inputs the user edits in the frame and on the settings page.
  QString projectRoot;  // txtRoot, exactly as typed
  bool scanAll = true;
  bool deleteUnused = false;
  QString appSettingsPath;

  QDateTime scanStarted;
  QString lastReport;
  QMap<QString, QString> preScanIssuesV70;
  qint32 lifeNewV41 = 0;
  qint32 lifeContinueV41 = 0;
  qint32 lifeRecurV41 = 0;
  qint32 lifeResolvedV41 = 0;

  QString reportText;  // txtReport
  QString errorText;   // txtError
  bool openReportEnabled = false;
  QString elapsed = QStringLiteral("経過時間 00:00");
  QString status = QStringLiteral("準備完了");
  QString selectedPage = kHomePage;

  SummaryTexts summary;
  ProblemsView problems;
};

}  // namespace orvane::problems
