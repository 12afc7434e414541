#include "story/story_map.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/engine_paths.h"
#include "engine/line_pipeline.h"
#include "engine/macro_definitions.h"
#include "engine/scenario_files.h"
#include "engine/scenario_reader.h"
#include "engine/tag_catalogue.h"
#include "engine/tag_checks.h"
#include "engine/tag_patterns.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "story/story_tags.h"

namespace orvane::story {
namespace fs = std::filesystem;
namespace eng = orvane::engine;

namespace {

using AttributeMap = std::map<std::string, std::string>;

struct TagRecord {
  std::string name;
  AttributeMap attributes;
  int line = 0;
  std::size_t byteStart = 0, byteEnd = 0;  // on the file's line
  bool conditional = false;                // a cond, or inside [if]
  bool passThrough = false;                // a bare "*": the macro call's attributes come in
};

struct Section {
  std::vector<TagRecord> tags;  // outside macro bodies, in order
  bool stops = false;           // its last tag outside [if] and macro bodies ends it
  bool hasCond = false, hasIf = false, hasWait = false, hasText = false, hasUserCall = false;
};

struct Macro {
  int file = 0;
  std::vector<TagRecord> body;
};

struct FileRecord {
  std::string path;  // below the root, "/"
  int firstNode = 0;
  int nodeCount = 0;
  int firstContentLine = 0;
  std::unordered_map<std::string, int> labels;  // lower-cased name -> node (first definition)
  std::vector<std::string> lines;               // the file's lines, for the findings' spans
};

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

const std::string* Find(const AttributeMap& attributes, const std::string& name) {
  const auto it = attributes.find(name);
  return it == attributes.end() ? nullptr : &it->second;
}

bool Given(const std::string* value) { return value && !Trim(*value).empty(); }

bool IsEngineTag(std::string_view name) {
  const eng::TagInfo* info = eng::FindTagInfo(name);
  return info && info->engine;
}

// A character that cannot be part of a label or file name written in script text.
bool EndsName(char c) {
  static constexpr std::string_view kDelimiters = " \t\r\n\"'`,;:()[]{}<>=+-*/\\|&!?%^~#@$.";
  return kDelimiters.find(c) != std::string_view::npos;
}

// Names of labels and files that script text mentions.
struct ScriptNames {
  std::unordered_set<std::string> labels;  // lower-cased
  std::unordered_set<std::string> files;   // lower-cased file names ("scene1.ks")

  void read(std::string_view text) {
    for (std::size_t i = text.find('*'); i != std::string_view::npos; i = text.find('*', i + 1)) {
      std::size_t j = i + 1;
      while (j < text.size() && !EndsName(text[j])) ++j;
      if (j > i + 1) labels.insert(eng::lowerWide(text.substr(i + 1, j - i - 1)));
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c != '"' && c != '\'' && c != '`') continue;
      const std::size_t close = text.find(c, i + 1);
      if (close == std::string_view::npos) break;
      const std::string_view inside = text.substr(i + 1, close - i - 1);
      // Not skipped past: a string inside another ("go('x')") names its label too.
      if (inside.find('\n') != std::string_view::npos || inside.empty()) continue;
      labels.insert(eng::lowerWide(inside));
    }
    noteFiles(text);
  }

