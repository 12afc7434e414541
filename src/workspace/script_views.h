#pragma once
// "台本" from the script the scan read (src/script): the per-speaker table, the script CSV and
// their files for the headless export.
#include <QVector>
#include <memory>

#include "common/byte_sink.h"
#include "problems/table.h"
#include "problems/view_csv.h"
#include "problems/workspace_core.h"
#include "script/script_join.h"

namespace orvane::workspace {

// One row per speaker, in the script's order (most characters first).
problems::Table BuildScriptSpeakersTable(const script::Script& script);

// The script CSV: UTF-8 with byte-order mark, the header "ファイル","行","話者","台詞","文字数",
// "ボイス", then one line per spoken line in the script's order; every field quoted with the
// project's CSV escaping, CR LF after each line. Several voices of one line are joined by "; ".
void WriteScriptCsv(const script::Script& script, common::ByteSink* out);
QByteArray ScriptCsvBytes(const script::Script& script);

// "話者 N 人 / 台詞 N / 文字 N / ボイス N".
QString ScriptStatsText(const script::Script& script);

// Fills the view from the script the scan read; without one (a scan that did not collect it),
// reads the script from the project's files.
void LoadScriptView(problems::WorkspaceCore* ws, std::shared_ptr<const script::Script> fromScan = nullptr);

// The script CSV and the per-speaker table, as their buttons and the headless export write them.
QVector<problems::ViewExport> ScriptExports(const problems::WorkspaceCore& ws);

}  // namespace orvane::workspace
