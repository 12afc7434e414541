/*
 * Records each problem occurrence as a Finding, next to the report's own Issue list. NoteFinding
 * turns a tag's position into byte offsets on its line and passes them to NoteFindingOnLine. That
 * function appends a Finding and pushes the index of its issue onto ctx.findingIssues, so the two
 * lists stay in step. RecordIssue and RecordIssueOnLine note the finding before adding the issue.
 * AttachFindingHints runs once hints have been attached to the issues, and copies each issue's
 * hint onto its findings.
 */
#include "engine/scan_context.h"

namespace orvane::engine {

const char* MarkOf(const char* rule) {
  const RuleInfo* info = FindRule(rule);
  return info ? info->mark : "";
}

void NoteFindingOnLine(ScanContext& ctx, const FindingPlace& place, std::size_t start, std::size_t end,
                       const char* rule, std::string_view message, std::string_view authorMessage, std::size_t issue) {
  // With no findings list, nothing is kept. With advisoryFindingsOnly set, only rules flagged
  // advisory are kept.
  if (!ctx.findings || (ctx.advisoryFindingsOnly && !IsAdvisory(rule))) return;
  Finding& finding = ctx.findings->emplace_back();
  finding.file = *place.file;
  finding.relativePath = *place.relativePath;
  finding.line = place.lineNumber;
  finding.span = SpanOnLine(place.line, start, end);
  finding.source.assign(place.line.substr(finding.span.byteStart, finding.span.byteEnd - finding.span.byteStart));
  finding.mark = MarkOf(rule);
  finding.rule = rule;
  finding.message.assign(message);
  finding.authorMessage.assign(authorMessage);
  // Entry i names the issue that finding i belongs to. A repeated missing file points back at the
  // first occurrence's issue.
  ctx.findingIssues.push_back(issue);
}

void NoteFinding(ScanContext& ctx, const ExtractedTag& tag, const char* rule, std::string_view message,
                 std::string_view authorMessage, std::size_t issue) {
  if (!ctx.findings) return;
  // The tag's first and last bytes as they stand on the author's line.
  const std::size_t start = tag.lineMap->lineOffset(tag.position);
  // The end is exclusive: the line offset of the tag's last byte, plus one. For example, position
  // 10 and length 5 end at the offset of byte 14 plus one. A zero-length tag gives an empty span
  // at its start.
  const std::size_t end = tag.length == 0 ? start : tag.lineMap->lineOffset(tag.position + tag.length - 1) + 1;
  NoteFindingOnLine(ctx, {tag.fileName, tag.relativePath, tag.lineNumber, tag.line}, start, end, rule, message,
                    authorMessage, issue);
}

void RecordIssue(ScanContext& ctx, const ExtractedTag& tag, const char* rule, std::string message,
                 std::string_view authorMessage) {
  // The finding goes first because ctx.issues.size() is the index the next addIssue will give the
  // issue.
  NoteFinding(ctx, tag, rule, message, authorMessage, ctx.issues.size());
  ctx.addIssue(*tag.fileName, tag.lineNumber, std::move(message), MarkOf(rule));
}

void RecordIssueOnLine(ScanContext& ctx, const FindingPlace& place, std::size_t start, std::size_t end,
                       const char* rule, std::string message, std::string_view authorMessage) {
  NoteFindingOnLine(ctx, place, start, end, rule, message, authorMessage, ctx.issues.size());
  ctx.addIssue(*place.file, place.lineNumber, std::move(message), MarkOf(rule));
}

void AttachFindingHints(ScanContext& ctx) {
  if (!ctx.findings) return;
  for (std::size_t i = 0; i < ctx.findingIssues.size(); ++i) {
    const std::size_t issue = ctx.findingIssues[i];
    // An index with no issue behind it is skipped, and the finding keeps empty hint fields.
    if (issue >= ctx.issues.size()) continue;
    Finding& finding = (*ctx.findings)[i];
    finding.hintValue = ctx.issues[issue].hintValue;
    finding.hintPath = ctx.issues[issue].hintPath;
    finding.hintReason = ctx.issues[issue].hintReason;
    finding.hintReplacement = ctx.issues[issue].hintReplacement;
  }
}

}  // namespace orvane::engine
