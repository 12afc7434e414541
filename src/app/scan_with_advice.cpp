#include "app/scan_with_advice.h"

#include <memory>
#include <vector>

#include "engine/run_scanner.h"
#include "engine/suppression.h"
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
  options.observers = {&scriptPass};
  const int result = engine::RunScanner(root, options);
  engine::DropSilencedAdvisoryFindings(findings, root);
  if (outcome) {
    outcome->advisory.clear();
    outcome->advisory.reserve(static_cast<qsizetype>(findings.size()));
    for (const engine::Finding& f : findings) {  // advisory only, as asked
      outcome->advisory.append({QString::fromStdString(f.relativePath), f.line, QString::fromUtf8(f.rule),
                                QString::fromStdString(f.message), QString::fromStdString(f.hintReplacement)});
    }
    outcome->script = std::make_shared<const script::Script>(script::JoinScript(scriptPass.takeFiles()));
  }
  return result;
}

}  // namespace orvane::app
