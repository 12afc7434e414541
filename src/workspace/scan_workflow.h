#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "common/user_interaction.h"
#include "script/script_join.h"
#include "workspace/workspace.h"

namespace orvane::workspace {

// The three values the worker thread receives; it touches nothing else.
struct ScanRequest {
  QString root;  // trimmed
  bool deleteUnused = false;
  bool scanAll = true;
};

// How the worker ended: the engine's result, or an exception with its message.
struct ScanOutcome {
  int result = 0;
  bool threw = false;
  QString exceptionMessage;
  QVector<problems::AdvisoryFinding> advisory;   // the scan's advice, when the scanner collects it
  std::shared_ptr<const script::Script> script;  // the script the scan read, when it collected it
};

// Checks the root and asks before a deleting scan. saveSettings runs once the folder checks
// pass. Returns the request to run, or nothing when the scan must not start.
std::optional<ScanRequest> PrepareScan(Workspace* ws, common::UserInteraction& ui,
                                       const std::function<void()>& saveSettings);

// Marks the start of a scan at now: clears the previous results and shows the running texts.
void BeginScan(Workspace* ws, const QDateTime& now);

// Everything after the worker returned: FinishScan, then ReportScanOutcome.
void CompleteScan(Workspace* ws, const ScanOutcome& outcome, common::UserInteraction& ui);

// The part of the completion that asks nobody anything: diagnostic log, this run's report, the
// whole refresh and the outcome texts. It reads and writes ws and the files of the project and
// the state folder only, so the window runs it on the scan's worker over a copy of its workspace.
void FinishScan(Workspace* ws, const ScanOutcome& outcome);

// The error box of a thrown engine; nothing for any other outcome.
void ReportScanOutcome(const ScanOutcome& outcome, common::UserInteraction& ui);

// Diagnostic log pane from "Orvane_error_log.txt" in root.
void LoadErrorLog(Workspace* ws, const QString& root);

// "経過時間 MM:SS" for an elapsed time; minutes grow past 99 without a limit.
QString ElapsedText(qint64 elapsedMilliseconds);

}  // namespace orvane::workspace
