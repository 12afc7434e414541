/*
 * Builds the story map from the facts of each scenario file. First it sorts the files into the
 * map's order and makes one node per section, or one top node for a file with no sections. Next it
 * indexes nodes by path and by lower-cased label, registers macros, and draws edges from tags,
 * expanded macros and fall-throughs. It then marks entry nodes from the fixed start files and from
 * names found in script text, spreads reachability, and writes findings for unreachable files,
 * unreachable labels and endless loops. The steps in build must run in that order, because each
 * step reads the tables the earlier ones filled.
 */
#include "story/story_build.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/engine_paths.h"
#include "engine/folder_listings.h"
#include "engine/tag_catalogue.h"
#include "engine/tag_checks.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "story/story_tags.h"

namespace orvane::story {
namespace fs = std::filesystem;
namespace eng = orvane::engine;

namespace {

// Strips only ASCII space, tab and CR from both ends, so " *a\r" becomes "*a" but a full-width
// space is kept.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

const std::string* Find(const AttributeMap& attributes, std::string_view name) {
  return FindAttribute(attributes, name);
}

// An attribute counts as given only if it is present and not blank after Trim, so storage="  " is
// treated like no storage at all.
bool Given(const std::string* value) { return value && !Trim(*value).empty(); }

// Unknown names give false, so a tag the catalogue lacks goes on to be tried as a macro or a
// plugin's tag.
bool IsEngineTag(std::string_view name) {
  const eng::TagInfo* info = eng::FindTagInfo(name);
  return info && info->engine;
}

// Files in the map's order: those directly in scenario, then those below its folders, then
// the others (plugins' scenarios), each group by path; whatever order they were read in.
bool ListedBefore(const ScenarioFileFacts& a, const ScenarioFileFacts& b) {
  // "scenario/" is nine characters, so the '/' search starts just past it: "scenario/a.ks" gives
  // 0, "scenario/sub/b.ks" gives 1, and "plugin/x/scenario/c.ks" gives 2.
  const auto group = [](const std::string& path) {
    if (!path.starts_with("scenario/")) return 2;
    return path.find('/', 9) == std::string::npos ? 0 : 1;
  };
  // Compares the group first and then the path byte by byte; stable_sort keeps files with equal
  // paths in the order they were read.
  return std::make_tuple(group(a.path), std::string_view(a.path)) <
         std::make_tuple(group(b.path), std::string_view(b.path));
}

// An edge as it is told apart from another drawn by the same section.
struct EdgeKey {
  int to, kind, line;
  bool conditional;
  bool operator==(const EdgeKey&) const = default;
};
struct EdgeKeyHash {
  std::size_t operator()(const EdgeKey& k) const {
    // Multiplies the target by one odd constant, packs line, kind and the conditional flag into a
    // second word multiplied by another, and folds high bits down with the final shift.
    std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(k.to)) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::size_t>(static_cast<unsigned>(k.line)) << 4 | static_cast<std::size_t>(k.kind) << 1 |
          static_cast<std::size_t>(k.conditional)) *
         0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 29);
  }
};

// Lower-cases only ASCII A–Z in text, so tail must already be lower-case: "Main.JS" ends with
// ".js".
bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = text[text.size() - tail.size() + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != tail[i]) return false;
  }
  return true;
}

// A .js, .html or .json file, by the end of its path.
bool IsScriptFileName(std::string_view path) {
  // "data/Conf.JSON" matches, while "x.jsx" and "a.json.bak" do not.
  return EndsWithNoCase(path, ".js") || EndsWithNoCase(path, ".html") || EndsWithNoCase(path, ".json");
}

// Transparent hashing, together with std::equal_to<>, lets storageFiles_.find take a string_view
// without building a std::string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// One record per file, in map order; the file's nodes are the contiguous range from firstNode to
// firstNode + nodeCount - 1.
struct FileRecord {
  const ScenarioFileFacts* facts = nullptr;
  std::string path;  // below the root, "/"
  int firstNode = 0;
  int nodeCount = 0;
  int firstContentLine = 0;
  std::unordered_map<std::string, int> labels;  // lower-cased name -> node (first definition)
};

