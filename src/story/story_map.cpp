/*
 * Turns a project's scenario files into a StoryMap and turns a finished map into other forms.
 * BuildStoryMap lists the .ks files and feeds each one through the engine's scenario observer into
 * one StoryPass. It then hands the collected facts to the facts-based BuildStoryMap overload, and
 * any exception on the way gives an empty map. A map can then be converted to engine findings or
 * written as JSON, where every string goes through the escaping helper and node places are written
 * as [file, label] pairs.
 */
#include "story/story_map.h"

#include <algorithm>
#include <system_error>

#include "engine/scenario_files.h"
#include "engine/scenario_observer.h"
#include "engine/unicode_text.h"
#include "story/story_build.h"
#include "story/story_facts.h"

namespace orvane::story {
namespace fs = std::filesystem;
namespace eng = orvane::engine;

namespace {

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
  // Reached only for a value outside the enumerators, which then takes the first kind's name.
  return "jump";
}

std::size_t StoryMap::labelCount() const {
  return static_cast<std::size_t>(
      std::count_if(nodes.begin(), nodes.end(), [](const StoryNode& n) { return !n.label.empty(); }));
}

int StoryMap::find(std::string_view file, std::string_view label) const {
  // The label matches ignoring case through lowerWide, but the file must match byte for byte. The
  // scan is linear and the first node in map order wins.
  const std::string wanted = eng::lowerWide(label);
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].file == file && eng::lowerWide(nodes[n].label) == wanted) return static_cast<int>(n);
  }
  return -1;
}

bool IsBuilderFile(std::string_view file) {
  if (file == "scenario/_preview.ks") return true;
  constexpr std::string_view kSystem = "scenario/system/_";
  // Only files directly in scenario/system whose name starts with "_" count.
  // "scenario/system/_x.ks" qualifies, but "scenario/system/_a/b.ks" does not, because a "/"
  // follows the prefix.
  return file.starts_with(kSystem) && file.find('/', kSystem.size()) == std::string_view::npos;
}

namespace {

// The scenario files the scan reads, below the root with "/": those directly in scenario, then
// those below its folders and below others/plugin.
std::vector<std::string> ListStoryFiles(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  // Error codes instead of exceptions: a missing or unreadable scenario folder ends this loop
  // quietly. Entries whose type cannot be read are skipped, and the extension is lowered first so
  // "A.KS" is listed too.
  for (fs::directory_iterator it(root / "scenario", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (eng::lowerWide(it->path().extension().string()) != ".ks") continue;
    files.push_back("scenario/" + it->path().filename().string());
  }
  try {
    for (const eng::ListedScenario& listed : eng::ListNestedScenarioFiles(root)) {
      files.push_back(listed.path.lexically_relative(root).generic_string());
    }
  } catch (const std::exception&) {
    // A folder that cannot be listed leaves its files out of the map, as it leaves them out of the scan.
  }
  return files;
}

}  // namespace

StoryMap BuildStoryMap(const fs::path& root) {
  try {
    StoryPass pass;
    // u8path reads the relative name as UTF-8, so non-ASCII file names resolve. Every file feeds
    // the same pass, and its facts are taken once after the last file.
    for (const std::string& file : ListStoryFiles(root)) eng::ObserveScenarioFile(root / fs::u8path(file), file, pass);
    return BuildStoryMap(pass.takeFacts(), root);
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
    // The engine form's file drops the 9-byte "scenario/" prefix, so "scenario/a/b.ks" becomes
    // "a/b.ks". Paths without that prefix are kept whole.
    f.file = finding.file.starts_with("scenario/") ? finding.file.substr(9) : finding.file;
    f.line = finding.line;
    // The span is clamped to the stored line. With byteStart 10, byteEnd 50 and a 20-byte line,
    // end becomes 20 and start stays 10, so source is the last 10 bytes. A start past the end
    // collapses to an empty span.
    const std::size_t end = std::min(finding.byteEnd, finding.lineText.size());
    const std::size_t start = std::min(finding.byteStart, end);
    f.span = engine::SpanOnLine(finding.lineText, start, end);
    f.source = finding.lineText.substr(start, end - start);
    const engine::RuleInfo* rule = engine::FindRule(finding.rule);
    // A rule id unknown to the engine's rule table leaves the rule empty.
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
  // Empty arrays close on the same line as their "[", and full ones on their own indented line.
  // Findings carry only rule, file, line and label, without the message or span.
  out += map.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace orvane::story
