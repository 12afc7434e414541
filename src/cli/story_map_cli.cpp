/*
 * Handles orvane-scan's story map outside a scan and adds story findings into a scan.
 * ParseStoryMapRequest turns the arguments into a StoryMapRequest that carries any error.
 * RunStoryMap checks the folder and the output extension, builds the map from the root, and writes
 * JSON, DOT, or SVG rendered from the DOT text. AddStoryFindings builds a map instead from the
 * facts a scan's StoryPass gathered and appends that map's findings. The SVG form needs
 * ORVANE_WITH_STORY_RENDER at build time.
 */
#include "cli/story_map_cli.h"

#include <fstream>
#include <iostream>
#include <system_error>

#include "story/story_build.h"
#include "story/story_dot.h"
#include "story/story_map.h"
#ifdef ORVANE_WITH_STORY_RENDER
#include "story/story_render.h"
#endif

namespace orvane::cli {
namespace fs = std::filesystem;

const char* const kStoryMapHelp =
    "\n"
    "ストーリーマップ / Story map:\n"
    "  orvane-scan --story-map FILE [--story-map-file scenario/x.ks] PROJECT_ROOT\n"
    "                    解析せずにストーリーマップを FILE に書き出します。拡張子で形式を選びます:\n"
    "                    .svg (図)、.json、.dot。ラベルが400を超えるプロジェクトはファイル単位の図になり、\n"
    "                    --story-map-file で1ファイルの図を描きます\n"
    "                    writes the story map to FILE without scanning; the extension picks the form\n"
    "                    (.svg picture, .json, .dot). Over 400 labels the picture shows files; \n"
    "                    --story-map-file draws one file\n";

std::optional<StoryMapRequest> ParseStoryMapRequest(const std::vector<std::string>& args) {
  bool asked = false;
  // Either option alone switches to this mode; --story-map-file without --story-map is turned into
  // an error after the loop.
  for (const std::string& a : args) asked |= a == "--story-map" || a == "--story-map-file";
  if (!asked) return std::nullopt;
  StoryMapRequest request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--story-map" || a == "--story-map-file") {
      // Both options take the next argument, and a repeated option replaces the earlier value;
      // there is no "--story-map=FILE" form, which falls to the unknown-option branch below.
      if (i + 1 >= args.size()) {
        request.error = a + " にはファイルを指定してください。";
        return request;
      }
      (a == "--story-map" ? request.output : request.onlyFile) = args[++i];
    } else if (a == "--quiet") {
      // Nothing is printed but errors anyway.
    } else if (a.starts_with("--")) {
      request.error = "--story-map と一緒に使えないオプションです: " + a;
      return request;
    } else if (request.root.empty()) {
      request.root = a;
    } else {
      request.error = "プロジェクトフォルダは1つだけ指定してください: " + a;
      return request;
    }
  }
  // Output is checked first, so a request with neither a file nor a root reports the missing
  // --story-map FILE.
  if (request.output.empty())
    request.error = "--story-map-file には --story-map FILE も指定してください。";
  else if (request.root.empty())
    request.error = "プロジェクトフォルダを指定してください。";
  return request;
}

int RunStoryMap(const StoryMapRequest& request) {
  if (!request.error.empty()) {
    std::cerr << "orvane-scan: " << request.error << "\n";
    return 2;
  }
  std::error_code ec;
  // Unlike the script mode, no data subfolder is tried: the root itself must hold scenario.
  const fs::path root = fs::absolute(request.root, ec).lexically_normal();
  if (ec || !fs::is_directory(root / "scenario", ec)) {
    std::cerr << "orvane-scan: scenario フォルダが見つかりません: " << request.root << "\n";
    return 2;
  }
  const std::string extension = fs::path(request.output).extension().string();
  // Checked before the map is built, so a wrong name fails without reading the project; the
  // comparison is exact, so ".SVG" is refused.
  if (extension != ".json" && extension != ".dot" && extension != ".svg") {
    std::cerr << "orvane-scan: --story-map のファイルの拡張子は .svg / .json / .dot のどれかにしてください: "
              << request.output << "\n";
    return 2;
  }
  const story::StoryMap map = story::BuildStoryMap(root);
  story::DotOptions options;
  options.onlyFile = request.onlyFile;
  while (options.onlyFile.starts_with("./")) options.onlyFile.erase(0, 2);
  // Leading "./" pieces are stripped first, so "././scenario/a.ks" is looked up as
  // "scenario/a.ks". A negative index from find means the map has no such file, and the error
  // quotes the name as the user gave it.
  if (!options.onlyFile.empty() && map.find(options.onlyFile, "") < 0) {
    std::cerr << "orvane-scan: --story-map-file のシナリオファイルがマップにありません: " << request.onlyFile << "\n";
    return 2;
  }
  std::string text;
  // The JSON form ignores options, so --story-map-file changes only the .dot and .svg outputs.
  if (extension == ".json") {
    text = story::StoryMapJson(map);
  } else if (extension == ".dot") {
    text = story::StoryMapDot(map, options);
  } else {
#ifdef ORVANE_WITH_STORY_RENDER
    std::string error;
    // The SVG is rendered from the same DOT text the .dot form would write; a render failure gives
    // exit 1, while a build without the renderer gives exit 2.
    const auto svg = story::RenderSvg(story::StoryMapDot(map, options), &error);
    if (!svg) {
      std::cerr << "orvane-scan: " << error << "\n";
      return 1;
    }
    text = *svg;
#else
    std::cerr << "orvane-scan: この構成では SVG を描けません (Graphviz なしでビルドされています)。\n";
    return 2;
#endif
  }
  // Binary mode writes the text's bytes unchanged; closing the stream before the check makes a
  // failed final flush count as a write failure.
  std::ofstream out(request.output, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "orvane-scan: ストーリーマップを書き出せませんでした: " << request.output << "\n";
    return 1;
  }
  std::size_t unreachable = 0;
  // reachable is a bool, so each node that is not reachable adds 1.
  for (const story::StoryNode& node : map.nodes) unreachable += !node.reachable;
  std::cout << "ストーリーマップ: " << request.output << " (ノード " << map.nodes.size() << "、辺 " << map.edges.size()
            << "、到達しないノード " << unreachable << "、指摘 " << map.findings.size() << ")\n";
  return 0;
}

// Builds the map from the facts taken out of pass rather than from the folder, converts its
// findings to engine findings, and moves each one onto the end of findings, keeping the findings
// already there.
void AddStoryFindings(std::vector<engine::Finding>& findings, story::StoryPass& pass, const fs::path& root) {
  const story::StoryMap map = story::BuildStoryMap(pass.takeFacts(), root);
  for (engine::Finding& finding : story::StoryFindingsAsEngineFindings(map, root)) {
    findings.push_back(std::move(finding));
  }
}

}  // namespace orvane::cli
