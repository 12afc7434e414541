/*
 * Turns a scan's findings into three formats: an indented JSON report with counts, a SARIF 2.1.0
 * log with rule metadata, and one workflow-command line per finding. All three map a rule's
 * severity to a level the same way and turn the 0-based UTF-16 span into 1-based columns. All
 * three also use the message written for authors. JSON and SARIF carry the stable issue id built
 * from kind, location and message.
 */
#include "cli/finding_formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "problems/problem_rows.h"
#include "tracking/issue_keys.h"

#ifndef ORVANE_VERSION
// A build that defines no version reports "0".
#define ORVANE_VERSION "0"
#endif

namespace orvane::cli {
namespace {

using engine::Finding;

constexpr const char* kToolName = "orvane-scan";
constexpr const char* kInformationUri = "https://orvane.example/docs";

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool IsError(const Finding& finding) { return engine::SeverityOf(finding.rule) == engine::Severity::Error; }

const char* LevelOf(engine::Severity severity) {
  switch (severity) {
    case engine::Severity::Error:
      return "error";
    case engine::Severity::Warning:
      return "warning";
    case engine::Severity::Hint:
      // Hint leaves the switch, and it and any unlisted value become "note".
      break;
  }
  return "note";
}

const char* LevelOf(const Finding& finding) { return LevelOf(engine::SeverityOf(finding.rule)); }

QString KindOf(const std::string& mark) {
  const QString text = Q(mark);
  // The kind is looked up from the mark's first character. An empty mark, or one the lookup gives
  // no kind for, falls back to the review kind.
  const QString* kind = text.isEmpty() ? nullptr : problems::ProblemKindOfMark(text.front());
  return kind ? *kind : problems::kKindReview;
}

std::string Dump(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

QJsonObject Counts(const FindingsRun& run) {
  int errors = 0;
  int hints = 0;
  int advisory = 0;
  QJsonObject byRule;
  // Every known rule starts at zero, so byRule lists all rules even without findings. A finding
  // whose rule is not in the list still gets its own entry, because value() of a missing key reads
  // as 0.
  for (const engine::RuleInfo& rule : engine::AllRules()) byRule.insert(rule.id, 0);
  for (const Finding& f : *run.findings) {
    errors += IsError(f) ? 1 : 0;
    hints += engine::SeverityOf(f.rule) == engine::Severity::Hint ? 1 : 0;
    advisory += engine::IsAdvisory(f.rule) ? 1 : 0;
    byRule.insert(f.rule, byRule.value(f.rule).toInt() + 1);
  }
  // Warning is derived rather than counted: 10 findings with 3 errors and 2 hints give 5. Advisory
  // is counted separately and overlaps the levels.
  const auto total = static_cast<int>(run.findings->size());
  return QJsonObject{{"total", total},
                     {"error", errors},
                     {"warning", total - errors - hints},
                     {"hint", hints},
                     {"advisory", advisory},
                     {"byRule", byRule},
                     {"report", QJsonObject{{"■", run.reportCounts.unknownTags},
                                            {"□", run.reportCounts.missingAudio},
                                            {"◆", run.reportCounts.staticAssets}}}};
}

}  // namespace

std::string StableIssueIdOf(const Finding& finding) {
  const QString location =
      Q(finding.file) + QStringLiteral(" (行 ") + QString::number(finding.line) + QStringLiteral(")");
  return tracking::StableIssueId(tracking::WorkflowIssueKey(KindOf(finding.mark), location, Q(finding.message)))
      .toStdString();
}

std::string FindingsJson(const FindingsRun& run) {
  QJsonArray findings;
  for (const Finding& f : *run.findings) {
    QJsonObject item{{"file", Q(f.relativePath)},
                     {"line", f.line},
                     {"column", static_cast<int>(f.span.utf16Start) + 1},
                     {"endColumn", static_cast<int>(f.span.utf16End) + 1},
                     {"mark", Q(f.mark)},
                     {"level", LevelOf(f)},
                     {"advisory", engine::IsAdvisory(f.rule)},
                     {"rule", f.rule},
                     {"message", Q(engine::AuthorMessageOf(f))},
                     {"issueId", Q(StableIssueIdOf(f))}};
    // The fix object appears only with a hint path, and its replacement member only when that text
    // is non-empty.
    if (!f.hintPath.empty()) {
      QJsonObject fix{{"value", Q(f.hintValue)}, {"candidate", Q(f.hintPath)}, {"reason", Q(f.hintReason)}};
      if (!f.hintReplacement.empty()) fix.insert("replacement", Q(f.hintReplacement));
      item.insert("fix", fix);
    }
    findings.append(item);
  }
  return Dump(QJsonObject{{"tool", kToolName},
                          {"version", ORVANE_VERSION},
                          {"root", Q(run.root)},
                          {"report", Q(run.reportPath)},
                          {"completed", run.completed},
                          {"counts", Counts(run)},
                          {"findings", findings}});
}

std::string FindingsSarif(const FindingsRun& run) {
  QJsonArray rules;
  for (const engine::RuleInfo& rule : engine::AllRules()) {
    // An empty mark leaves the title alone; otherwise the mark and the title are joined by a
    // blank.
    const QString title = *rule.mark ? Q(rule.mark) + QStringLiteral(" ") + Q(rule.title) : Q(rule.title);
    rules.append(QJsonObject{
        {"id", rule.id},
        {"name", rule.id},
        {"shortDescription", QJsonObject{{"text", title}}},
        {"fullDescription", QJsonObject{{"text", Q(rule.description)}}},
        {"help", QJsonObject{{"text", Q(rule.help)}}},
        {"defaultConfiguration", QJsonObject{{"level", LevelOf(rule.severity)}}},
    });
  }
  QJsonArray results;
  for (const Finding& f : *run.findings) {
    // A relative URI: blanks and non-ASCII letters percent-encoded, "/" kept.
    const QJsonObject artifact{
        {"uri", QString::fromLatin1(QUrl::toPercentEncoding(Q(run.pathPrefix + f.relativePath), "/"))},
        {"uriBaseId", "%SRCROOT%"}};
    QJsonObject result{
        {"ruleId", f.rule},
        {"level", LevelOf(f)},
        {"message", QJsonObject{{"text", Q(engine::AuthorMessageOf(f))}}},
        {"locations",
         QJsonArray{QJsonObject{
             {"physicalLocation",
              QJsonObject{{"artifactLocation", artifact},
                          {"region", QJsonObject{{"startLine", f.line},
                                                 {"startColumn", static_cast<int>(f.span.utf16Start) + 1},
                                                 {"endColumn", static_cast<int>(f.span.utf16End) + 1}}}}}}}},
        {"partialFingerprints", QJsonObject{{"orvaneIssueId/v1", Q(StableIssueIdOf(f))}}},
    };
    // A fix is emitted only when ReplacementSpan yields a span, and its columns come from that
    // span, not from the finding's.
    if (const auto span = engine::ReplacementSpan(f)) {
      const QJsonObject replacement{
          {"deletedRegion", QJsonObject{{"startLine", f.line},
                                        {"startColumn", static_cast<int>(span->utf16Start) + 1},
                                        {"endColumn", static_cast<int>(span->utf16End) + 1}}},
          {"insertedContent", QJsonObject{{"text", Q(f.hintReplacement)}}}};
      result.insert(
          "fixes",
          QJsonArray{QJsonObject{
              {"description", QJsonObject{{"text", QStringLiteral("修正候補: ") + Q(f.hintPath) + QStringLiteral(" (") +
                                                       Q(f.hintReason) + QStringLiteral(")")}}},
              {"artifactChanges",
               QJsonArray{QJsonObject{{"artifactLocation", artifact}, {"replacements", QJsonArray{replacement}}}}},
          }});
    }
    results.append(result);
  }
  const QJsonObject driver{
      {"name", kToolName}, {"version", ORVANE_VERSION}, {"informationUri", kInformationUri}, {"rules", rules}};
  // Without a prefix the paths start at the scanned folder itself.
  const std::string sourceRoot = run.pathPrefix.empty() && run.sourceRoot.empty() ? run.root : run.sourceRoot;
  QJsonObject sarifRun{
      {"tool", QJsonObject{{"driver", driver}}},
      {"columnKind", "utf16CodeUnits"},
      {"invocations", QJsonArray{QJsonObject{{"executionSuccessful", run.completed}}}},
      {"results", results},
  };
  if (!sourceRoot.empty()) {
    QString rootUri = QUrl::fromLocalFile(Q(sourceRoot)).toString(QUrl::FullyEncoded);
    if (!rootUri.endsWith('/')) rootUri += '/';
    sarifRun.insert("originalUriBaseIds", QJsonObject{{"%SRCROOT%", QJsonObject{{"uri", rootUri}}}});
  }
  return Dump(QJsonObject{{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                          {"version", "2.1.0"},
                          {"runs", QJsonArray{sarifRun}}});
}

namespace {

// Workflow commands: the message escapes "%", CR and LF; property values also ":" and ",".
std::string EscapeData(std::string_view text, bool property) {
  std::string out;
  out.reserve(text.size());
  // Works byte by byte: only ASCII bytes are matched, so UTF-8 passes through unchanged, while the
  // property "a,b:c" becomes a%2Cb%3Ac.
  for (const char c : text) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      case ':':
        out += property ? "%3A" : ":";
        break;
      case ',':
        out += property ? "%2C" : ",";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string FindingsAnnotations(const FindingsRun& run) {
  std::string out;
  for (const Finding& f : *run.findings) {
    // Errors give error and hints give notice; every other severity gives warning.
    out += IsError(f) ? "::error " : engine::SeverityOf(f.rule) == engine::Severity::Hint ? "::notice " : "::warning ";
    // The columns are 1-based like the other formats, and the rule id serves as the title. The
    // message escapes only %, CR and LF, so its colons and commas stay readable.
    out += "file=" + EscapeData(run.pathPrefix + f.relativePath, true) + ",line=" + std::to_string(f.line) +
           ",col=" + std::to_string(f.span.utf16Start + 1) + ",endColumn=" + std::to_string(f.span.utf16End + 1) +
           ",title=" + EscapeData(f.rule, true) + "::" + EscapeData(engine::AuthorMessageOf(f), false) + "\n";
  }
  return out;
}

}  // namespace orvane::cli
