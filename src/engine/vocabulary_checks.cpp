#include <string>

#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/vocabulary.h"

namespace orvane::engine {

void CheckRequiredParams(ScanContext& ctx, const ExtractedTag& tag) {
    for (std::string_view param : RequiredParams(tag.name)) {
        const auto it = tag.attributes.find(std::string(param));
        if (it != tag.attributes.end() && !it->second.empty()) continue;
        ctx.addIssue(*tag.fileName, tag.lineNumber, tag.text + "  [必須属性不足]", kMarkStaticAsset);
        ctx.logLine("[V4][REVIEW] 必須属性不足: " + tag.where() + " tag=" + tag.name + " param=" + std::string(param));
    }
}

void CheckVocabulary(ScanContext& ctx, const ExtractedTag& tag, const std::unordered_set<std::string>& fileMacros) {
    if (isArrayAccess(tag.workingLine, tag.position, tag.position + tag.length - 1, tag.name) ||
        looksLikeJsBracketExpressionV6(tag.inner)) {
        ctx.logLine("[V6][SKIP] JS bracket expression: " + tag.where() + " (" + tag.text + ")");
        return;
    }
    const std::string location = *tag.fileName + " (行 " + std::to_string(tag.lineNumber) + "): " + tag.text;
    if (IsBuiltInTag(tag.name) || fileMacros.count(tag.name)) {
        ctx.report.line(location);
        ctx.report.flush();
        return;
    }
    ctx.report.line(kMarkUnknownTag + location);
    ctx.report.flush();
    ctx.logLine("[DEBUG] 不正タグ検出: " + tag.where() + " (" + tag.text + ")");
    ctx.addIssue(*tag.fileName, tag.lineNumber, tag.text, kMarkUnknownTag);
    ctx.logLine("[DEBUG] 問題タグ収集 (■): " + tag.where() + " (" + tag.text + ")");
}

}  // namespace orvane::engine