  void noteFiles(std::string_view text) {
    for (std::size_t at = text.find(".ks"); at != std::string_view::npos; at = text.find(".ks", at + 3)) {
      const std::size_t after = at + 3;
      if (after < text.size() && (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_'))
        continue;
      std::size_t start = at;
      while (start > 0) {
        const char p = text[start - 1];
        if (p == '/' || p == '\\' || p == '"' || p == '\'' || p == '`' || p == ' ' || p == '\t' || p == '\n' ||
            p == '\r' || p == '=' || p == '(' || p == ',' || p == '+' || p == ':')
          break;
        --start;
      }
      if (start < at) files.insert(eng::lowerWide(text.substr(start, after - start)));
    }
  }
};

class Builder {
 public:
  explicit Builder(const fs::path& root) : root_(root) {}

  StoryMap build() {
    listFiles();
    for (std::size_t i = 0; i < files_.size(); ++i) readFile(static_cast<int>(i));
    for (std::size_t f = 0; f < files_.size(); ++f) byPath_.emplace(files_[f].path, static_cast<int>(f));
    for (std::size_t n = 0; n < map_.nodes.size(); ++n) {
      if (!map_.nodes[n].label.empty()) byLabel_[eng::lowerWide(map_.nodes[n].label)].push_back(static_cast<int>(n));
    }
    addEdges();
    markEntries();
    markReachable();
    addFindings();
    return std::move(map_);
  }

 private:
  void listFiles() {
    std::error_code ec;
    const fs::path scenario = root_ / "scenario";
    std::vector<std::string> top;
    for (fs::directory_iterator it(scenario, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      if (eng::lowerWide(it->path().extension().string()) != ".ks") continue;
      top.push_back("scenario/" + it->path().filename().string());
    }
    std::sort(top.begin(), top.end());
    std::vector<std::string> nested;
    try {
      for (const eng::ListedScenario& listed : eng::ListNestedScenarioFiles(root_)) {
        nested.push_back(listed.path.lexically_relative(root_).generic_string());
      }
    } catch (const std::exception&) {
      // A folder that cannot be listed leaves its files out of the map, as it leaves them out of the scan.
    }
    std::stable_sort(nested.begin(), nested.end(), [](const std::string& a, const std::string& b) {
      return std::make_tuple(!a.starts_with("scenario/"), a) < std::make_tuple(!b.starts_with("scenario/"), b);
    });
    for (std::vector<std::string>* group : {&top, &nested}) {
      for (std::string& path : *group) files_.emplace_back().path = std::move(path);
    }
  }

  int addNode(int file, std::string label, int line, std::size_t start, std::size_t end) {
    StoryNode node;
    node.file = files_[file].path;
    node.label = std::move(label);
    node.line = line;
    node.labelStart = start;
    node.labelEnd = end;
    map_.nodes.push_back(std::move(node));
    sections_.emplace_back();
    sectionFile_.push_back(file);
    ++files_[file].nodeCount;
    return static_cast<int>(map_.nodes.size() - 1);
  }

  void readFile(int f) {
    FileRecord& file = files_[f];
    file.firstNode = static_cast<int>(map_.nodes.size());
    addNode(f, "", 1, 0, 0);
    eng::ScenarioFileReader reader(root_ / fs::u8path(file.path), eng::NewlineMode::TranslateCrLf);
    if (!reader.isOpen()) return;
    reader.consumeByteOrderMark();
    eng::ScenarioLinePipeline pipeline;
    std::string_view stored;
    std::string scratch;
    std::string_view working;
    std::vector<eng::TagMatch> matches;
    eng::Attributes attributes;
    bool inScript = false, inHtml = false;
    std::string macro;  // the body being read, lower-cased; empty outside one
    bool inMacro = false;
    int ifDepth = 0, macroIfDepth = 0;
    int lineNumber = 0;
    while (reader.readLine(stored)) {
      ++lineNumber;
      file.lines.emplace_back(stored);
      if (inHtml) {
        if (stored.find("[endhtml") == std::string_view::npos && stored.find("@endhtml") == std::string_view::npos) {
          script_.append(stored).push_back('\n');
          continue;
        }
        inHtml = false;
      }
      const bool kept = pipeline.prepare(stored, scratch, working);
      if (inScript) {
        if (stored.find("[endscript") == std::string_view::npos &&
            stored.find("@endscript") == std::string_view::npos) {
          script_.append(stored).push_back('\n');
          continue;
        }
        inScript = false;
      }
      if (!kept) continue;
      const std::string_view trimmed = Trim(working);
      if (trimmed.empty()) continue;
      if (file.firstContentLine == 0) file.firstContentLine = lineNumber;
      const eng::WorkingLineMap& lineMap = pipeline.lineMap();
      if (const auto label = eng::LabelDefinedOn(working)) {
        const int node = addNode(f, std::string(working.substr(label->start, label->end - label->start)), lineNumber,
                                 lineMap.lineOffset(label->start), lineMap.lineOffset(label->end));
        file.labels.try_emplace(eng::lowerWide(map_.nodes[node].label), node);
        ifDepth = 0;
        continue;
      }
      if (trimmed.front() == '#') continue;  // a speaker's name: no tags
      Section& section = sections_.back();
      matches.clear();
      eng::FindTagMatches(working, matches);
      // Text outside the tags is shown to the player.
      std::size_t at = 0;
      for (const eng::TagMatch& match : matches) {
        if (!inMacro && !Trim(working.substr(at, match.position - at)).empty()) section.hasText = true;
        at = match.position + match.length;
      }
      if (!inMacro && at < working.size() && !Trim(working.substr(at)).empty()) section.hasText = true;

      for (const eng::TagMatch& match : matches) {
        const std::string_view inner = match.inner(working);
        TagRecord tag;
        tag.name = eng::getTagName(inner);
        if (tag.name.empty()) continue;
        attributes.clear();
        eng::ParseTagAttributes(working, match, attributes);
        tag.attributes = attributes.toMap();
        tag.passThrough = eng::HasPassThroughMarker(inner);
        tag.line = lineNumber;
        tag.byteStart = lineMap.lineOffset(match.position);
        tag.byteEnd = lineMap.lineOffset(match.position + match.length);
        const bool cond = Given(Find(tag.attributes, "cond"));
        const std::string& name = tag.name;
        if (name == "macro") {
          const std::string* macroName = Find(tag.attributes, "name");
          macro = macroName ? eng::LowerAscii(std::string(Trim(*macroName))) : std::string();
          inMacro = true;
          macroIfDepth = 0;
          if (!macro.empty() && !macros_.count(macro)) macros_[macro].file = f;
          definingNow_ = !macro.empty() && macros_[macro].file == f && macros_[macro].body.empty();
          continue;
        }
        if (name == "endmacro") {
          inMacro = false;
          definingNow_ = false;
          continue;
        }
        const bool opens = name == "if" || name == "ignore";
        const bool closes = name == "endif" || name == "endignore";
        if (inMacro) {
          if (closes) macroIfDepth = std::max(0, macroIfDepth - 1);
          tag.conditional = cond || macroIfDepth > 0;
          if (opens) ++macroIfDepth;
          if (definingNow_ && !opens && !closes) macros_[macro].body.push_back(std::move(tag));
          continue;
        }
        if (closes) {
          ifDepth = std::max(0, ifDepth - 1);
          section.stops = false;
          continue;
        }
        tag.conditional = cond || ifDepth > 0;
        if (opens) {
          section.hasIf = true;
          if (ifDepth == 0) section.stops = false;
          ++ifDepth;
          continue;
        }
        if (cond) section.hasCond = true;
        if (IsWaitTag(name)) section.hasWait = true;
        if (!IsEngineTag(name)) section.hasUserCall = true;
        if (ifDepth == 0) section.stops = IsSectionEnd(name) && !cond;
        if (name == "iscript") inScript = true;
        if (name == "html") inHtml = true;
        section.tags.push_back(std::move(tag));
      }
    }
  }

  int fileOfStorage(std::string_view storage) const {
    const std::string value = eng::ForwardSlashes(Trim(storage));
    if (value.empty() || eng::IsEngineDynamic(value)) return -1;
    const eng::EnginePath path = eng::ScenarioPathOf(eng::normalizeScenarioName(value));
    if (path.address || path.outside) return -1;
    const auto it = byPath_.find(path.inRoot);
    return it == byPath_.end() ? -1 : it->second;
  }

  int nodeOf(int file, const std::string& lowerLabel) const {
    const auto it = files_[file].labels.find(lowerLabel);
    return it == files_[file].labels.end() ? -1 : it->second;
  }

  void addEdge(int from, int to, EdgeKind kind, const TagRecord& at, bool conditional) {
    const auto key = std::make_tuple(from, to, static_cast<int>(kind), at.line, conditional);
    if (!seen_.insert(key).second) return;
    StoryEdge edge;
    edge.from = from;
    edge.to = to;
    edge.kind = kind;
    edge.line = at.line;
    edge.conditional = conditional;
    edge.byteStart = at.byteStart;
    edge.byteEnd = at.byteEnd;
    map_.edges.push_back(edge);
  }

  void addTransition(int from, EdgeKind kind, const TagRecord& at, bool conditional, const std::string* storage,
                     const std::string* target, int baseFile) {
    const bool storageGiven = Given(storage), targetGiven = Given(target);
    const bool storageComputed = storageGiven && eng::IsEngineDynamic(*storage);
    const bool targetComputed = targetGiven && eng::IsEngineDynamic(*target);
    if (storageComputed && targetComputed) {
      addEdge(from, kEveryNode, EdgeKind::Computed, at, conditional);
      return;
    }
    if (storageComputed) {
      const std::string label = targetGiven ? eng::normalizeLabel(*target) : std::string();
      if (targetGiven && label.empty()) return;
      for (std::size_t f = 0; f < files_.size(); ++f) {
        const int to = targetGiven ? nodeOf(static_cast<int>(f), label) : files_[f].firstNode;
        if (to >= 0) addEdge(from, to, EdgeKind::Computed, at, conditional);
      }
      return;
    }
    const int file = storageGiven ? fileOfStorage(*storage) : baseFile;
    if (file < 0) return;
    if (targetComputed) {
      const FileRecord& record = files_[file];
      if (record.nodeCount == 1) addEdge(from, record.firstNode, EdgeKind::Computed, at, conditional);
      for (int n = record.firstNode + 1; n < record.firstNode + record.nodeCount; ++n)
        addEdge(from, n, EdgeKind::Computed, at, conditional);
      return;
    }
    if (!targetGiven) {
      addEdge(from, files_[file].firstNode, kind, at, conditional);
      return;
    }
    const std::string label = eng::normalizeLabel(*target);
    if (label.empty()) return;  // "*" alone leads nowhere
    const int to = nodeOf(file, label);
    if (to >= 0) addEdge(from, to, kind, at, conditional);
  }

  // A macro body's attribute values with the call's own: "%x" (or "%x|default") is the call's x.
  static AttributeMap Substitute(const TagRecord& bodyTag, const AttributeMap& call) {
    AttributeMap out = bodyTag.attributes;
    for (auto& [name, value] : out) {
      const std::string_view v = Trim(value);
      if (!v.starts_with('%')) continue;
      std::string_view parameter = v.substr(1);
      std::optional<std::string_view> fallback;
      if (const std::size_t bar = parameter.find('|'); bar != std::string_view::npos) {
        fallback = parameter.substr(bar + 1);
        parameter = parameter.substr(0, bar);
      }
      if (const std::string* given = Find(call, eng::LowerAscii(std::string(Trim(parameter))))) {
        value = *given;
      } else {
        value = fallback ? std::string(*fallback) : std::string();
      }
    }
    if (bodyTag.passThrough) {
      for (const auto& [name, value] : call) out.try_emplace(name, value);
    }
    return out;
  }

  // The edges of one tag run from section `from`: `jumpFile` is where a missing storage of a
  // jump or call leads, `choiceFile` where a choice's does.
  void addTagEdges(int from, const std::string& name, const AttributeMap& attributes, const TagRecord& at,
                   bool conditional, int jumpFile, int choiceFile, int depth) {
    if (name == "plugin") {
      const int file = fileOfPlugin(attributes);
      if (file >= 0) addEdge(from, files_[file].firstNode, EdgeKind::Call, at, conditional);
      return;
    }
    if (const auto kind = EdgeKindOfTag(name)) {
      if (name == "button") {
        const std::string* role = Find(attributes, "role");
        if (Given(role) && Trim(*role) != "sleepgame") return;
      }
      const std::vector<eng::TransitionPair>& pairs = eng::TransitionPairsOf(name);
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string* storage = Find(attributes, std::string(pairs[i].storage));
        const std::string* target = Find(attributes, std::string(pairs[i].target));
        if (!Given(storage) && !Given(target) && (NeedsNamedDestination(name) || i > 0)) continue;
        addTransition(from, *kind, at, conditional, storage, target, IsChoiceTag(name) ? choiceFile : jumpFile);
      }
      return;
    }
    if (IsEngineTag(name)) return;
    // A macro or a plugin's tag.
    if (const auto macro = macros_.find(name); macro != macros_.end() && depth < kMaxMacroDepth) {
      for (const TagRecord& bodyTag : macro->second.body) {
        if (++expansions_ > kMaxExpansions) break;
        const AttributeMap substituted = Substitute(bodyTag, attributes);
        addTagEdges(from, bodyTag.name, substituted, at, conditional || bodyTag.conditional, macro->second.file,
                    choiceFile, depth + 1);
      }
    }
    addNamedDestinations(from, attributes, at, conditional);
  }

  // A macro or plugin call whose attribute names a label or a scenario file may go there.
  void addNamedDestinations(int from, const AttributeMap& attributes, const TagRecord& at, bool conditional) {
    const std::string* storage = Find(attributes, "storage");
    const int storageFile = Given(storage) ? fileOfStorage(*storage) : -1;
    for (const auto& [name, value] : attributes) {
      const std::string_view v = Trim(value);
      if (v.empty() || eng::IsEngineDynamic(v)) continue;
      const std::string lower = eng::lowerWide(v);
      if (lower.ends_with(".ks")) {
        const int file = fileOfStorage(v);
        if (file >= 0) addEdge(from, files_[file].firstNode, EdgeKind::Jump, at, conditional);
        continue;
      }
      const std::string label = v.starts_with('*') ? eng::normalizeLabel(v) : lower;
      if (label.empty()) continue;
      const auto named = byLabel_.find(label);
      if (named == byLabel_.end()) continue;
      if (storageFile >= 0) {
        const int to = nodeOf(storageFile, label);
        if (to >= 0) addEdge(from, to, EdgeKind::Jump, at, conditional);
      } else {
        for (int to : named->second) addEdge(from, to, EdgeKind::Jump, at, conditional);
      }
    }
  }

  int fileOfPlugin(const AttributeMap& attributes) const {
    eng::Attributes engineAttributes;
    for (const auto& [name, value] : attributes) engineAttributes.set(name, value);
    const eng::PluginFile plugin = eng::PluginFileOf(engineAttributes);
    if (plugin.name.empty() || plugin.dynamic) return -1;
    const auto it = byPath_.find(plugin.path.inRoot);
    return it == byPath_.end() ? -1 : it->second;
  }

  void addEdges() {
    for (std::size_t n = 0; n < sections_.size(); ++n) {
      const int file = sectionFile_[n];
      for (const TagRecord& tag : sections_[n].tags) {
        addTagEdges(static_cast<int>(n), tag.name, tag.attributes, tag, tag.conditional, file, file, 0);
      }
    }
    for (const FileRecord& file : files_) {
      for (int n = file.firstNode; n + 1 < file.firstNode + file.nodeCount; ++n) {
        if (sections_[n].stops) continue;
        TagRecord at;
        at.line = map_.nodes[n + 1].line;
        addEdge(n, n + 1, EdgeKind::Fall, at, false);
      }
    }
  }

  void readScriptFiles() {
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      const std::string extension = eng::lowerWide(it->path().extension().string());
      if (extension != ".js" && extension != ".html" && extension != ".json") continue;
      if (it->file_size(typeError) > kMaxScriptBytes || typeError) continue;
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      names_.read(text.str());
    }
  }

  void markEntries() {
    names_.read(script_);
    readScriptFiles();
    for (const char* start : {"scenario/first.ks", "scenario/make.ks"}) {
      if (const auto it = byPath_.find(start); it != byPath_.end())
        map_.nodes[files_[it->second].firstNode].entry = true;
    }
    for (const FileRecord& file : files_) {
      const std::string name = eng::lowerWide(fs::u8path(file.path).filename().string());
      if (names_.files.count(name)) map_.nodes[file.firstNode].entry = true;
    }
    for (StoryNode& node : map_.nodes) {
      if (!node.label.empty() && names_.labels.count(eng::lowerWide(node.label))) node.entry = true;
    }
  }

  void markReachable() {
    std::vector<std::vector<int>> out(map_.nodes.size());
    std::vector<int> toEvery;
    for (const StoryEdge& edge : map_.edges) {
      if (edge.to == kEveryNode)
        toEvery.push_back(edge.from);
      else
        out[edge.from].push_back(edge.to);
    }
    std::vector<char> everyFrom(map_.nodes.size(), 0);
    for (int from : toEvery) everyFrom[from] = 1;
    std::vector<int> queue;
    for (std::size_t n = 0; n < map_.nodes.size(); ++n) {
      if (map_.nodes[n].entry) {
        map_.nodes[n].reachable = true;
        queue.push_back(static_cast<int>(n));
      }
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int n = queue[head];
      if (everyFrom[n]) {
        for (StoryNode& node : map_.nodes) node.reachable = true;
        return;
      }
      for (int to : out[n]) {
        if (map_.nodes[to].reachable) continue;
        map_.nodes[to].reachable = true;
        queue.push_back(to);
      }
    }
  }

  std::string nameOf(int n) const {
    const StoryNode& node = map_.nodes[n];
    if (!node.label.empty()) return "*" + node.label;
    return fs::u8path(node.file).filename().string() + " の先頭";
  }

  void addFinding(const char* rule, int file, int line, std::string label, std::string message, std::size_t start,
                  std::size_t end) {
    StoryFinding finding;
    finding.rule = rule;
    finding.file = files_[file].path;
    finding.line = line;
    finding.label = std::move(label);
    finding.message = std::move(message);
    finding.byteStart = start;
    finding.byteEnd = end;
    const auto index = static_cast<std::size_t>(line - 1);
    if (index < files_[file].lines.size()) finding.lineText = files_[file].lines[index];
    map_.findings.push_back(std::move(finding));
  }

  void addFindings() {
    findLoops();
    for (std::size_t f = 0; f < files_.size(); ++f) {
      const FileRecord& file = files_[f];
      if (IsBuilderFile(file.path)) continue;
      const int fi = static_cast<int>(f);
      bool anyReached = false;
      for (int n = file.firstNode; n < file.firstNode + file.nodeCount; ++n) anyReached |= map_.nodes[n].reachable;
      if (!anyReached) {
        const int line = file.firstContentLine > 0 ? file.firstContentLine : 1;
        const std::size_t length = line - 1 < static_cast<int>(file.lines.size()) ? file.lines[line - 1].size() : 0;
        addFinding(engine::rules::kUnreachableFile, fi, line, "",
                   "どの経路からも到達しないシナリオファイル: " + file.path, 0, length);
      } else {
        for (int n = file.firstNode + 1; n < file.firstNode + file.nodeCount; ++n) {
          const StoryNode& node = map_.nodes[n];
          if (node.reachable) continue;
          addFinding(engine::rules::kUnreachableLabel, fi, node.line, node.label,
                     "どの経路からも到達しないラベル: *" + node.label, node.labelStart, node.labelEnd);
        }
      }
      for (const Loop& loop : loops_) {
        if (loop.file != fi) continue;
        addFinding(engine::rules::kEndlessLoop, fi, loop.edge->line, map_.nodes[loop.edge->from].label, loop.message,
                   loop.edge->byteStart, loop.edge->byteEnd);
      }
    }
    std::stable_sort(map_.findings.begin(), map_.findings.end(), [this](const StoryFinding& a, const StoryFinding& b) {
      return std::make_tuple(byPath_.at(a.file), a.line) < std::make_tuple(byPath_.at(b.file), b.line);
    });
  }

  // Cycles of sections that run on without waiting, asking or leaving.
  void findLoops() {
    const std::size_t count = map_.nodes.size();
    std::vector<int> next(count, -1);
    std::vector<const StoryEdge*> via(count, nullptr);
    std::vector<int> outCount(count, 0);
    for (const StoryEdge& edge : map_.edges) {
      ++outCount[edge.from];
      via[edge.from] = &edge;
    }
    for (std::size_t n = 0; n < count; ++n) {
      const Section& s = sections_[n];
      if (s.hasCond || s.hasIf || s.hasWait || s.hasText || s.hasUserCall || outCount[n] != 1) continue;
      const StoryEdge& edge = *via[n];
      if (edge.conditional || edge.to == kEveryNode) continue;
      if (edge.kind == EdgeKind::Fall) {
        next[n] = edge.to;
        continue;
      }
      if (edge.kind != EdgeKind::Jump) continue;
      // The jump must be the [jump] tag itself, run unconditionally in this section.
      bool plainJump = false;
      for (const TagRecord& tag : s.tags) plainJump |= tag.name == "jump" && tag.line == edge.line && !tag.conditional;
      if (plainJump) next[n] = edge.to;
    }
    std::vector<int> walk(count, 0);
    int walkId = 0;
    for (std::size_t start = 0; start < count; ++start) {
      if (walk[start] != 0 || next[start] < 0) continue;
      ++walkId;
      int n = static_cast<int>(start);
      while (n >= 0 && walk[n] == 0) {
        walk[n] = walkId;
        n = next[n];
      }
      if (n < 0 || walk[n] != walkId) continue;
      std::vector<int> cycle;
      int k = n;
      do {
        cycle.push_back(k);
        k = next[k];
      } while (k != n);
      const int first = *std::min_element(cycle.begin(), cycle.end());
      int closing = first;
      for (int c : cycle) {
        if (next[c] == first) closing = c;
      }
      const StoryEdge* edge = via[closing];
      if (edge->kind != EdgeKind::Jump) continue;
      std::string path;
      int c = first;
      do {
        path += nameOf(c) + " → ";
        c = next[c];
      } while (c != first);
      path += nameOf(first);
      loops_.push_back({sectionFile_[closing], edge,
                        "終わらないループ: " + path + "（待つタグも条件も選択肢もなく、ゲームがここで止まります）"});
    }
  }

  static constexpr int kMaxMacroDepth = 8;
  static constexpr std::size_t kMaxExpansions = 5'000'000;
  static constexpr std::uintmax_t kMaxScriptBytes = 32u << 20;

  struct Loop {
    int file = 0;
    const StoryEdge* edge = nullptr;
    std::string message;
  };

  fs::path root_;
  StoryMap map_;
  std::vector<FileRecord> files_;
  std::vector<Section> sections_;  // one per node
  std::vector<int> sectionFile_;
  std::unordered_map<std::string, int> byPath_;
  std::unordered_map<std::string, std::vector<int>> byLabel_;  // lower-cased label -> nodes
  std::unordered_map<std::string, Macro> macros_;
  bool definingNow_ = false;
  std::set<std::tuple<int, int, int, int, bool>> seen_;
  std::size_t expansions_ = 0;
  std::string script_;  // the bodies of [iscript] and [html]
  ScriptNames names_;
  std::vector<Loop> loops_;
};

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out.push_back(kHex[(c >> 4) & 0xF]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void AppendPlace(std::string& out, const StoryNode& node) {
  out += "[";
  AppendJsonString(out, node.file);
  out += ", ";
  AppendJsonString(out, node.label);
  out += "]";
}

}  // namespace

std::string_view EdgeKindName(EdgeKind kind) {
  switch (kind) {
    case EdgeKind::Jump:
      return "jump";
    case EdgeKind::Call:
      return "call";
    case EdgeKind::Link:
      return "link";
    case EdgeKind::Choice:
      return "choice";
    case EdgeKind::Fall:
      return "fall";
    case EdgeKind::Computed:
      return "computed";
  }
  return "jump";
}

std::size_t StoryMap::labelCount() const {
  return static_cast<std::size_t>(
      std::count_if(nodes.begin(), nodes.end(), [](const StoryNode& n) { return !n.label.empty(); }));
}

int StoryMap::find(std::string_view file, std::string_view label) const {
  const std::string wanted = eng::lowerWide(label);
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].file == file && eng::lowerWide(nodes[n].label) == wanted) return static_cast<int>(n);
  }
  return -1;
}

