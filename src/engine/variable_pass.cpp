#include "engine/variable_pass.h"

#include "engine/project_state.h"
#include "engine/scan_context.h"
#include "engine/variable_findings.h"

namespace orvane::engine {

void VariablePass::readProject(const std::filesystem::path& root) {
  ScanContext ctx;
  SetUpProjectFolders(ctx, root.string());
  std::error_code error;
  ListTopScenarioFiles(ctx, error);
  ListMoreScenarioFiles(ctx);
  std::string buffer;
  for (std::size_t i = 0; i < ctx.fileList.size(); ++i) {
    files_.push_back(ScenarioFileVariables(collector_, ctx.fileList[i],
                                           ctx.filePaths[i].lexically_relative(ctx.root).generic_string(),
                                           ctx.filePaths[i], &buffer));
  }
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
