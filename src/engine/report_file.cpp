/*
 * Writes a report to "<name>.partial", a file that is opened exclusively, and only later moves it
 * to its final name without ever replacing a file. Opening and publishing walk the same sequence
 * of ReportNameCandidate names. ReportFile.attempt records where opening found a free name, so
 * publishing starts from there and moves on only when another run took the name meanwhile.
 */
#include "engine/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
// On these platforms link() fails with EEXIST when the target name exists, which gives a move that
// never replaces a file.
#define ORVANE_LINK_WITHOUT_REPLACE 1
#include <unistd.h>
#endif

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// Appended after the whole final name, so "r.txt" is written as "r.txt.partial", which no longer
// ends in ".txt".
const char* kPartialSuffix = ".partial";

fs::path PartialOf(const fs::path& finalPath) {
  fs::path partial = finalPath;
  partial += kPartialSuffix;
  return partial;
}

// symlink_status makes a dangling symbolic link count as taking the name.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

enum class Move { Done, NameTaken, Failed };

// Moves `from` to `to` unless `to` exists.
Move MoveWithoutReplacing(const fs::path& from, const fs::path& to, std::string* errorText) {
#ifdef ORVANE_LINK_WITHOUT_REPLACE
  // A hard link is made only where no file has the name, which makes the test and the move one
  // step; file systems without hard links take the path below.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    // The data is now under the final name, so the partial name is only unlinked.
    return Move::Done;
  }
  if (errno == EEXIST) return Move::NameTaken;
#endif
  // When link fails for a reason other than EEXIST, or is not built in, the name is tested first
  // and then renamed.
  if (Exists(to)) return Move::NameTaken;
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return Move::Done;
  if (errorText) *errorText = ec.message();
  return Move::Failed;
}

}  // namespace

// Attempt 0 gives "r.txt", and attempt 1 inserts "_02" before the last dot to give "r_02.txt". A
// name without a dot gets the suffix at its end. The highest attempt, 98, gives "_99", which fits
// the buffer.
fs::path ReportNameCandidate(const fs::path& root, const std::string& stampedName, int attempt) {
  if (attempt == 0) return root / stampedName;
  std::string name = stampedName;
  const std::size_t dot = name.rfind('.');
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "_%02d", attempt + 1);
  name.insert(dot == std::string::npos ? name.size() : dot, suffix);
  return root / name;
}

bool OpenNewReport(TextSink& sink, const fs::path& root, const std::string& stampedName, ReportFile& file,
                   std::string* errorText) {
  // A candidate whose final name exists is skipped. When the partial name is already taken
  // (another run's partial file), the next candidate is tried, and any other open error ends the
  // search.
  for (int attempt = 0; attempt < kReportNameAttempts; ++attempt) {
    const fs::path candidate = ReportNameCandidate(root, stampedName, attempt);
    if (Exists(candidate)) continue;
    bool taken = false;
    if (sink.open(PartialOf(candidate), Durability::EveryWriteKept, errorText, TextSink::Creation::Exclusive, &taken)) {
      file = {root, stampedName, attempt, candidate, PartialOf(candidate), false};
      return true;
    }
    if (!taken) return false;
  }
  if (errorText) *errorText = "同じ時刻のレポートが多すぎます";
  return false;
}

bool PublishReport(TextSink& sink, ReportFile& file, std::string* errorText) {
  sink.close();
  // If the report is already published, or was never opened (empty partialPath), there is nothing
  // to move.
  if (file.published || file.partialPath.empty()) return true;
  // Starts at the name chosen when the file was opened; a name taken since then moves on to the
  // next one, while a failed rename stops and leaves the partial file as it is.
  for (int attempt = file.attempt; attempt < kReportNameAttempts; ++attempt) {
    const fs::path candidate = ReportNameCandidate(file.root, file.stampedName, attempt);
    switch (MoveWithoutReplacing(file.partialPath, candidate, errorText)) {
      case Move::Done:
        file.finalPath = candidate;
        file.published = true;
        return true;
      case Move::NameTaken:
        continue;
      case Move::Failed:
        return false;
    }
  }
  if (errorText) *errorText = "レポートの名前を付けられませんでした";
  return false;
}

}  // namespace orvane::engine
