/*
 * Turns the per-speaker grid into one HTML section: a heading, a header row built from the column
 * headers, and one table row per grid row, with every header and cell escaped.
 */
#include "release/script_audit_html.h"

#include "common/html_text.h"

namespace orvane::release {

QString ScriptSpeakersHtml(const problems::Table& speakers) {
  // An empty grid gives an empty string, so the caller can append the result and no bare heading
  // appears.
  if (speakers.rowCount() == 0) return {};
  QString html = QStringLiteral("<h2>台本（話者別）</h2><table><thead><tr>");
  for (const problems::TableColumn& column : speakers.columns()) {
    html += QStringLiteral("<th>") + common::Html(column.header) + QStringLiteral("</th>");
  }
  html += QStringLiteral("</tr></thead><tbody>");
  for (const problems::TableRow& row : speakers.rows()) {
    html += QStringLiteral("<tr>");
    for (const QString& cell : row.cells) html += QStringLiteral("<td>") + common::Html(cell) + QStringLiteral("</td>");
    html += QStringLiteral("</tr>");
  }
  html += QStringLiteral("</tbody></table>");
  return html;
}

}  // namespace orvane::release
