/*
 * Applies disable-next-line comments to advisory findings. A finding on line n is checked against
 * line n-1 of its file, and each file is read once and cached by relative path for all the
 * findings in it.
 */
#include "engine/suppression.h"

#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

namespace orvane::engine {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The file's lines as the scan numbers them (LF ends a line; a CR before it is dropped).
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  // A file that does not open yields no lines, so none of its findings is silenced.
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

bool SilencesNextLine(std::string_view lineAbove, std::string_view rule) {
  std::string_view above = TrimBlanks(lineAbove);
  // A byte order mark may come before the comment on a file's first line.
  if (above.starts_with("\xEF\xBB\xBF")) above = TrimBlanks(above.substr(3));
  if (!above.starts_with(';')) return false;
  above = TrimBlanks(above.substr(1));
  if (!above.starts_with(kDisableNextLine)) return false;
  std::string_view ids = above.substr(kDisableNextLine.size());
  // The keyword must end at a blank or at the line's end, so "orvane-disable-next-lines" does not
  // count as the keyword.
  if (!ids.empty() && ids.front() != ' ' && ids.front() != '\t') return false;  // another word
  bool anyId = false;
  while (!ids.empty()) {
    const std::size_t start = ids.find_first_not_of(" \t,");
    if (start == std::string_view::npos) break;
    ids.remove_prefix(start);
    const std::size_t end = std::min(ids.find_first_of(" \t,"), ids.size());
    // Ids are compared exactly: "; orvane-disable-next-line a, b" silences rule b but not rule c.
    if (ids.substr(0, end) == rule) return true;
    anyId = true;
    ids.remove_prefix(end);
  }
  // A list made only of separators, such as ", ,", counts as no ids, so every rule is silenced.
  return !anyId;
}

void DropSilencedAdvisoryFindings(std::vector<Finding>& findings, const std::filesystem::path& root) {
  std::unordered_map<std::string, std::vector<std::string>> files;
  std::erase_if(findings, [&](const Finding& finding) {
    if (!IsAdvisory(finding.rule) || finding.line < 2) return false;
    auto it = files.find(finding.relativePath);
    if (it == files.end()) it = files.emplace(finding.relativePath, LinesOf(root / finding.relativePath)).first;
    const std::vector<std::string>& lines = it->second;
    const auto above = static_cast<std::size_t>(finding.line - 2);
    return above < lines.size() && SilencesNextLine(lines[above], finding.rule);
  });
}

}  // namespace orvane::engine