// file is the defining file's index, and the macro's body tags use it as their jumpFile; body
// points into facts_, so facts_ must not be resized or re-sorted after build registers macros.
struct Macro {
  int file = 0;
  const std::vector<FactTag>* body = nullptr;
};

class Builder {
 public:
  Builder(std::vector<ScenarioFileFacts> facts, const fs::path& root) : facts_(std::move(facts)), root_(root) {}

  StoryMap build() {
    // Must run before any node is made, because node indices, byPath_ and the findings' final
    // order all follow this order.
    std::stable_sort(facts_.begin(), facts_.end(), ListedBefore);
    std::size_t nodes = 0;
    // A file with no sections still gets one node, so the sum matches the number of nodes exactly.
    for (const ScenarioFileFacts& facts : facts_) nodes += std::max<std::size_t>(1, facts.sections.size());
    map_.nodes.reserve(nodes);
    sections_.reserve(nodes);
    sectionFile_.reserve(nodes);
    files_.reserve(facts_.size());
    for (const ScenarioFileFacts& facts : facts_) addFile(facts);
    // emplace keeps the first index when two files share a path.
    for (std::size_t f = 0; f < files_.size(); ++f) byPath_.emplace(files_[f].path, static_cast<int>(f));
    for (std::size_t n = 0; n < map_.nodes.size(); ++n) {
      // Lists every node carrying the label, across files and including later duplicates within a
      // file; callers that want first definitions filter the list with nodeOf.
      if (!map_.nodes[n].label.empty()) byLabel_[eng::lowerWide(map_.nodes[n].label)].push_back(static_cast<int>(n));
    }
    // A macro is the first file's that defines it, in the map's order.
    for (std::size_t f = 0; f < files_.size(); ++f) {
      // try_emplace keeps the first definition, so a later file, or a later definition in the same
      // file, with the same macro name is ignored.
      for (const FactMacro& macro : files_[f].facts->macros)
        macros_.try_emplace(macro.name, Macro{static_cast<int>(f), &macro.body});
    }
    // Edges need byPath_, byLabel_ and macros_; reachability needs the entries; findings need both
    // the edges and the reachability.
    addEdges();
    markEntries();
    markReachable();
    addFindings();
    return std::move(map_);
  }

 private:
  // Section 0 becomes the file's top node: its label, line and label span are dropped and it is
  // left out of labels, so a transition without a target lands there.
  void addFile(const ScenarioFileFacts& facts) {
    const int f = static_cast<int>(files_.size());
    FileRecord& file = files_.emplace_back();
    file.facts = &facts;
    file.path = facts.path;
    file.firstNode = static_cast<int>(map_.nodes.size());
    file.firstContentLine = facts.firstContentLine;
    // A file with no sections is given one top node backed by this empty section, which lives for
    // the whole run, so sections_ still has an entry for every node.
    static const FactSection kTop;
    const auto addNode = [&](const FactSection& section, bool top) {
      StoryNode node;
      node.file = facts.path;
      node.label = top ? std::string() : section.label;
      node.line = top ? 1 : section.line;
      node.labelStart = top ? 0 : section.labelStart;
      node.labelEnd = top ? 0 : section.labelEnd;
      map_.nodes.push_back(std::move(node));
      sections_.push_back(&section);
      sectionFile_.push_back(f);
      ++file.nodeCount;
      if (!top) file.labels.try_emplace(eng::lowerWide(section.label), static_cast<int>(map_.nodes.size() - 1));
    };
    if (facts.sections.empty()) {
      addNode(kTop, true);
      return;
    }
    for (std::size_t s = 0; s < facts.sections.size(); ++s) addNode(facts.sections[s], s == 0);
  }

  // The file a storage value names, read as the reference checks read it; each value once.
  int fileOfStorage(std::string_view storage) {
    // Failures are cached as -1 too; the key is the raw value, so " a.ks" and "a.ks" are resolved
    // and cached separately.
    const auto known = storageFiles_.find(storage);
    if (known != storageFiles_.end()) return known->second;
    int file = -1;
    const std::string value = eng::ForwardSlashes(Trim(storage));
    if (!value.empty() && !eng::IsEngineDynamic(value)) {
      const eng::EnginePath path = eng::ScenarioPathOf(eng::normalizeScenarioName(value));
      // Addresses and paths leading outside the root never match a scenario file, even when their
      // text resembles one.
      const auto it = path.address || path.outside ? byPath_.end() : byPath_.find(path.inRoot);
      if (it != byPath_.end()) file = it->second;
    }
    storageFiles_.emplace(std::string(storage), file);
    return file;
  }

