#pragma once
// Lays a story map's graph description out with Graphviz (the "dot" layout) and draws it as SVG.
// The only code that links Graphviz.
#include <optional>
#include <string>

namespace orvane::story {

// The SVG of a graph description (story_dot.h), or nullopt with `error` set when Graphviz
// could not read or lay it out.
std::optional<std::string> RenderSvg(const std::string& dot, std::string* error = nullptr);

}  // namespace orvane::story
