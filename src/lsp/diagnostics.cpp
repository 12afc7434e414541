#include "lsp/diagnostics.h"

#include <QJsonObject>
#include <QString>

#include "engine/suppression.h"

namespace orvane::lsp {

bool IsSuppressed(std::string_view text, int line, std::string_view rule) {
  if (line < 2) return false;
  return engine::SilencesNextLine(LineOf(text, line - 2), rule);
}

int SeverityOf(std::string_view rule) {
  switch (engine::SeverityOf(rule)) {
    case engine::Severity::Error:
      return 1;
    case engine::Severity::Warning:
      return 2;
    case engine::Severity::Hint:
      break;
  }
  return 4;
}

QJsonArray DiagnosticsOf(const std::vector<engine::Finding>& findings, std::string_view text,
                         PositionEncoding encoding) {
  QJsonArray diagnostics;
  // Most files silence nothing; the others are looked at line by line from their starts.
  const bool silencing = text.find(kDisableNextLine) != std::string_view::npos;
  std::vector<std::size_t> lineStarts;
  if (silencing) {
    lineStarts.push_back(0);
    for (std::size_t at = 0; at < text.size(); ++at) {
      const bool end = text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'));
      if (end) lineStarts.push_back(at + 1);
    }
  }
  for (const engine::Finding& finding : findings) {
    if (silencing && finding.line >= 2 && static_cast<std::size_t>(finding.line - 2) < lineStarts.size()) {
      // The line above and the finding's line, as a text of two lines.
      const std::string_view from = text.substr(lineStarts[finding.line - 2]);
      if (IsSuppressed(from, 2, finding.rule)) continue;
    }
    const int line = finding.line - 1;
    std::size_t start = finding.span.utf16Start;
    std::size_t end = finding.span.utf16End;
    if (encoding == PositionEncoding::Utf8) {
      start = finding.span.byteStart;
      end = finding.span.byteEnd;
    }
    QJsonObject diagnostic{{"range", RangeJson(line, start, end)},
                           {"severity", SeverityOf(finding.rule)},
                           {"code", QString::fromUtf8(finding.rule)},
                           {"source", "orvane"},
                           {"message", QString::fromStdString(engine::AuthorMessageOf(finding))}};
    if (!finding.hintReplacement.empty()) {
      diagnostic.insert("data", QJsonObject{{"replacement", QString::fromStdString(finding.hintReplacement)}});
    }
    diagnostics.append(diagnostic);
  }
  return diagnostics;
}

}  // namespace orvane::lsp
