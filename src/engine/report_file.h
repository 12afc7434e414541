#pragma once
// The report file of one run: created under a name of its own and published under its final
// name only when the run ends, so that no reader ever takes a report in progress, or one that
// another run is writing, for a finished report.
#include <filesystem>
#include <string>

#include "engine/text_sink.h"

namespace orvane::engine {

struct ReportFile {
  std::filesystem::path root;
  std::string stampedName;
  int attempt = 0;                    // of ReportNameCandidate
  std::filesystem::path finalPath;    // the name the report is meant to get
  std::filesystem::path partialPath;  // where it is written meanwhile; not "tag_report_*.txt"
  bool published = false;
};

// The names a report of `stampedName` ("tag_report_<date>_<time>.txt") may get, in the order
// they are tried: the name itself, then "_02" ... "_99" before ".txt", which sort after it.
std::filesystem::path ReportNameCandidate(const std::filesystem::path& root, const std::string& stampedName,
                                          int attempt);
inline constexpr int kReportNameAttempts = 99;

// Opens `sink` on a new partial file for the first candidate name that neither a report nor
// another run's partial file holds. Never opens an existing file.
bool OpenNewReport(TextSink& sink, const std::filesystem::path& root, const std::string& stampedName, ReportFile& file,
                   std::string* errorText);

// Closes `sink` and gives the partial file its final name without replacing any file: when
// another report took the name meanwhile, the next free candidate is used (and finalPath
// updated). Does nothing once published. False when no name could be given; the partial file
// then stays as it is.
bool PublishReport(TextSink& sink, ReportFile& file, std::string* errorText);

}  // namespace orvane::engine
