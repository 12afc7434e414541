#pragma once
// Everything one run of the scanner holds: its folders, its four outputs and what it collects.
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/engine_folder.h"
#include "engine/file_references.h"
#include "engine/findings.h"
#include "engine/fix_hints.h"
#include "engine/folder_listings.h"
#include "engine/line_pipeline.h"
#include "engine/resource_lookup.h"
#include "engine/scan_records.h"
#include "engine/scenario_completeness.h"
#include "engine/scenario_facts.h"
#include "engine/scenario_parse.h"
#include "engine/scenario_reader.h"
#include "engine/tag_patterns.h"
#include "engine/text_sink.h"
#include "engine/transition_targets.h"

namespace orvane::engine {

// Where the progress lines go; a null stream silences that channel.
struct ScanConsole {
  std::ostream* out = nullptr;
  std::ostream* err = nullptr;
};

struct ScanContext {
  std::string rootText;  // the project root exactly as the caller gave it
  std::filesystem::path root;
  std::filesystem::path scenarioDir;
  std::filesystem::path soundDir;
  std::filesystem::path bgmDir;
  EngineFolder engine;  // the engine's folder beside the data folder, and its address test
  bool deleteUnusedFiles = false;
  bool scanAllFiles = false;
  bool parallelReading = false;  // files may be read on other threads than the checks

  TextSink log;
  TextSink report;
  ScanConsole console;

  std::vector<Issue> issues;
  // Every occurrence of every problem, when the caller asked for them (null otherwise), with
  // the issue that the report shows for it.
  std::vector<Finding>* findings = nullptr;
  bool advisoryFindingsOnly = false;  // findings of the report's own rules are not kept
  std::vector<std::size_t> findingIssues;
  // When set, the main pass adds what each tag tells about its file (an editor model's need).
  ScenarioFacts* facts = nullptr;
  // Passes that read every main-pass file beside the checks (ScanOptions::observers).
  std::vector<ScenarioObserver*> observers;
  // The reference ledger's rows, formatted when recorded, in blocks of about a megabyte: a
  // voiced game records tens of megabytes, which one growing string would copy again and again.
  std::vector<std::string> ledgerBlocks;
  std::size_t ledgerRowCount = 0;
  std::string& ledgerBlock() {
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    if (ledgerBlocks.empty() || ledgerBlocks.back().size() >= kBlock)
      ledgerBlocks.emplace_back().reserve(kBlock + 4096);
    return ledgerBlocks.back();
  }
  std::map<std::string, std::unordered_set<std::string>> labelIndex;
  std::unordered_set<std::string> userMacros;
  std::vector<std::string> fileList;                   // scenario file names, as listed
  std::vector<std::filesystem::path> filePaths;        // the same files, full paths
  std::vector<std::filesystem::path> extraMacroFiles;  // other .ks below others
  std::optional<UnreadScenario> listingGap;            // a scenario folder or file that was not listed

  // What the label index read of each scenario file for the macro pre-pass, so the files
  // are read once for both.
  struct MacroRead {
    bool opened = false;
    bool byteOrderMark = false;
    std::vector<std::string> macros;  // first definition per line, lower-cased
  };
  std::unordered_map<std::string, MacroRead> macroReads;
  std::unordered_set<std::string> macroReadFiles;  // listed files the pre-pass could read

  // One buffer lent to every scenario file read of the run, so reading allocates once.
  std::string readBuffer;
  // A file read by the checks' own thread, its storage kept from file to file.
  ParsedScenario readHere;
  std::vector<ParsedTag> moreTags;  // the batches of a line's tags that its parse left for the checks

  // Text of main-pass files kept from the label-index read, within a memory budget, so
  // that most files are read from disk and validated once.
  using KeptText = KeptScenarioText;
  std::unordered_map<std::string, KeptText> keptTexts;
  std::size_t keptBudget = std::size_t{64} << 20;

  std::vector<std::string> seFiles;
  std::vector<std::string> bgmFiles;
  AudioFileIndex seIndex;
  AudioFileIndex bgmIndex;
  // The report names each missing file or target once: key -> the issue that names it.
  using IssueKeys = std::unordered_map<std::string, std::size_t>;
  IssueKeys missingSeKeys;
  IssueKeys missingBgmKeys;
  IssueKeys missingImageKeys;
  IssueKeys missingDirectAssetKeys;
  IssueKeys navigationKeys;
  FolderListings folders;                               // every folder below the root the run looked into, read once
  std::unordered_map<std::string, bool> unlistedFiles;  // path below the root -> the file system found a file
  std::unordered_map<std::string, bool> gameFiles;      // path below the game's folder -> a file is there
  FileReferenceList fileRefs;                           // the current tag's
  FixHintFinder hints{&folders};
  ExistenceCache paths;

