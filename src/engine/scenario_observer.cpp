/*
 * Feeds observers the lines exactly as the scan's parse reads them: byte-order mark consumed, CRLF
 * translated, each line through the pipeline and its first tag batch cut. The file and text entry
 * points always end with end(), even when the file cannot be opened. ScenarioFileObservers fans
 * one file's lines out to every pass that accepted it.
 */
#include "engine/scenario_observer.h"

#include "engine/scenario_parse.h"
#include "engine/scenario_reader.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// Every line of the reader, through the line pipeline and the tag cutter as the scan's reading
// (ParseScenarioFile) takes them.
void ObserveLines(ScenarioFileReader& reader, ScenarioFileObserver& observer) {
  reader.consumeByteOrderMark();
  ScenarioLinePipeline pipeline;
  std::string_view stored;
  std::string scratch;
  std::string_view working;
  std::vector<TagMatch> matches;
  int number = 0;
  while (reader.readLine(stored)) {
    ++number;
    ScenarioLine line;
    line.number = number;
    line.stored = stored;
    line.kept = pipeline.prepare(stored, scratch, working);
    // Emptied per line so the span handed on holds only this line's tags.
    matches.clear();
    if (line.kept) {
      const std::size_t more = FindTagMatches(working, 0, kTagBatch, matches);
      line.working = working;
      line.map = &pipeline.lineMap();
      line.tags = matches;
      // A continuation point at or past the line's end means every tag fitted in the batch,
      // reported as 0.
      line.moreTagsAt = more < working.size() ? more : 0;
    }
    observer.line(line);
  }
}

}  // namespace

bool ObserveScenarioFile(const fs::path& path, ScenarioFileObserver& observer) {
  ScenarioFileReader reader(path, NewlineMode::TranslateCrLf);
  const bool opened = reader.isOpen();
  if (opened) ObserveLines(reader, observer);
  observer.end();
  return opened;
}

void ObserveScenarioText(std::string_view text, ScenarioFileObserver& observer) {
  // The text is copied into the reader, and an empty Utf8Damage stands for no earlier read.
  ScenarioFileReader reader(std::string(text), Utf8Damage{}, NewlineMode::TranslateCrLf);
  ObserveLines(reader, observer);
  observer.end();
}

bool ObserveScenarioFile(const fs::path& path, std::string_view file, ScenarioObserver& pass) {
  std::unique_ptr<ScenarioFileObserver> observer = pass.begin(file);
  // A skipping pass still gets the file's regular-file status, with errors caught in ec reading as
  // false, so the result reports whether the file is there.
  if (!observer) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
  }
  return ObserveScenarioFile(path, *observer);
}

void ObserveScenarioText(std::string_view text, std::string_view file, ScenarioObserver& pass) {
  if (std::unique_ptr<ScenarioFileObserver> observer = pass.begin(file)) ObserveScenarioText(text, *observer);
}

ScenarioFileObservers::ScenarioFileObservers(const std::vector<ScenarioObserver*>& passes, std::string_view file) {
  for (ScenarioObserver* pass : passes) {
    // Null passes are ignored, and a pass whose begin returns null gets neither lines nor end for
    // this file.
    if (!pass) continue;
    if (std::unique_ptr<ScenarioFileObserver> observer = pass->begin(file)) observers_.push_back(std::move(observer));
  }
}

void ScenarioFileObservers::line(const ScenarioLine& line) const {
  for (const auto& observer : observers_) observer->line(line);
}

void ScenarioFileObservers::end() const {
  for (const auto& observer : observers_) observer->end();
}

}  // namespace orvane::engine