  // lowerLabel must already be lower-cased; the result is the file's first definition of it, or -1
  // if the file has none.
  int nodeOf(int file, const std::string& lowerLabel) const {
    const auto it = files_[file].labels.find(lowerLabel);
    return it == files_[file].labels.end() ? -1 : it->second;
  }

  void addEdge(int from, int to, EdgeKind kind, const FactTag& at, bool conditional) {
    // A section's edges are drawn together (its tags, then its fall-through), so an edge is
    // told apart from the others of its section only: by a look along them while they are
    // few, through a table once they are many (a computed target's fan).
    if (from != seenFrom_) {
      seenFrom_ = from;
      sectionEdges_ = map_.edges.size();
      // Edges are only compared within one section, so the set is cleared whenever drawing moves
      // on to another section.
      if (!seen_.empty()) seen_ = {};
    }
    const EdgeKey key{to, static_cast<int>(kind), at.line, conditional};
    const std::size_t drawn = map_.edges.size() - sectionEdges_;
    // The key includes line and conditional, so the same target reached from two lines gives two
    // edges; below 16 edges a linear scan suffices, and from then on the set is filled once from
    // the edges already drawn and kept up to date.
    if (drawn < kFewEdges) {
      for (std::size_t e = sectionEdges_; e < map_.edges.size(); ++e) {
        const StoryEdge& edge = map_.edges[e];
        if (EdgeKey{edge.to, static_cast<int>(edge.kind), edge.line, edge.conditional} == key) return;
      }
    } else {
      if (seen_.empty()) {
        for (std::size_t e = sectionEdges_; e < map_.edges.size(); ++e) {
          const StoryEdge& edge = map_.edges[e];
          seen_.insert(EdgeKey{edge.to, static_cast<int>(edge.kind), edge.line, edge.conditional});
        }
      }
      if (!seen_.insert(key).second) return;
    }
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

  // Both parts computed gives one edge to every node; a computed storage gives each file's first
  // definition of the label, or each file's top; otherwise the file is the storage's file or
  // baseFile, and a storage that resolves to nothing draws no edge.
  void addTransition(int from, EdgeKind kind, const FactTag& at, bool conditional, const std::string* storage,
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
      // normalizeLabel gives empty for "*" alone, which leads nowhere.
      if (targetGiven && label.empty()) return;
      if (!targetGiven) {
        for (const FileRecord& file : files_) addEdge(from, file.firstNode, EdgeKind::Computed, at, conditional);
        return;
      }
      // The label in every file that has it (its first definition there), in file order.
      const auto named = byLabel_.find(label);
      if (named == byLabel_.end()) return;
      for (const int node : named->second) {
        // byLabel_ also holds duplicate definitions, so only the node that nodeOf returns for its
        // own file is kept.
        if (nodeOf(sectionFile_[node], label) == node) addEdge(from, node, EdgeKind::Computed, at, conditional);
      }
      return;
    }
    const int file = storageGiven ? fileOfStorage(*storage) : baseFile;
    if (file < 0) return;
    if (targetComputed) {
      const FileRecord& record = files_[file];
      // When the file has only its top node, the loop below is empty and the edge goes to the top;
      // otherwise only the labelled sections are targets, and the top node is not.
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
  static AttributeMap Substitute(const FactTag& bodyTag, const AttributeMap& call) {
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
      // The parameter name is trimmed and ASCII-lowered before lookup, while the default text
      // after "|" is used as written.
      if (const std::string* given = Find(call, eng::LowerAscii(std::string(Trim(parameter))))) {
        value = *given;
      } else {
        value = fallback ? std::string(*fallback) : std::string();
      }
    }
    // Only call attributes whose names the body does not set are added, so the body's own
    // substituted values win.
    if (bodyTag.passThrough) {
      for (const auto& [name, value] : call) AddAttributeIfAbsent(out, name, value);
    }
    return out;
  }

  // The edges of one tag run from section `from`: `jumpFile` is where a missing storage of a
  // jump or call leads, `choiceFile` where a choice's does.
  void addTagEdges(int from, const std::string& name, const AttributeMap& attributes, const FactTag& at,
                   bool conditional, int jumpFile, int choiceFile, int depth) {
    if (name == "plugin") {
      const int file = fileOfPlugin(attributes);
      if (file >= 0) addEdge(from, files_[file].firstNode, EdgeKind::Call, at, conditional);
      return;
    }
    if (const auto kind = EdgeKindOfTag(name)) {
      if (name == "button") {
        const std::string* role = Find(attributes, "role");
        // A button with a role other than "sleepgame" leads nowhere; a button with no role, or a
        // blank one, is treated as a transition.
        if (Given(role) && Trim(*role) != "sleepgame") return;
      }
      const std::vector<eng::TransitionPair>& pairs = eng::TransitionPairsOf(name);
      for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string* storage = Find(attributes, pairs[i].storage);
        const std::string* target = Find(attributes, pairs[i].target);
        // An empty first pair still means "top of the base file" unless the tag needs a named
        // destination; later empty pairs are always skipped.
        if (!Given(storage) && !Given(target) && (NeedsNamedDestination(name) || i > 0)) continue;
        addTransition(from, *kind, at, conditional, storage, target, IsChoiceTag(name) ? choiceFile : jumpFile);
      }
      return;
    }
    if (IsEngineTag(name)) return;
    // A macro or a plugin's tag.
    if (const auto macro = macros_.find(name); macro != macros_.end() && depth < kMaxMacroDepth) {
      for (const FactTag& bodyTag : *macro->second.body) {
        // The counter is shared by the whole build, so once five million body tags have been
        // expanded, every later macro expansion stops at its first tag.
        if (++expansions_ > kMaxExpansions) break;
        const AttributeMap substituted = Substitute(bodyTag, attributes);
        // Body tags run under the call's condition as well as their own, and a missing storage
        // inside the body means the macro's defining file, not the caller's file.
        addTagEdges(from, bodyTag.name, substituted, at, conditional || bodyTag.conditional, macro->second.file,
                    choiceFile, depth + 1);
      }
    }
    // Also runs after a macro has been expanded, so the call's own attributes can add edges beside
    // those of its body.
    addNamedDestinations(from, attributes, at, conditional);
  }