bool IsBuilderFile(std::string_view file) {
  if (file == "scenario/_preview.ks") return true;
  constexpr std::string_view kSystem = "scenario/system/_";
  return file.starts_with(kSystem) && file.find('/', kSystem.size()) == std::string_view::npos;
}

StoryMap BuildStoryMap(const fs::path& root) {
  try {
    return Builder(root).build();
  } catch (const std::exception&) {
    // A file system that fails mid-way (a file that vanished, a folder that cannot be read)
    // gives no map rather than half of one.
    return StoryMap{};
  }
}

std::vector<engine::Finding> StoryFindingsAsEngineFindings(const StoryMap& map, const fs::path& root) {
  (void)root;
  std::vector<engine::Finding> out;
  for (const StoryFinding& finding : map.findings) {
    engine::Finding f;
    f.relativePath = finding.file;
    f.file = finding.file.starts_with("scenario/") ? finding.file.substr(9) : finding.file;
    f.line = finding.line;
    const std::size_t end = std::min(finding.byteEnd, finding.lineText.size());
    const std::size_t start = std::min(finding.byteStart, end);
    f.span = engine::SpanOnLine(finding.lineText, start, end);
    f.source = finding.lineText.substr(start, end - start);
    const engine::RuleInfo* rule = engine::FindRule(finding.rule);
    f.rule = rule ? rule->id : "";
    f.mark = "";
    f.message = finding.message;
    out.push_back(std::move(f));
  }
  return out;
}

