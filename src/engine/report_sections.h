#pragma once
// The report sections written after the main pass.
#include "engine/scan_context.h"

namespace orvane::engine {

// One row of the reference ledger, appended to `rows` as the report will show it.
void AppendLedgerRow(std::string& rows, const AssetReference& ref);

// The same row from views of its fields, for rows recorded while a tag is read.
struct LedgerRowView {
  std::string_view kind;
  std::string_view resource;
  std::string_view file;
  int line = 0;
  bool dynamic = false;
  std::string_view tag;
  std::string_view resolved;
};
void AppendLedgerRow(std::string& rows, const LedgerRowView& row);

// Metrics, reference ledger, asset index and the de-duplicated issue list.
void WriteSummarySections(ScanContext& ctx);
// The closing "=== 修正候補 ===" section: one line per missing file with a likely candidate.
void WriteFixHints(ScanContext& ctx);

// Sound-effect and BGM file lists with the unreferenced files and, when asked, their removal.
void WriteAudioSections(ScanContext& ctx);

// base + "_" + yyyyMMdd + "_" + HHmmss + ".txt" in local time.
std::string createTimestampedFilename(const std::string& base);

}  // namespace orvane::engine
