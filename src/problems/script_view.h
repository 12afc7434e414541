#pragma once
// "台本": who speaks how much, as the window shows it and the audit lists it. The script itself
// is read by src/script during the scan; the workspace turns it into this view after each scan.
#include <QString>
#include <functional>

#include "common/byte_sink.h"
#include "common/user_interaction.h"
#include "problems/table.h"

namespace orvane::problems {

// Column names of the per-speaker table, for the builders, the chart and the audit.
inline const QString kScriptSpeakerColumn = QStringLiteral("Speaker");
inline const QString kScriptCharactersColumn = QStringLiteral("Characters");

struct ScriptView {
  ScriptView();
  Table speakers;                                  // gridScriptSpeakers: one row per speaker, most characters first
  QString statsLabel = QStringLiteral("台本: -");  // lblScriptStats
  // Writes the script CSV (one row per spoken line); empty until a scan has read the script.
  // It holds the script itself, shared by every copy of the workspace, so a copy costs nothing.
  std::function<void(common::ByteSink*)> writeLines;
};

// The per-speaker table's columns: 話者, キャラクター名, 台詞数, 文字数, ファイル数, ボイス数, ボイスなし.
Table MakeScriptSpeakersTable();

// The names the save dialogs propose (and the headless export writes).
inline const QString kScriptCsvFileName = QStringLiteral("Orvane_script.csv");
inline const QString kScriptSpeakersCsvFileName = QStringLiteral("Orvane_script_speakers.csv");

// "台本CSV": asks for a file and writes the script CSV, streamed; the status line says how it went.
void ExportScriptCsv(QString* status, const ScriptView& view, common::UserInteraction& ui);

}  // namespace orvane::problems