std::string StoryMapJson(const StoryMap& map) {
  std::string out = "{\n  \"nodes\": [";
  for (std::size_t n = 0; n < map.nodes.size(); ++n) {
    const StoryNode& node = map.nodes[n];
    out += n ? ",\n    " : "\n    ";
    out += "{\"file\": ";
    AppendJsonString(out, node.file);
    out += ", \"label\": ";
    AppendJsonString(out, node.label);
    out += ", \"line\": " + std::to_string(node.line);
    out += std::string(", \"reachable\": ") + (node.reachable ? "true" : "false");
    out += std::string(", \"entry\": ") + (node.entry ? "true" : "false") + "}";
  }
  out += map.nodes.empty() ? "],\n" : "\n  ],\n";
  out += "  \"edges\": [";
  for (std::size_t e = 0; e < map.edges.size(); ++e) {
    const StoryEdge& edge = map.edges[e];
    out += e ? ",\n    " : "\n    ";
    out += "{\"from\": ";
    AppendPlace(out, map.nodes[edge.from]);
    out += ", \"to\": ";
    if (edge.to == kEveryNode)
      out += "null";
    else
      AppendPlace(out, map.nodes[edge.to]);
    out += ", \"kind\": \"" + std::string(EdgeKindName(edge.kind)) + "\"";
    out += ", \"line\": " + std::to_string(edge.line);
    out += std::string(", \"conditional\": ") + (edge.conditional ? "true" : "false") + "}";
  }
  out += map.edges.empty() ? "],\n" : "\n  ],\n";
  out += "  \"findings\": [";
  for (std::size_t i = 0; i < map.findings.size(); ++i) {
    const StoryFinding& finding = map.findings[i];
    out += i ? ",\n    " : "\n    ";
    out += "{\"rule\": ";
    AppendJsonString(out, finding.rule);
    out += ", \"file\": ";
    AppendJsonString(out, finding.file);
    out += ", \"line\": " + std::to_string(finding.line);
    out += ", \"label\": ";
    AppendJsonString(out, finding.label);
    out += "}";
  }
  out += map.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace orvane::story
