#pragma once

#include <ostream>
#include <string>

namespace orvane::cli {

enum class RcAction { Seal, Verify };

// After a completed scan: seals the release candidate or verifies it against the state folder
// the window uses (or the one --state-dir names), printing the reason or the verification
// rows. Returns 0 when sealed / SEALED, otherwise 1. Paths are UTF-8.
int RunReleaseCandidate(RcAction action, const std::string& projectRoot, const std::string& reportPath,
                        std::ostream& out, std::ostream& err);

}  // namespace orvane::cli
