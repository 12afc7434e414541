#include <string>
#include <system_error>

#include "engine/macro_definitions.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

bool isNavigationTagV9(std::string_view tagName) {
    return tagName == "jump" || tagName == "call" || tagName == "link" || tagName == "button" ||
           tagName == "clickable" || tagName == "sleepgame" || tagName == "dialog";
}

}  // namespace

std::string normalizeScenarioNameV9(std::string_view storage) {
    std::string name = ForwardSlashes(storage);
    std::size_t taken = 0;
    const std::string_view head = LeadingCharacters(name, 9, &taken);
    if (taken == 9 && lowerWideV5(head) == "scenario/") name.erase(0, head.size());
    return name;
}

std::string normalizeLabelV9(std::string_view target) {
    std::size_t start = 0;
    while (start < target.size() && (target[start] == '*' || target[start] == ' ' || target[start] == '\t')) ++start;
    std::size_t end = target.size();
    while (end > start && (target[end - 1] == ' ' || target[end - 1] == '\t' || target[end - 1] == '\r')) --end;
    std::string_view label = target.substr(start, end - start);
    const std::size_t bar = label.find('|');
    if (bar != std::string_view::npos) label = label.substr(0, bar);
    return lowerWideV5(label);
}

std::unordered_set<std::string> collectLabelsV9(const fs::path& file) {
    return ReadLabelsAndMacros(file).labels;
}

void CheckTransition(ScanContext& ctx, const ExtractedTag& tag) {
    if (!isNavigationTagV9(tag.name)) return;
    const std::string* storage = tag.attributes.find("storage");
    const std::string* target = tag.attributes.find("target");
    const std::string* role = tag.attributes.find("role");

    if (tag.name == "button" && role && !role->empty()) {
        ctx.logLine("[V11][SKIP] role付きbuttonはstorage/targetが無視されるため遷移検査を省略: " + tag.where());
        return;
    }
    if ((storage && looksDynamicValue(*storage)) || (target && looksDynamicValue(*target))) {
        ctx.logLine("[V11][SKIP] 動的な遷移先のため静的検査を保留: " + tag.where());
        return;
    }

    fs::path targetFile = *tag.filePath;
    if (storage && !storage->empty()) {
        const std::string scenarioName = normalizeScenarioNameV9(*storage);
        targetFile = ctx.scenarioDir / scenarioName;
        if (!ctx.paths.exists(targetFile)) {
            if (ctx.navigationKeys.insert("SCN|" + lowerWideV5(scenarioName)).second) {
                ctx.addIssue(*tag.fileName, tag.lineNumber,
                             std::string(tag.text) + "  [遷移先シナリオ不存在: " + scenarioName + "]", kMarkStaticAsset);
            }
        }
    }
    if (!target || target->empty() || !ctx.paths.exists(targetFile)) return;

    const std::string label = normalizeLabelV9(*target);
    if (label.empty()) return;
    const std::string fileKey = lowerWideV5(targetFile.string());
    auto entry = ctx.labelIndex.find(fileKey);
    if (entry == ctx.labelIndex.end()) entry = ctx.labelIndex.emplace(fileKey, collectLabelsV9(targetFile)).first;
    if (entry->second.count(label)) return;
    if (ctx.navigationKeys.insert("LBL|" + fileKey + "|" + label).second) {
        ctx.addIssue(*tag.fileName, tag.lineNumber,
                     std::string(tag.text) + "  [遷移先ラベル不存在: " + targetFile.filename().string() + " -> *" + label + "]",
                     kMarkStaticAsset);
    }
}

}  // namespace orvane::engine
