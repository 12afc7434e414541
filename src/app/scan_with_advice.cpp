#include "app/scan_with_advice.h"

#include <vector>

#include "engine/run_scanner.h"
#include "engine/suppression.h"
#include "engine/variable_pass.h"

namespace orvane::app {

int RunScanWithAdvice(const std::string& root, bool deleteUnused, bool scanAll,
                      QVector<problems::AdvisoryFinding>* advice) {
  std::vector<engine::Finding> findings;
  engine::ScanOptions options;
  options.deleteUnusedFiles = deleteUnused;
  options.scanAllFiles = scanAll;
  options.findings = &findings;
  options.advisoryFindingsOnly = true;
  engine::VariablePass variables;  // rides along the scan's reading of each file
  options.observers.push_back(&variables);
  const int result = engine::RunScanner(root, options);
  for (engine::Finding& finding : variables.findings(root, false)) findings.push_back(std::move(finding));
  engine::DropSilencedAdvisoryFindings(findings, root);
  if (advice) *advice = problems::AdviceFromFindings(findings);  // advisory only, as asked
  return result;
}

}  // namespace orvane::app
