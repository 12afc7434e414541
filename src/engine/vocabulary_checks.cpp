#include <string>

#include "engine/attribute_names.h"
#include "engine/tag_catalogue.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/vocabulary.h"

namespace orvane::engine {
namespace {

// Two neighbouring letters swapped ("jmup" for "jump"), the commonest slip of the fingers.
bool SwappedNeighbours(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] && a.substr(i + 2) == b.substr(i + 2);
}

bool Similar(std::string_view a, std::string_view b) { return OneEditApart(a, b) || SwappedNeighbours(a, b); }

// A tag of the engine, a plugin or the project one slip away from `name`: the engine's tags
// first, in the table's order, then the project's names in name order.
std::string SimilarTagName(const ScanContext& ctx, std::string_view name) {
  if (name.empty()) return {};
  for (const TagInfo& info : AllTagInfos()) {
    if ((info.engine || info.vocabulary) && Similar(name, info.name)) return std::string(info.name);
  }
  std::string best;
  for (const std::string& own : ctx.userMacros) {
    if (Similar(name, own) && (best.empty() || own < best)) best = own;
  }
  return best;
}

}  // namespace

void CheckRequiredParams(ScanContext& ctx, const ExtractedTag& tag) {
  // A bare "*" copies the macro call's attributes in at run time; they cannot be seen here.
  if (tag.passThrough) return;
  for (std::string_view param : RequiredParams(tag.name)) {
    const std::string* value = tag.attributes.find(param);
    if (value && !value->empty()) continue;
    RecordIssue(ctx, tag, rules::kMissingAttribute, std::string(tag.text) + "  [必須属性不足]",
                "必須属性 " + std::string(param) + " がありません");
    ctx.logLine("[V4][REVIEW] 必須属性不足: " + tag.where() + " tag=" + tag.name + " param=" + std::string(param));
  }
}

void CheckUnclosedQuote(ScanContext& ctx, const ExtractedTag& tag) {
  if (!tag.unclosedQuote) return;
  RecordIssue(ctx, tag, rules::kUnclosedQuote, std::string(tag.text) + "  [引用符が閉じられていません]",
              "引用符が閉じられていません: ゲームは行末の ] を捨て、値を行末まで読みます");
  ctx.logLine("[WARNING] 引用符が閉じられていません: ", tag.where(), " (", tag.text, ")");
}

void CheckVocabulary(ScanContext& ctx, const ExtractedTag& tag, bool javaScript, bool recognised) {
  // A tag the game reads is a tag wherever it stands on the line; only bracket texts that are
  // plainly JavaScript (an index, a quoted literal) are left aside.
  if (javaScript) {
    ctx.logLine("[V6][SKIP] JS bracket expression: ", tag.where(), " (", tag.text, ")");
    return;
  }
  // The busiest line of the report: written in pieces, the line's part made once per line.
  if (!recognised) ctx.report.write(kMarkUnknownTag);
  ctx.report.write(tag.reportPrefix);
  ctx.report.line(tag.text);
  if (recognised) return;
  ctx.logLine("[DEBUG] 不正タグ検出: ", tag.where(), " (", tag.text, ")");
  std::string author;
  if (ctx.findings) {
    author = "未定義のタグ: " + tag.name;
    if (const std::string suggestion = SimilarTagName(ctx, tag.name); !suggestion.empty())
      author += "（もしかして " + suggestion + "）";
  }
  RecordIssue(ctx, tag, rules::kUnknownTag, std::string(tag.text), author);
  ctx.logLine("[DEBUG] 問題タグ収集 (■): ", tag.where(), " (", tag.text, ")");
}

void CheckUnknownAttributes(ScanContext& ctx, const ExtractedTag& tag, const TagInfo& info) {
  if (!ctx.findings || !info.engine || info.attributeSet != AttributeSet::Closed) return;
  const std::size_t innerAt = static_cast<std::size_t>(tag.inner.data() - tag.workingLine.data());
  ForEachWrittenAttribute(tag.inner, [&](const WrittenAttribute& written) {
    if (TakesAttribute(info, written.name)) return;
    // A project script may register a tag of the engine's name, with attributes of its own.
    if (ctx.userMacros.count(tag.name) != 0) return;
    std::string suggestion;
    for (const TagAttribute* known : AttributesTakenBy(info)) {
      if (OneEditApart(written.name, known->name)) {
        suggestion = known->name;
        break;
      }
    }
    std::string message = "[" + tag.name + "] が受け取らない属性: " + std::string(written.name);
    if (!suggestion.empty()) message += "（もしかして " + suggestion + "）";
    const std::size_t from = innerAt + written.offset;
    const std::size_t start = tag.lineMap->lineOffset(from);
    const std::size_t end = tag.lineMap->lineOffset(from + written.name.size() - 1) + 1;
    NoteFindingOnLine(ctx, {tag.fileName, tag.relativePath, tag.lineNumber, tag.line}, start, end,
                      rules::kUnknownAttribute, message, message, kNoIssue);
    if (!suggestion.empty()) {
      Finding& finding = ctx.findings->back();
      finding.hintValue = std::string(written.name);
      finding.hintPath = suggestion;
      finding.hintReason = "属性名の綴り違い";
      finding.hintReplacement = suggestion;
    }
  });
}

}  // namespace orvane::engine
