#include "lsp/diagnostics.h"

#include <QJsonObject>
#include <QString>

namespace orvane::lsp {

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsSuppressed(std::string_view text, int line, std::string_view rule) {
  if (line < 2) return false;
  std::string_view above = TrimBlanks(LineOf(text, line - 2));
  if (!above.starts_with(';')) return false;
  above = TrimBlanks(above.substr(1));
  if (!above.starts_with(kDisableNextLine)) return false;
  std::string_view ids = above.substr(kDisableNextLine.size());
  if (!ids.empty() && ids.front() != ' ' && ids.front() != '\t') return false;  // another word
  bool anyId = false;
  while (!ids.empty()) {
    const std::size_t start = ids.find_first_not_of(" \t,");
    if (start == std::string_view::npos) break;
    ids.remove_prefix(start);
    const std::size_t end = std::min(ids.find_first_of(" \t,"), ids.size());
    if (ids.substr(0, end) == rule) return true;
    anyId = true;
    ids.remove_prefix(end);
  }
  return !anyId;
}

int SeverityOf(std::string_view mark) { return mark == "■" ? 1 : 2; }

QJsonArray DiagnosticsOf(const std::vector<engine::Finding>& findings, std::string_view text,
                         PositionEncoding encoding) {
  QJsonArray diagnostics;
  if (findings.empty()) return diagnostics;
  const LineIndex lines(text);
  // Most files silence nothing; the others are looked at on the line above each finding.
  const bool silencing = text.find(kDisableNextLine) != std::string_view::npos;
  for (const engine::Finding& finding : findings) {
    const int engineLine = finding.line - 1;
    QJsonObject range;
    int line = 0;
    if (lines.engineLineIsOneLine(engineLine)) {
      // The finding's own columns hold; only the line number may differ.
      line = lines.lineOfEngineLine(engineLine);
      std::size_t start = finding.span.utf16Start;
      std::size_t end = finding.span.utf16End;
      if (encoding == PositionEncoding::Utf8) {
        start = finding.span.byteStart;
        end = finding.span.byteEnd;
      }
      range = RangeJson(line, start, end);
    } else {
      const TextPosition start = lines.positionOf(engineLine, finding.span.byteStart, encoding);
      line = start.line;
      range = RangeJson(start, lines.positionOf(engineLine, finding.span.byteEnd, encoding));
    }
    if (silencing && line >= 1) {
      // The line above and the finding's line, as a text of two lines.
      if (IsSuppressed(text.substr(lines.lineStart(line - 1)), 2, finding.rule)) continue;
    }
    QJsonObject diagnostic{{"range", range},
                           {"severity", SeverityOf(finding.mark)},
                           {"code", QString::fromUtf8(finding.rule)},
                           {"source", "orvane"},
                           {"message", QString::fromStdString(finding.message)}};
    if (!finding.hintReplacement.empty()) {
      diagnostic.insert("data", QJsonObject{{"replacement", QString::fromStdString(finding.hintReplacement)}});
    }
    diagnostics.append(diagnostic);
  }
  return diagnostics;
}

}  // namespace orvane::lsp
