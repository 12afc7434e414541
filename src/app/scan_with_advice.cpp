/*
 * Runs the scanner once over root with a script pass and a variable pass riding on its reading of
 * the files, keeping only advisory findings. The variable findings are appended afterwards and the
 * silenced ones dropped, before the advice and the joined script go into outcome.
 */
#include "app/scan_with_advice.h"

#include <memory>
#include <vector>

#include "engine/run_scanner.h"
#include "engine/suppression.h"
#include "engine/variable_pass.h"
#include "script/script_collector.h"

namespace orvane::app {

int RunScanWithAdvice(const std::string& root, bool deleteUnused, bool scanAll, workspace::ScanOutcome* outcome) {
  std::vector<engine::Finding> findings;
  script::ScriptPass scriptPass;
  engine::ScanOptions options;
  options.deleteUnusedFiles = deleteUnused;
  options.scanAllFiles = scanAll;
  options.findings = &findings;
  options.advisoryFindingsOnly = true;
  engine::VariablePass variables;  // rides along the scan's reading of each file
  options.observers = {&scriptPass, &variables};
  const int result = engine::RunScanner(root, options);
  for (engine::Finding& finding : variables.findings(root, false)) findings.push_back(std::move(finding));
  // Dropping after the append lets the silencing for root apply to the variable findings too.
  engine::DropSilencedAdvisoryFindings(findings, root);
  // With a null outcome, the collected findings and script are discarded and only the scanner's
  // result is returned.
  if (outcome) {
    outcome->advisory = problems::AdviceFromFindings(findings);  // advisory only, as asked
    outcome->script = std::make_shared<const script::Script>(script::JoinScript(scriptPass.takeFiles()));
  }
  return result;
}

}  // namespace orvane::app
