#pragma once
// The engine's findings as LSP diagnostics, with the lines an author silenced left out.
#include <QJsonArray>
#include <string_view>
#include <vector>

#include "engine/features/editor_features.h"
#include "lsp/text_positions.h"

namespace orvane::lsp {

using engine::kDisableNextLine;

// Whether the finding on `line` (1-based) with `rule` is silenced by the line above it in `text`.
bool IsSuppressed(std::string_view text, int line, std::string_view rule);

// The protocol's severity of a rule: 1 error, 2 warning, 4 hint.
int SeverityOf(std::string_view rule);

// One diagnostic per finding that is not silenced; `text` is the file's text the findings were
// made from (their spans are on its lines).
QJsonArray DiagnosticsOf(const std::vector<engine::Finding>& findings, std::string_view text,
                         PositionEncoding encoding);

}  // namespace orvane::lsp
