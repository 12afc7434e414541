#pragma once
// How the game engine turns an attribute value into a path: its notion of a computed value,
// of an address that is not a project file, and of the folder a value is read from.
#include <string>
#include <string_view>

namespace orvane::engine {

// A value the engine computes while the game runs: it starts with "&", "%" or a backtick,
// or holds "[" or "{" (an embedded expression). Blanks around it do not count.
bool IsEngineDynamic(std::string_view value);

// A real address: http:, https:, file: or data:, anything with "://", or a drive letter such as
// "C:". Never a file of the project.
bool IsAddressValue(std::string_view value);

// Which names the engine's own address test ($.isHTTP in tyrano/libs.js) takes for addresses by
// their first four letters alone. The current engine tests "http" and "file"; older engines test
// only "http". Such a name is loaded unchanged, from the game's folder (where index.html is),
// not from the tag's base folder.
struct EngineAddressRule {
  bool http = true;
  bool file = true;
};

// Whether the engine's address test under `rule` takes `value` (not a real address) for one.
bool EngineReadsAsAddress(std::string_view value, const EngineAddressRule& rule);

// The value as the browser asks for it: without a query ("?…") or fragment ("#…").
std::string_view WithoutQuery(std::string_view value);

// How a tag builds the path from its value and base folder.
enum class PathBuild {
  Concat,          // "./data/" + folder + "/" + value, unless the value is already absolute
  ConcatAlways,    // the same, even for a value that looks absolute
  ParseStorage,    // folder below data/ only when its first segment is a data folder
  FromGameFolder,  // the value is a path from the game's folder (where data/ lives)
};

struct EnginePath {
  bool address = false;  // a URL or similar: nothing to check
  bool outside = false;  // leaves the project root (data/), e.g. the engine's tyrano/ folder
  // The engine's address test took the name (see EngineAddressRule): `game` is where the game
  // looks, from its own folder.
  bool readAsAddress = false;
  bool aboveGame = false;  // a ".." leaves even the game's folder: nothing to look at
  std::string inRoot;      // "/"-separated, relative to the project root; when neither of the above
  std::string game;        // "/"-separated, relative to the game's folder, "." and ".." resolved
  // A folder listing of the run already showed a file at inRoot (found ahead of the checks);
  // false says nothing.
  bool listed = false;
};

// The path the engine requests for `value` (with "\" already turned into "/") read from
// `folder` the way `build` says, a query or fragment dropped.
EnginePath BuildEnginePath(std::string_view value, std::string_view folder, PathBuild build,
                           const EngineAddressRule& rule = {});
// The same into `out`, whose strings keep their storage.
void BuildEnginePath(std::string_view value, std::string_view folder, PathBuild build, EnginePath& out,
                     const EngineAddressRule& rule = {});

// The ledger's form: the path below the root with "\" separators, "..\" + the game path for
// a path outside the root, empty for an address.
std::string LedgerPathText(const EnginePath& path);
// The same into `out`, replacing what it held.
void AssignLedgerPathText(std::string& out, const EnginePath& path);

// "." segments dropped, each ".." taking away the segment before it; false when a ".." has
// nothing left to take away.
bool ResolveDotSegments(std::string_view path, std::string& resolved);

}  // namespace orvane::engine
