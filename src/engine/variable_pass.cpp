/*
 * Gives each scanned scenario file a facts slot that its reader fills, then joins those slots with
 * the script files' facts to build the advice.
 */
#include "engine/variable_pass.h"

#include "engine/variable_findings.h"

namespace orvane::engine {

std::unique_ptr<ScenarioFileObserver> VariablePass::begin(std::string_view file) {
  // A deque keeps earlier slots in place as new ones are added, so each reader's reference stays
  // good.
  FileVariableFacts& facts = files_.emplace_back();
  facts.relativePath.assign(file);
  facts.file = ListedNameOf(file);
  return std::make_unique<VariableFileReader>(facts);
}

std::vector<Finding> VariablePass::findings(const std::filesystem::path& root, bool hints) const {
  const std::vector<FileVariableFacts> scripts = ReadScriptVariables(root);
  std::vector<const FileVariableFacts*> all;
  all.reserve(files_.size() + scripts.size());
  for (const FileVariableFacts& file : files_) all.push_back(&file);
  for (const FileVariableFacts& script : scripts) all.push_back(&script);
  return VariableFindings(all, hints);
}

}  // namespace orvane::engine
