#include "engine/line_pipeline.h"

namespace orvane::engine {

bool ScenarioLinePipeline::prepare(std::string& line) {
    const std::size_t firstNonBlank = line.find_first_not_of(" \t\r\n");
    if (firstNonBlank != std::string::npos && line[firstNonBlank] == ';') return false;

    if (inBlockComment_) {
        const std::size_t end = line.find("*/");
        if (end == std::string::npos) return false;
        line.erase(0, end + 2);
        inBlockComment_ = false;
    }
    const std::size_t open = line.find("/*");
    if (open != std::string::npos) {
        const std::size_t close = line.find("*/", open + 2);
        if (close != std::string::npos) {
            line.erase(open, close + 2 - open);  // only the first pair on the line
        } else {
            line.erase(open);
            inBlockComment_ = true;
        }
    }

    if (inScript_) {
        if (line.find("[endscript]") == std::string::npos && line.find("@endscript") == std::string::npos) {
            return false;
        }
        inScript_ = false;
    }
    if (line.find("[iscript") != std::string::npos || line.find("@iscript") != std::string::npos) inScript_ = true;

    const std::size_t firstCommand = line.find_first_not_of(" \t");
    if (firstCommand != std::string::npos && line[firstCommand] == '@') {
        line[firstCommand] = '[';
        line.erase(0, firstCommand);
        line.push_back(']');
    }
    return true;
}

}  // namespace orvane::engine
