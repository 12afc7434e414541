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
  if (advice) {
    advice->clear();
    advice->reserve(static_cast<qsizetype>(findings.size()));
    for (const engine::Finding& f : findings) {  // advisory only, as asked
      advice->append({QString::fromStdString(f.relativePath), f.line, QString::fromUtf8(f.rule),
                      QString::fromStdString(f.message), QString::fromStdString(f.hintReplacement)});
    }
  }
  return result;
}

}  // namespace orvane::app
