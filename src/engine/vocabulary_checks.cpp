#include <charconv>
#include <string>

#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/vocabulary.h"

namespace orvane::engine {

void CheckRequiredParams(ScanContext& ctx, const ExtractedTag& tag) {
    for (std::string_view param : RequiredParams(tag.name)) {
        const std::string* value = tag.attributes.find(param);
        if (value && !value->empty()) continue;
        ctx.addIssue(*tag.fileName, tag.lineNumber, std::string(tag.text) + "  [必須属性不足]", kMarkStaticAsset);
        ctx.logLine("[V4][REVIEW] 必須属性不足: " + tag.where() + " tag=" + tag.name + " param=" + std::string(param));
    }
}

void CheckVocabulary(ScanContext& ctx, const ExtractedTag& tag, bool recognised) {
    if (isArrayAccess(tag.workingLine, tag.position, tag.position + tag.length - 1, tag.name) ||
        looksLikeJsBracketExpressionV6(tag.inner)) {
        ctx.logLine("[V6][SKIP] JS bracket expression: ", tag.where(), " (", tag.text, ")");
        return;
    }
    // The busiest line of the report: written in pieces, without building a string.
    char number[16];
    const auto digits = std::to_chars(number, number + sizeof number, tag.lineNumber).ptr - number;
    if (!recognised) ctx.report.write(kMarkUnknownTag);
    ctx.report.write(*tag.fileName);
    ctx.report.write(" (行 ");
    ctx.report.write(std::string_view(number, static_cast<std::size_t>(digits)));
    ctx.report.write("): ");
    ctx.report.line(tag.text);
    if (recognised) return;
    ctx.logLine("[DEBUG] 不正タグ検出: ", tag.where(), " (", tag.text, ")");
    ctx.addIssue(*tag.fileName, tag.lineNumber, std::string(tag.text), kMarkUnknownTag);
    ctx.logLine("[DEBUG] 問題タグ収集 (■): ", tag.where(), " (", tag.text, ")");
}

}  // namespace orvane::engine
