/*
 * Turns a DOT description into SVG through Graphviz's context, reader, "dot" layout and SVG
 * renderer, one call at a time under a process-wide mutex. Each stage that succeeds is undone in
 * reverse order before returning, so no Graphviz object outlives the call.
 */
#include "story/story_render.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <mutex>

namespace orvane::story {
namespace {

// Graphviz keeps its error state in globals.
std::mutex graphvizLock;

}  // namespace

std::optional<std::string> RenderSvg(const std::string& dot, std::string* error) {
  const std::lock_guard<std::mutex> hold(graphvizLock);
  agseterr(AGMAX);  // errors come back through the return values, not on standard error
  GVC_t* gvc = gvContext();
  if (!gvc) {
    if (error) *error = "Graphviz を初期化できませんでした。";
    return std::nullopt;
  }
  std::optional<std::string> svg;
  Agraph_t* graph = agmemread(dot.c_str());
  if (!graph) {
    if (error) *error = "グラフの記述を Graphviz が読めませんでした。";
  } else {
    if (gvLayout(gvc, graph, "dot") != 0) {
      if (error) *error = "Graphviz のレイアウトに失敗しました。";
    } else {
      char* data = nullptr;
      unsigned int length = 0;
      // A render that reports success but hands back no data still counts as a failure.
      if (gvRenderData(gvc, graph, "svg", &data, &length) == 0 && data) {
        svg = std::string(data, length);
      } else if (error) {
        *error = "Graphviz が SVG を書き出せませんでした。";
      }
      if (data) gvFreeRenderData(data);
      gvFreeLayout(gvc, graph);
    }
    agclose(graph);
  }
  gvFreeContext(gvc);
  return svg;
}

}  // namespace orvane::story
