#include "engine/scenario_observer.h"

#include "engine/scenario_parse.h"

namespace orvane::engine {
namespace fs = std::filesystem;

// Both read through the scan's own reading of a file (ParseScenarioFile), with nothing the run
// knows: every reader hands out the same lines and tags.
bool ObserveScenarioFile(const fs::path& path, ScenarioFileObserver& observer) {
  const ScenarioFileObservers observers(observer);
  ScenarioParseInputs inputs;
  inputs.observers = &observers;
  std::string buffer;
  ParsedScenario parsed;
  ParseScenarioFile(path, std::nullopt, inputs, buffer, parsed);
  return parsed.opened;
}

void ObserveScenarioText(std::string_view text, ScenarioFileObserver& observer) {
  const ScenarioFileObservers observers(observer);
  ScenarioParseInputs inputs;
  inputs.observers = &observers;
  std::string buffer;
  ParsedScenario parsed;
  ParseScenarioFile({}, KeptScenarioText{std::string(text), Utf8Damage{}}, inputs, buffer, parsed);
}

bool ObserveScenarioFile(const fs::path& path, std::string_view file, ScenarioObserver& pass) {
  std::unique_ptr<ScenarioFileObserver> observer = pass.begin(file);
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
    if (!pass) continue;
    if (std::unique_ptr<ScenarioFileObserver> observer = pass->begin(file)) {
      observers_.push_back(observer.get());
      owned_.push_back(std::move(observer));
    }
  }
}

void ScenarioFileObservers::line(const ScenarioLine& line) const {
  for (ScenarioFileObserver* observer : observers_) observer->line(line);
}

void ScenarioFileObservers::end() const {
  for (ScenarioFileObserver* observer : observers_) observer->end();
}

}  // namespace orvane::engine
