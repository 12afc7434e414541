#pragma once
// The reading half of the main pass over one scenario file: its lines through the line
// pipeline, cut into tags with their names and attributes, with nothing checked and nothing
// written. It depends only on the file's text, so it can run ahead of the checks on another
// thread; the checks then take its result in reading order.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unordered_set>

#include "engine/file_references.h"
#include "engine/folder_listings.h"
#include "engine/line_pipeline.h"
#include "engine/resource_lookup.h"
#include "engine/scenario_observer.h"
#include "engine/scenario_reader.h"
#include "engine/tag_patterns.h"
#include "engine/transition_targets.h"

namespace orvane::engine {

// What a tag name asks of the checks, looked up once per tag. Only the tags with a check of
// their own have their attributes read; the others ([p], [l], [chara_show], ...) are by far the
// most numerous and need only their report line.
struct TagInfo;
struct TagTraits {
  bool builtIn = false;
  bool checked = false;
  const TagInfo* info = nullptr;  // its row of the tag table, when it has one
  const std::vector<TransitionPair>* transitions = nullptr;
};
TagTraits TraitsOfTag(std::string_view name);

// Rows of the reference ledger, as the report shows them: for each checked tag every file
// attribute, then every transition storage.
struct TagInFile {
  std::string_view fileName;  // as the report names the file
  int lineNumber = 0;
  std::string_view name;
};
class LedgerRows {
 public:
  std::string text;
  std::size_t count = 0;
  void addTag(const TagInFile& tag, const FileReferenceList& files, const std::vector<TransitionPair>& pairs,
              const Attributes& attributes);
  void clear() {
    text.clear();
    count = 0;
  }

 private:
  void add(const TagInFile& tag, std::string_view kind, const std::string& value, bool dynamic, const EnginePath& path);
  std::string resolved_;
};

struct ParsedTag {
  TagMatch match;
  std::string name;  // getTagName of its inner text
  TagTraits traits;
  // Read only for checked tags: the attributes, and the files they name (of the scanner's own
  // sound tags only a double-quoted storage value counts).
  Attributes attributes;
  FileReferenceList files;
  bool passThrough = false;
  bool endsAtComputedSound = false;  // see EndsAtComputedSound
  bool unclosedQuote = false;        // its own "]" was lost inside an open quote (never on an "@" line)
  bool javaScript = false;           // plainly a JavaScript bracket expression, not a tag
  bool recognised = false;           // built in, a plugin's, or a macro of the project or of its file so far
};

// A line that asks something of the checks: it holds tags, or it is the first line that was
// not UTF-8. Texts are offsets into the file's kept text or into the parse's arena.
struct ParsedLine {
  int lineNumber = 0;
  std::size_t storedAt = 0, storedLength = 0;    // the line as read
  std::size_t workingAt = 0, workingLength = 0;  // the working line (when `working`)
  bool working = false;                          // the pipeline kept the line
  bool storedInText = false, workingInText = false;
  bool notUtf8 = false;  // the first line with a replaced sequence
  WorkingLineMap map;
  std::size_t firstTag = 0, tagCount = 0;
  // A line with more tags than one batch holds only its first batch here: the rest are read by
  // the checks, batch by batch (ReadMoreTags), from this byte of the working line; 0 for none.
  // Their ledger rows belong at ledgerAt of the file's rows, and macroSetAt names the macros the
  // file had defined by then.
  std::size_t moreTagsAt = 0;
  std::size_t ledgerAt = 0;
  std::size_t macroSetAt = 0;
};

// Tags read at a time: a line of millions of short tags ("[r]あ" repeated) costs a batch of
// parsed tags, not a record per tag of the whole line.
inline constexpr std::size_t kTagBatch = 4096;

// One file read and cut. Its vectors keep their elements from file to file, so a parse that
// reuses the same value allocates little after the first few files.
struct ParsedScenario {
  bool opened = false;
  bool byteOrderMark = false;
  bool stoppedAtInvalidUtf8 = false;  // an ill-formed sequence or a NUL (see ScenarioFileReader)
  bool endedAtNul = false;            // a NUL ended the text; otherwise it was read to its end
  long long invalidLineNumber = 0;
  std::string text;               // the kept text the file was read from, when there was one
  std::string arena;              // lines copied out of a file read from disk, and lines the pipeline rewrote
  std::vector<ParsedLine> lines;  // the first lineCount are this file's
  std::size_t lineCount = 0;
  std::vector<ParsedTag> tags;  // the first tagCount are this file's
  std::size_t tagCount = 0;
  LedgerRows ledger;  // the file's rows in the reference ledger
  // For the lines whose tags are read in batches: the file's own macros up to each of them.
  std::vector<std::unordered_set<std::string>> macroSets;

  std::string_view stored(const ParsedLine& line) const {
    return std::string_view(line.storedInText ? text : arena).substr(line.storedAt, line.storedLength);
  }
  std::string_view working(const ParsedLine& line) const {
    return std::string_view(line.workingInText ? text : arena).substr(line.workingAt, line.workingLength);
  }
};

// A main-pass file's text kept from an earlier read of the run.
struct KeptScenarioText {
  std::string text;   // decoded bytes, line ends as stored
  Utf8Damage damage;  // what the read found
};

// What the run knows before its main pass that reading a file needs.
struct ScenarioParseInputs {
  const std::unordered_set<std::string>* userMacros = nullptr;  // every file's macros and the plugin tags
  // When set, the sound and BGM files each tag requests are counted as used here, and each
  // checkable file reference that the listings show gets EnginePath::listed.
  AudioFileIndex* soundEffects = nullptr;
  AudioFileIndex* bgm = nullptr;
  FolderListings* listings = nullptr;
  // An earlier read of the run already collected the macros of the file's unchanged lines, so
  // only lines the pipeline rewrote are searched for definitions.
  bool macrosCollected = false;
  std::string fileName;           // as the report names the file (control characters escaped)
  EngineAddressRule addressRule;  // the project's engine's address test
  // When set, every line read goes to these observers (on the reading thread), then end().
  const ScenarioFileObservers* observers = nullptr;
};

// Reads `path` (or the kept text, when there is one) into `out`. `buffer` is lent to the file
// reader.
void ParseScenarioFile(const std::filesystem::path& path, std::optional<KeptScenarioText> kept,
                       const ScenarioParseInputs& inputs, std::string& buffer, ParsedScenario& out);

// The next batch of a line's tags that the parse left for later, read from byte `from` of its
// working line into the first `count` of `tags`, their ledger rows added to `ledger`. Returns
// where the batch after it starts, 0 when the line has no more.
std::size_t ReadMoreTags(const ParsedScenario& parsed, const ParsedLine& line, std::size_t from,
                         const ScenarioParseInputs& inputs, std::vector<ParsedTag>& tags, std::size_t& count,
                         LedgerRows& ledger);

}  // namespace orvane::engine
