#pragma once
// Turns the lines of one scenario file into working lines: drops comment lines, block
// comments and script blocks, and rewrites "@" command lines into bracket form.
#include <string>

namespace orvane::engine {

class ScenarioLinePipeline {
public:
    // False when the line is to be skipped; otherwise `line` is the working line.
    bool prepare(std::string& line);

private:
    bool inBlockComment_ = false;
    bool inScript_ = false;
};

}  // namespace orvane::engine