  // A macro or plugin call whose attribute names a label or a scenario file may go there.
  void addNamedDestinations(int from, const AttributeMap& attributes, const FactTag& at, bool conditional) {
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
      // A bare value such as "title" is also tried as a label, lower-cased; when it names no label
      // anywhere, nothing is drawn.
      const std::string label = v.starts_with('*') ? eng::normalizeLabel(v) : lower;
      if (label.empty()) continue;
      const auto named = byLabel_.find(label);
      if (named == byLabel_.end()) continue;
      if (storageFile >= 0) {
        const int to = nodeOf(storageFile, label);
        if (to >= 0) addEdge(from, to, EdgeKind::Jump, at, conditional);
      } else {
        // Without a storage file that resolves, the edge goes to every node with the label, later
        // duplicates within a file included.
        for (int to : named->second) addEdge(from, to, EdgeKind::Jump, at, conditional);
      }
    }
  }

  int fileOfPlugin(const AttributeMap& attributes) const {
    eng::Attributes engineAttributes;
    for (const auto& [name, value] : attributes) engineAttributes.set(name, value);
    const eng::PluginFile plugin = eng::PluginFileOf(engineAttributes);
    // A plugin with no name, or one whose name is computed, leads to no file.
    if (plugin.name.empty() || plugin.dynamic) return -1;
    const auto it = byPath_.find(plugin.path.inRoot);
    return it == byPath_.end() ? -1 : it->second;
  }

  void addEdges() {
    for (std::size_t n = 0; n < sections_.size(); ++n) {
      const int file = sectionFile_[n];
      for (const FactTag& tag : sections_[n]->tags) {
        // The section's own file serves as both the jump file and the choice file; only a macro
        // body changes the jump file.
        addTagEdges(static_cast<int>(n), tag.name, tag.attributes, tag, tag.conditional, file, file, 0);
      }
    }
    for (const FileRecord& file : files_) {
      // Fall-through links each section to the next one in the same file, so the last section of a
      // file never falls into the next file; sections marked stops get none.
      for (int n = file.firstNode; n + 1 < file.firstNode + file.nodeCount; ++n) {
        if (sections_[n]->stops) continue;
        FactTag at;
        at.line = map_.nodes[n + 1].line;
        addEdge(n, n + 1, EdgeKind::Fall, at, false);
      }
    }
  }

  // Script files anywhere in the data folder may name labels and files. Most of a game's files
  // are pictures and sounds: the folders are listed as the scan lists them, names first.
  void readScriptFiles() {
    std::vector<std::string> folders{root_.string()};
    while (!folders.empty()) {
      // The list works as a stack, so the folders are walked depth-first; paths are joined with
      // "/".
      const std::string folder = std::move(folders.back());
      folders.pop_back();
      const eng::FolderListing listing = eng::FolderListing::Read(folder);
      for (std::size_t i = 0; i < listing.size(); ++i) {
        const std::string_view name = listing.name(i);
        if (listing.type(i) == eng::EntryType::Folder) {
          folders.push_back(folder + "/" + std::string(name));
        } else if (listing.type(i) == eng::EntryType::File && IsScriptFileName(name)) {
          readScriptFile(folder + "/" + std::string(name));
        }
      }
    }
  }

  void readScriptFile(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // Files whose size cannot be read, or that are larger than 32 MiB (33,554,432 bytes), are
    // skipped without error.
    if (ec || size > kMaxScriptBytes) return;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // ReadScriptNames adds the labels and file names it finds to the two sets shared with
    // markEntries.
    ReadScriptNames(text.str(), scriptLabels_, scriptFiles_);
  }

  void markEntries() {
    for (const ScenarioFileFacts& facts : facts_) {
      scriptLabels_.insert(facts.scriptLabels.begin(), facts.scriptLabels.end());
      scriptFiles_.insert(facts.scriptFiles.begin(), facts.scriptFiles.end());
    }
    readScriptFiles();
    // The top nodes of these two files, where they exist, are always entries.
    for (const char* start : {"scenario/first.ks", "scenario/make.ks"}) {
      if (const auto it = byPath_.find(start); it != byPath_.end())
        map_.nodes[files_[it->second].firstNode].entry = true;
    }
    for (const FileRecord& file : files_) {
      // Matching uses only the lower-cased file name, so "title.ks" named in a script marks
      // "scenario/sub/Title.ks" and every other file with that name.
      const std::string name = eng::lowerWide(fs::u8path(file.path).filename().string());
      if (scriptFiles_.count(name)) map_.nodes[file.firstNode].entry = true;
    }
    for (StoryNode& node : map_.nodes) {
      // Every node with a matching label becomes an entry, in any file and including duplicates.
      if (!node.label.empty() && scriptLabels_.count(eng::lowerWide(node.label))) node.entry = true;
    }
  }

  void markReachable() {
    std::vector<std::vector<int>> out(map_.nodes.size());
    std::vector<int> toEvery;
    // Edges to every node are set aside, because kEveryNode is not a valid index into out.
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
    // Breadth-first search over a vector with a moving head; each node is pushed at most once,
    // because it is marked before it is pushed.
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int n = queue[head];
      // Reaching any section that has a computed jump to every node makes the whole map reachable,
      // so the search ends there.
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
    // A top node has no label, so it is named by its file name followed by a fixed suffix.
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
    finding.lineText = std::string(files_[file].facts->lineText(line));
    map_.findings.push_back(std::move(finding));
  }

  void addFindings() {
    findLoops();
    for (std::size_t f = 0; f < files_.size(); ++f) {
      const FileRecord& file = files_[f];
      // Files that IsBuilderFile accepts get no findings of any kind.
      if (IsBuilderFile(file.path)) continue;
      const int fi = static_cast<int>(f);
      bool anyReached = false;
      for (int n = file.firstNode; n < file.firstNode + file.nodeCount; ++n) anyReached |= map_.nodes[n].reachable;
      if (!anyReached) {
        const int line = file.firstContentLine > 0 ? file.firstContentLine : 1;
        const std::size_t length = file.facts->lineText(line).size();
        addFinding(engine::rules::kUnreachableFile, fi, line, "",
                   "どの経路からも到達しないシナリオファイル: " + file.path, 0, length);
      } else {
        // Starts after the top node, so only labelled sections are reported.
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
    // The final order is the file's map index, then the line; stable_sort keeps several findings
    // on one line in the order they were added.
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
      // With outCount at 1, the edge kept here is the section's only edge.
      via[edge.from] = &edge;
    }
    for (std::size_t n = 0; n < count; ++n) {
      const FactSection& s = *sections_[n];
      if (!s.runsOn() || outCount[n] != 1) continue;
      const StoryEdge& edge = *via[n];
      if (edge.conditional || edge.to == kEveryNode) continue;
      if (edge.kind == EdgeKind::Fall) {
        next[n] = edge.to;
        continue;
      }
      if (edge.kind != EdgeKind::Jump) continue;
      // The jump must be the [jump] tag itself, run unconditionally in this section.
      bool plainJump = false;
      // A jump produced by a macro call carries the call's line, and its tag is not named "jump",
      // so it gives no successor here.
      for (const FactTag& tag : s.tags) plainJump |= tag.name == "jump" && tag.line == edge.line && !tag.conditional;
      if (plainJump) next[n] = edge.to;
    }
    std::vector<int> walk(count, 0);
    int walkId = 0;
    for (std::size_t start = 0; start < count; ++start) {
      // Each walk gets a fresh id; a walk that stops on a node stamped with its own id has found a
      // new cycle, and one that stops on an older walk's node has not.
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
      // The cycle is reported from its smallest node, and the closing edge is the one into it: for
      // 5→6→3→5 the path reads from 3 through 5 and 6 back to 3, and the edge from 6 is reported.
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

  // Nested macro calls are followed up to 8 levels deep.
  static constexpr int kMaxMacroDepth = 8;
  static constexpr std::size_t kMaxExpansions = 5'000'000;
  static constexpr std::uintmax_t kMaxScriptBytes = 32u << 20;

  // edge points into map_.edges; no edges are added after addEdges, so the pointer stays valid
  // while findings are written.
  struct Loop {
    int file = 0;
    const StoryEdge* edge = nullptr;
    std::string message;
  };

  std::vector<ScenarioFileFacts> facts_;
  fs::path root_;
  StoryMap map_;
  std::vector<FileRecord> files_;
  std::vector<const FactSection*> sections_;  // one per node
  // The index of each node's file, kept parallel to sections_.
  std::vector<int> sectionFile_;
  std::unordered_map<std::string, int> byPath_;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> storageFiles_;  // storage value -> file, or -1
  std::unordered_map<std::string, std::vector<int>> byLabel_;                     // lower-cased label -> nodes
  std::unordered_map<std::string, Macro> macros_;
  static constexpr std::size_t kFewEdges = 16;
  int seenFrom_ = -1;                              // the section whose edges are being drawn
  std::size_t sectionEdges_ = 0;                   // where its edges start
  std::unordered_set<EdgeKey, EdgeKeyHash> seen_;  // its edges, once they are many
  std::size_t expansions_ = 0;
  // Lower-cased names that make a node an entry; markEntries fills them from scenario facts and
  // from script files.
  std::unordered_set<std::string> scriptLabels_, scriptFiles_;
  std::vector<Loop> loops_;
};

}  // namespace

// The facts are moved into a temporary Builder, and the finished map is moved out of it; any
// std::exception gives an empty map.
StoryMap BuildStoryMap(std::vector<ScenarioFileFacts> files, const fs::path& root) {
  try {
    return Builder(std::move(files), root).build();
  } catch (const std::exception&) {
    // Memory that runs out on a huge project gives no map rather than half of one.
    return StoryMap{};
  }
}

}  // namespace orvane::story
