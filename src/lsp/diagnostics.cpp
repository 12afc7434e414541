/*
 * Turns the engine's findings for one file into LSP diagnostics. DiagnosticsOf indexes the lines
 * once and maps each finding's engine line and byte span into a protocol range in the client's
 * encoding. It drops findings that a disable comment on the line above silences, checking each
 * through IsSuppressed on a two-line cut of the text.
 */
#include "lsp/diagnostics.h"

#include <QJsonObject>
#include <QString>

#include "engine/features/editor_features.h"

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
      // With UTF-8 positions a character is a byte, so the byte offsets are sent as they are.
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
