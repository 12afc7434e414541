/*
 * Writes the report sections that follow the main pass, all from ScanContext: the counters, the
 * ledger blocks built while tags were read, a tab-separated asset index, the issue list grouped by
 * mark, and the fix hints. AppendLedgerRow is called during the scan to build ledger text in
 * memory; WriteReferenceLedger later writes that text whole. createTimestampedFilename supplies
 * the stamped report name.
 */
#include "engine/report_sections.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

// actionable_raw is the number of entries in ctx.issues, with no further filtering.
void WriteMetrics(ScanContext& ctx) {
  TextSink& r = ctx.report;
  r.line("");
  r.line("=== V22解析メトリクス ===");
  r.line("scenario_files=" + std::to_string(ctx.scenario_files));
  r.line("scenario_index=" + std::to_string(ctx.labelIndex.size()));
  r.line("tags_scanned=" + std::to_string(ctx.tags_scanned));
  r.line("dynamic_skipped=" + std::to_string(ctx.dynamic_skipped));
  r.line("actionable_raw=" + std::to_string(ctx.issues.size()));
  r.line("=== V22解析メトリクス終了 ===");
}

// The blocks go through write, not line, because each row already ends in '\n' from
// AppendLedgerRow. The refs count comes from ctx.ledgerRowCount, which is kept separately from the
// blocks.
void WriteReferenceLedger(ScanContext& ctx) {
  TextSink& r = ctx.report;
  r.line("");
  r.line("=== V26_REFERENCE_LEDGER_BEGIN ===");
  for (const std::string& block : ctx.ledgerBlocks) r.write(block);
  r.line("=== V26_REFERENCE_LEDGER_END ===");
  r.line("[V26][REFERENCE_LEDGER] refs=" + std::to_string(ctx.ledgerRowCount));
}

// Each row has the mark, file, line and message separated by tabs. The message passes through
// BlankControlSeparators so that a tab or line break inside it cannot shift the columns.
// Unknown-tag issues are left out.
void WriteAssetIndex(ScanContext& ctx) {
  TextSink& r = ctx.report;
  r.line("");
  r.line("=== V22_ASSET_INDEX_BEGIN ===");
  for (const Issue& issue : ctx.issues) {
    if (issue.mark == kMarkUnknownTag) continue;
    r.line(issue.mark + "\t" + issue.file + "\t" + std::to_string(issue.line) + "\t" +
           BlankControlSeparators(issue.message));
  }
  r.line("=== V22_ASSET_INDEX_END ===");
}

void WriteIssueGroup(ScanContext& ctx, const char* title, const char* mark) {
  ctx.report.line("");
  ctx.report.line(title);
  for (const Issue& issue : ctx.issues) {
    if (issue.mark != mark) continue;
    const std::string where = issue.file + " 行 " + std::to_string(issue.line);
    ctx.report.line(issue.mark + issue.file + " (行 " + std::to_string(issue.line) + "): " + issue.message);
    ctx.logLine(std::string("[DEBUG] 問題タグ出力 (") + mark + "): " + where + " (" + issue.message + ")");
  }
}

// An empty list writes one line and returns. Otherwise the three groups follow in a fixed order,
// and an issue with any other mark appears in none of them.
void WriteIssueList(ScanContext& ctx) {
  ctx.report.line("");
  ctx.report.line("=== 要対応項目（重複集約済み） ===");
  if (ctx.issues.empty()) {
    ctx.report.line("問題のあるタグは見つかりませんでした。");
    ctx.logLine("[DEBUG] 問題タグなし");
    return;
  }
  ctx.logLine("[DEBUG] 問題タグ一覧の出力開始: " + std::to_string(ctx.issues.size()) + " 件");
  WriteIssueGroup(ctx, "[不正タグ (■)]", kMarkUnknownTag);
  WriteIssueGroup(ctx, "[効果音/BGMファイル不存在 (□)]", kMarkMissingAudio);
  WriteIssueGroup(ctx, "[不足画像・遷移先・必須属性 (◆)]", kMarkStaticAsset);
}

}  // namespace

void AppendLedgerRow(std::string& rows, const AssetReference& ref) {
  AppendLedgerRow(rows, LedgerRowView{ref.kind, ref.resource, ref.file, ref.line, ref.dynamic, ref.tag, ref.resolved});
}

void AppendLedgerRow(std::string& rows, const LedgerRowView& row) {
  // Hundreds of thousands of rows in a voiced game: appended field by field.
  const auto field = [&rows](std::string_view text) {
    bool plain = true;
    for (const char c : text) {
      // TAB, LF and CR are all below 14: one comparison for nearly every character.
      if (static_cast<unsigned char>(c) < 14 && (c == '\t' || c == '\r' || c == '\n')) {
        plain = false;
        break;
      }
    }
    // A field without separators is appended directly, with no temporary string.
    if (plain) {
      rows.append(text);
    } else {
      rows.append(BlankControlSeparators(text));
    }
  };
  using namespace std::string_view_literals;
  char number[16];
  rows.append(row.kind).push_back('\t');
  field(row.resource);
  rows.push_back('\t');
  rows.append(row.file).push_back('\t');
  // The length is the end pointer that to_chars returns minus the buffer start; any int, with its
  // sign, needs at most 11 characters.
  rows.append(number, static_cast<std::size_t>(std::to_chars(number, number + sizeof number, row.line).ptr - number));
  rows.append(row.dynamic ? "\tDYNAMIC\t"sv : "\tSTATIC\t"sv).append(row.tag).push_back('\t');
  field(row.resolved);
  rows.push_back('\n');
}

void WriteSummarySections(ScanContext& ctx) {
  WriteMetrics(ctx);
  WriteReferenceLedger(ctx);
  WriteAssetIndex(ctx);
  WriteIssueList(ctx);
}

// Makes two passes, missing-audio hints first and then static-asset hints, and skips every issue
// without a hintPath.
void WriteFixHints(ScanContext& ctx) {
  TextSink& r = ctx.report;
  r.line("");
  r.line("=== 修正候補 ===");
  for (const char* mark : {kMarkMissingAudio, kMarkStaticAsset}) {
    for (const Issue& issue : ctx.issues) {
      if (issue.mark != mark || issue.hintPath.empty()) continue;
      r.line(issue.file + " (行 " + std::to_string(issue.line) + ")\t" + BlankControlSeparators(issue.hintValue) +
             "\t" + BlankControlSeparators(issue.hintPath) + "\t" + issue.hintReason);
    }
  }
}

// localtime_s and localtime_r fill the caller's std::tm. The stamp is always 15 characters,
// yyyyMMdd_HHmmss, well within the 32-byte buffer.
std::string createTimestampedFilename(const std::string& base) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min, local.tm_sec);
  return base + "_" + stamp + ".txt";
}

}  // namespace orvane::engine
