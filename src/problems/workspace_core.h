#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include "problems/advisory_findings.h"
#include "problems/fix_hints.h"
#include "problems/script_view.h"
#include "problems/story_view.h"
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
  QString summary;                                            // lblSummary
  QString auditState = QStringLiteral("監査状態: 待機");      // lblAuditState
  QString visible = QStringLiteral("問題表示: -");            // lblVisible
  QString density = QStringLiteral("要対応率: -");            // lblAuditDensity
  QString scenarioFiles = QStringLiteral("解析ファイル: -");  // lblScenarioFiles
  QString tagsScanned = QStringLiteral("解析タグ: -");        // lblTagsScanned
  QString dynamicSkipped = QStringLiteral("動的SKIP: -");     // lblDynamicSkipped
  QString scenarioIndex = QStringLiteral("索引: -");          // lblScenarioIndex
};

struct ProblemsView {
  Table table;                    // gridProblems
  int filterIndex = 0;            // cmbProblemFilter
  QString search;                 // txtProblemSearch, untrimmed
  QVector<FixHintLine> fixHints;  // the report's 修正候補 section, for its CSV
  Table advisory;                 // gridAdvisory: advice of the last scan, beside the report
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
  int keepReports = 0;  // the newest reports a scan leaves in the project folder; 0 keeps all
  QString appSettingsPath;

  QDateTime scanStarted;
  QString lastReport;
  QMap<QString, QString> preScanIssues;
  qint32 lifeNew = 0;
  qint32 lifeContinue = 0;
  qint32 lifeRecur = 0;
  qint32 lifeResolved = 0;

  QByteArray reportUtf8;  // txtReport: the report's text in UTF-8, as common::Utf8TextOf gives it
  QString errorText;      // txtError
  bool openReportEnabled = false;
  QString elapsed = QStringLiteral("経過時間 00:00");
  QString status = QStringLiteral("準備完了");
  QString selectedPage = kHomePage;

  SummaryTexts summary;
  ProblemsView problems;
  StoryView story;    // the story map of the last scan
  ScriptView script;  // "台本"
};

}  // namespace orvane::problems
