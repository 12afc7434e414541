#pragma once
// The project's advice on game variables and macro parameters, from every file's facts
// (variable_uses.h): a variable read that nothing sets, one set that nothing reads, an attribute
// a macro call passes that the macro's body never reads, and a parameter the body needs that a
// call does not pass. All four are advisory: beyond the report, never in its counts.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/findings.h"
#include "engine/variable_uses.h"

namespace orvane::engine {

// The script files whose variables count with the scenario's: every .js below others, in path
// order (a folder or file that cannot be read is skipped), with their texts or their uses.
struct ScriptFile {
  std::string relativePath;  // below the root, with "/"
  std::string text;
};
std::vector<ScriptFile> ReadScriptFiles(const std::filesystem::path& root);
std::vector<FileVariableFacts> ReadScriptVariables(const std::filesystem::path& root);

// "f.score", "%face", as an author writes the use.
std::string VariableText(VariableScope scope, std::string_view name);

// Variables the engine itself sets and reads (its back log, read marks and system state, the
// value of an input dialog without a name): never advice.
bool IsEngineVariable(VariableScope scope, std::string_view name);

// What the rules read of the whole project: which names are written and read anywhere, and which
// parameters each macro's body reads. Built once from every file's facts (scenario files and
// script files), then asked file by file.
class VariableAdvice {
 public:
  explicit VariableAdvice(const std::vector<const FileVariableFacts*>& files);
  ~VariableAdvice();
  VariableAdvice(VariableAdvice&&) noexcept;
  VariableAdvice& operator=(VariableAdvice&&) noexcept;

  // The findings placed in `file`, by place (none in a script file). `hints` adds
  // variable-never-read, which only an editor and the JSON format show.
  std::vector<Finding> findingsOf(const FileVariableFacts& file, bool hints) const;

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

// What of a file the project-wide state of VariableAdvice reads, as one text: when a file's
// text changes and its key does not, only that file's own findings can change.
std::string VariableAdviceKey(const FileVariableFacts& file);

// The findings over all `files` (scenario files in listing order, then script files), file by file.
std::vector<Finding> VariableFindings(const std::vector<const FileVariableFacts*>& files, bool hints);

}  // namespace orvane::engine
