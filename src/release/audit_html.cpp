/*
 * Turns a workspace's problem table, advisory rows, story map and script speakers into one
 * self-contained HTML page, names the file by time and saves it; it also creates and opens the
 * state folder. AuditHtmlText walks the problem table once, tallying work states while it builds
 * the table rows. It then combines those counts with the fixed-baseline and ship-checklist checks
 * into a verdict before it assembles the page. ExportAuditHtml takes one timestamp from the
 * workspace's tracking clock, so the file name and the time printed in the page agree. Both
 * actions report their outcome only through ws->status.
 */
#include "release/audit_html.h"

#include <QDir>

#include "common/html_text.h"
#include "common/state_folder.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "release/script_audit_html.h"
#include "release/ship_checklist.h"
#include "tracking/fixed_baseline.h"

namespace orvane::release {
namespace {

// The story map with one node per file, as an image: the picture's texts come from the project,
// and inside an <img> nothing of it can act as markup or script.
QString StoryMapSection(const problems::StoryView& story) {
  // Without a map the section is an empty string, so the caller's append adds nothing.
  if (!story.map) return {};
  QString html = QStringLiteral("<h2>ストーリーマップ（ファイル単位）</h2><p>") +
                 common::Html(problems::StoryMapCounts(*story.map)) + QStringLiteral("</p>");
  // The counts paragraph appears even without a picture; the SVG is embedded as base64 in a data
  // URI, so the saved page needs no file beside it.
  if (!story.fileLevelPicture.isEmpty()) {
    html += QStringLiteral(
                "<img style='max-width:100%;border:1px solid #ddd' alt='ストーリーマップ' "
                "src='data:image/svg+xml;base64,") +
            QString::fromLatin1(story.fileLevelPicture.toBase64()) + QStringLiteral("'>");
  }
  return html;
}

}  // namespace

QString AuditHtmlText(const ReleaseWorkspace& ws, const QDateTime& at) {
  using common::Html;
  // detected counts every row whatever its state, so detected always equals open + fixed + hold.
  int detected = 0, open = 0, fixed = 0, hold = 0;
  QString rows;
  for (const problems::TableRow& row : ws.problems.table.rows()) {
    ++detected;
    // A row without a state cell yields an empty string and falls through to the open branch.
    QString state = row.cells.value(problems::kWorkStateColumn);
    if (state == problems::kStateFixed) {
      ++fixed;
    } else if (state == problems::kStateHold) {
      ++hold;
    } else {
      ++open;
      // Empty or unknown states are printed as the open state, so the first column only ever shows
      // the fixed, hold or open text.
      state = problems::kStateOpen;
    }
    rows += QStringLiteral("<tr><td>") + Html(state) + QStringLiteral("</td><td>") +
            Html(row.cells.value(problems::kKindColumn)) + QStringLiteral("</td><td>") +
            Html(row.cells.value(problems::kLocationColumn)) + QStringLiteral("</td><td>") +
            Html(row.cells.value(problems::kDetailColumn)) + QStringLiteral("</td><td>") +
            Html(row.cells.value(problems::kWorkNoteColumn)) + QStringLiteral("</td></tr>");
  }
  const bool baseline = tracking::HasFixedBaseline(ws.projectRoot);
  const bool deviceChecked = ShipAllChecked(ws);
  // Because detected counts all rows, even a table holding only fixed or held rows is BLOCKED.
  // With no rows, READY needs both a fixed baseline and a fully checked ship list; for example, no
  // rows with a baseline but an unchecked list gives CHECK.
  const QString verdict = detected > 0                ? QStringLiteral("BLOCKED")
                          : baseline && deviceChecked ? QStringLiteral("READY")
                                                      : QStringLiteral("CHECK");

  QString html = QStringLiteral(
      "<!doctype html><html lang='ja'><head><meta charset='utf-8'><title>Orvane Audit</title><style>"
      "body{font-family:'Yu Gothic UI','Meiryo',sans-serif;margin:32px;color:#222}h1{margin-bottom:4px}"
      ".meta{color:#555}.cards{display:flex;gap:12px;margin:20px 0}.card{border:1px solid "
      "#bbb;padding:14px 20px;min-width:120px}.blocked{color:#b00020}.ready{color:#087f23}"
      "table{border-collapse:collapse;width:100%;font-size:13px}th,td{border:1px solid "
      "#ccc;padding:7px;vertical-align:top}th{background:#f3f3f3;text-align:left}"
      ".note{margin-top:22px;padding:12px;background:#fff8dd}"
      "</style></head><body>");
  html += QStringLiteral("<h1>Orvane 監査サマリー</h1><div class='meta'>2.00 / 出力: ") +
          Html(common::InFileTimeText(at)) + QStringLiteral("<br>プロジェクト: ") + Html(ws.projectRoot) +
          QStringLiteral("</div>");
  // Only READY gets the green class; CHECK is shown in the same red as BLOCKED.
  html += QStringLiteral("<h2 class='") +
          (verdict == QStringLiteral("READY") ? QStringLiteral("ready") : QStringLiteral("blocked")) +
          QStringLiteral("'>判定: ") + verdict + QStringLiteral("</h2>");
  html += QStringLiteral(
              "<div class='cards'><div class='card'>検出<br><b>%1</b></div><div class='card'>未対応<br><b>%2</b></div>"
              "<div class='card'>修正済み<br><b>%3</b></div><div class='card'>保留<br><b>%4</b></div></div>")
              .arg(detected)
              .arg(open)
              .arg(fixed)
              .arg(hold);
  html += QStringLiteral("<p>固定基準: ") + (baseline ? QStringLiteral("あり") : QStringLiteral("なし")) +
          QStringLiteral(" / 実機確認: ") + (deviceChecked ? QStringLiteral("完了") : QStringLiteral("未完了")) +
          QStringLiteral("</p>");
  html += QStringLiteral(
      "<h2>要対応一覧</h2><table><thead><tr><th>状態</th><th>種類</th><th>場所</th><th>内容</th><th>メモ</th></tr>"
      "</thead><tbody>");
  html += rows;
  html += QStringLiteral("</tbody></table>");
  // Advice beyond the report: listed apart, as it takes no part in the counts or the verdict.
  const problems::Table& advice = ws.problems.advisory;
  // An empty advisory table leaves out the whole section, heading included.
  if (advice.rowCount() > 0) {
    html += QStringLiteral(
        "<h2>助言（判定には含まれません）</h2><table><thead><tr><th>場所</th><th>ルール</th>"
        "<th>内容</th></tr></thead><tbody>");
    for (int i = 0; i < advice.rowCount(); ++i) {
      // File and line are joined before escaping, so a row reads like "a.rb (行 12)".
      html += QStringLiteral("<tr><td>") +
              common::Html(advice.cell(i, QStringLiteral("File")) + QStringLiteral(" (行 ") +
                           advice.cell(i, QStringLiteral("Line")) + QStringLiteral(")")) +
              QStringLiteral("</td><td>") + common::Html(advice.cell(i, QStringLiteral("Rule"))) +
              QStringLiteral("</td><td>") + common::Html(advice.cell(i, QStringLiteral("Message"))) +
              QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</tbody></table>");
  }
  html += StoryMapSection(ws.story);
  html += ScriptSpeakersHtml(ws.script.speakers);
  html += QStringLiteral(
      "<div "
      "class='note'>このHTMLは監査時点の静的解析・作業状態を保存する証跡です。ゲーム全体の正常動作を保証するものでは"
      "ありません。</div></body></html>");
  return html;
}

QString AuditHtmlName(const QDateTime& at) {
  return QStringLiteral("Orvane_Audit_") + common::FileNameTimeText(at) + QStringLiteral(".html");
}

void ExportAuditHtml(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  const QDateTime now = ws->tracking.now();
  const QString path = ui.AskSaveFileName(QStringLiteral("HTML (*.html)|*.html"), AuditHtmlName(now));
  // An empty path means the dialog was cancelled; the status line is left as it was.
  if (path.isEmpty()) return;
  QString error;
  // The page text is encoded as UTF-8 without a byte-order mark; on failure the writer's reason
  // goes into the status line.
  if (!common::WriteFileAtomically(path, common::EncodeUtf8(AuditHtmlText(*ws, now), common::Bom::Without), &error)) {
    ws->status = QStringLiteral("監査HTMLの保存に失敗: ") + error;
    return;
  }
  ws->status = QStringLiteral("監査HTMLを保存しました: ") + path;
}

void OpenStateFolder(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  const QString folder = common::StateFolder();
  // mkpath also succeeds when the folder already exists; a failure stops before the shell is asked
  // to open it.
  if (!QDir().mkpath(folder)) {
    ws->status = QStringLiteral("状態フォルダを開けません: ") + QStringLiteral("フォルダを作成できません: ") + folder;
    return;
  }
  QString error;
  // On success the status line is left unchanged.
  if (!ui.OpenWithShell(folder, &error)) ws->status = QStringLiteral("状態フォルダを開けません: ") + error;
}

}  // namespace orvane::release
