/*
 * Builds the empty per-speaker table of the script view and exports the script CSV to a file the
 * user picks. The export does not build the CSV first; it hands writeLines a ByteSink on the file,
 * so the rows are written as they are produced. WriteFileAtomically then reports whether the file
 * could be written.
 */
#include "problems/script_view.h"

#include "common/text_file.h"
#include "problems/view_csv.h"

namespace orvane::problems {

ScriptView::ScriptView() : speakers(MakeScriptSpeakersTable()) {}

Table MakeScriptSpeakersTable() {
  return Table({
      {kScriptSpeakerColumn, QStringLiteral("話者"), 160},
      {QStringLiteral("Character"), QStringLiteral("キャラクター名"), 120},
      {QStringLiteral("Lines"), QStringLiteral("台詞数"), 80},
      {kScriptCharactersColumn, QStringLiteral("文字数"), 90},
      {QStringLiteral("Files"), QStringLiteral("ファイル数"), 80},
      {QStringLiteral("Voices"), QStringLiteral("ボイス数"), 80},
      {QStringLiteral("Unvoiced"), QStringLiteral("ボイスなし"), 80},
  });
}

void ExportScriptCsv(QString* status, const ScriptView& view, common::UserInteraction& ui) {
  // An empty function means no scan has read a script yet; the save dialog is not shown then.
  if (!view.writeLines) {
    *status = QStringLiteral("台本がまだありません。解析を実行してください。");
    return;
  }
  const QString path = ui.AskSaveFileName(kCsvSaveFilter, kScriptCsvFileName);
  // A cancelled dialog leaves the status line unchanged.
  if (path.isEmpty()) return;
  QString error;
  const auto write = [&view](QIODevice* file) {
    common::ByteSink out(file);
    view.writeLines(&out);
    // The lambda returns what finish returns, and WriteFileAtomically receives that as the outcome
    // of the write.
    return out.finish();
  };
  if (!common::WriteFileAtomically(path, write, &error)) {
    ui.ShowMessage(QStringLiteral("CSVを保存できませんでした。\r\n") + error, QStringLiteral("CSV出力"),
                   common::MessageIcon::Warning);
    return;
  }
  *status = QStringLiteral("台本CSVを出力しました: ") + path;
}

}  // namespace orvane::problems