  // Where a jump, call or link leads: keyed by "S" + storage value, or "F" + the tag's own
  // file when it names none.
  struct NavigationTarget {
    std::string scenarioName;  // the storage value as a scenario name
    std::filesystem::path file;
    bool exists = false;
    std::string fileKey;                                      // the label index's key of `file`
    const std::unordered_set<std::string>* labels = nullptr;  // once looked up
  };
  std::unordered_map<std::string, NavigationTarget> navigationTargets;
  std::string navigationKey;  // the key being looked up, reused

  int scenario_files = 0;
  int tags_scanned = 0;
  int dynamic_skipped = 0;

  // The pieces of one log line, written one after another.
  template <typename... Pieces>
  void logLine(const Pieces&... pieces) {
    (log.write(std::string_view(pieces)), ...);
    log.write("\n");
  }
  void outLine(std::string_view text) const {
    if (console.out) *console.out << text << '\n';
  }
  void errLine(std::string_view text) const {
    if (console.err) *console.err << text << '\n';
  }
  void addIssue(std::string file, int line, std::string message, const char* mark) {
    Issue& issue = issues.emplace_back();
    issue.file = std::move(file);
    issue.line = line;
    issue.message = std::move(message);
    issue.mark = mark;
  }
};

// One tag as extracted from a working line, handed to the checks.
struct ExtractedTag {
  std::string_view workingLine;
  std::string_view line;                    // the file's line the working line came from
  const WorkingLineMap* lineMap = nullptr;  // how the one stands on the other
  std::size_t position = 0;
  std::size_t length = 0;
  std::string_view text;          // the tag text: "[" through "]", or to the line's end
  std::string_view inner;         // without the brackets
  std::string_view reportPrefix;  // fileName + " (行 " + lineNumber + "): "
  std::string name;               // getTagName
  Attributes attributes;
  const std::string* fileName = nullptr;
  const std::filesystem::path* filePath = nullptr;  // the scenario file's full path
  const std::string* filePathText = nullptr;        // the same as text
  const std::string* relativePath = nullptr;        // below the root, with "/"
  int lineNumber = 0;
  bool insideMacro = false;                                  // between [macro] and [endmacro] of its file
  bool unclosedQuote = false;                                // its final "]" was dropped inside an open quote
  bool passThrough = false;                                  // a bare "*" brings the macro call's attributes
  bool endsAtComputedSound = false;                          // EndsAtComputedSound of its name and attributes
  const std::vector<TransitionPair>* transitions = nullptr;  // TransitionPairsOf(name) when already looked up

  std::string where() const;  // name + " 行 " + n, the form most log lines use
};

inline constexpr std::size_t kNoIssue = static_cast<std::size_t>(-1);

// A line of a scenario file, where a finding stands.
struct FindingPlace {
  const std::string* file = nullptr;          // as the report names it
  const std::string* relativePath = nullptr;  // below the root, with "/"
  int lineNumber = 0;
  std::string_view line;  // the file's line, as read
};

// The report's mark of a rule's problems.
const char* MarkOf(const char* rule);

// Records one occurrence of a problem at bytes [start, end) of a line (when the run collects
// findings); `issue` is the index of the report's issue that stands for it, kNoIssue for none.
// `message` is the report's text, `authorMessage` what the machine formats and the editor show.
void NoteFindingOnLine(ScanContext& ctx, const FindingPlace& place, std::size_t start, std::size_t end,
                       const char* rule, std::string_view message, std::string_view authorMessage, std::size_t issue);

// Records one occurrence of a problem of the tag (when the run collects findings); `issue` is
// the index of the report's issue that stands for it.
void NoteFinding(ScanContext& ctx, const ExtractedTag& tag, const char* rule, std::string_view message,
                 std::string_view authorMessage, std::size_t issue);

// A problem of the tag that the report lists at this occurrence: the finding and the report's
// issue, both with the rule's mark.
void RecordIssue(ScanContext& ctx, const ExtractedTag& tag, const char* rule, std::string message,
                 std::string_view authorMessage);
void RecordIssueOnLine(ScanContext& ctx, const FindingPlace& place, std::size_t start, std::size_t end,
                       const char* rule, std::string message, std::string_view authorMessage);

// Gives every finding the fix candidate of its issue; called once the issues are complete.
void AttachFindingHints(ScanContext& ctx);

}  // namespace orvane::engine
