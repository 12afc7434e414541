/*
 * Lists a project's scenario files and reads them into one joined script. Files directly in
 * scenario are found here (a .ks extension in any case), the nested ones come from the engine's
 * listing, and then all of them are put in the script's order.
 */
#include "script/script_read.h"

#include <algorithm>
#include <system_error>

#include "engine/parallel_for.h"
#include "engine/scenario_files.h"
#include "engine/unicode_text.h"

namespace orvane::script {
namespace fs = std::filesystem;

std::vector<std::string> ListScriptFiles(const fs::path& root) {
  std::vector<std::string> files;
  std::error_code ec;
  // An error opening or stepping through the folder ends the listing with whatever was found so
  // far.
  for (fs::directory_iterator it(root / "scenario", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (engine::lowerWide(it->path().extension().string()) != ".ks") continue;
    files.push_back("scenario/" + it->path().filename().string());
  }
  try {
    for (const engine::ListedScenario& listed : engine::ListNestedScenarioFiles(root)) {
      files.push_back(listed.path.lexically_relative(root).generic_string());
    }
  } catch (const std::exception&) {
    // A folder that cannot be listed leaves its files out, as it leaves them out of the scan.
  }
  std::sort(files.begin(), files.end(), ComesBefore);
  return files;
}

Script ReadProjectScript(const fs::path& root) {
  const std::vector<std::string> names = ListScriptFiles(root);
  std::vector<FileScript> files(names.size());
  // Each task writes only its own slot of files, which is sized beforehand, so no two threads
  // write to the same slot.
  engine::ParallelFor(names.size(), engine::ReadingLanes(2), [&](std::size_t i, unsigned) {
    files[i] = ReadFileScript(root / fs::u8path(names[i]), names[i]);
  });
  return JoinScript(std::move(files));
}

}  // namespace orvane::script
