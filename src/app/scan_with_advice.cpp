#include "app/scan_with_advice.h"

#include <vector>

#include "engine/run_scanner.h"
#include "engine/suppression.h"

namespace orvane::app {

int RunScanWithAdvice(const std::string& root, bool deleteUnused, bool scanAll,
                      QVector<problems::AdvisoryFinding>* advice) {
  std::vector<engine::Finding> findings;
  engine::ScanOptions options;
  options.deleteUnusedFiles = deleteUnused;
  options.scanAllFiles = scanAll;
  options.findings = &findings;
  options.advisoryFindingsOnly = true;
  const int result = engine::RunScanner(root, options);
  engine::DropSilencedAdvisoryFindings(findings, root);
  if (advice) *advice = problems::AdviceFromFindings(findings);  // advisory only, as asked
  return result;
}

}  // namespace orvane::app
