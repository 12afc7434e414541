#pragma once
// The language server's protocol state: one incoming JSON-RPC message in, the messages to send
// out. The engine's project model answers; this class speaks LSP around it.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/features/editor_features.h"
#include "engine/project_model.h"
#include "lsp/text_positions.h"
#include "story/story_map.h"

namespace orvane::lsp {

// JSON-RPC and LSP error codes.
namespace errors {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestFailed = -32803;
}  // namespace errors

// A request that was understood but cannot be done (a rename to a name that cannot be used):
// answered with kRequestFailed and the message, which the editor shows.
class RequestFailed : public std::runtime_error {
 public:
  explicit RequestFailed(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The semantic token legend, in the order of the editor features' token types and modifiers.
QJsonArray SemanticTokenTypes();
QJsonArray SemanticTokenModifiers();

// Why a message is not a JSON-RPC 2.0 request, notification or response; empty when it is one.
QString MessageProblem(const QJsonObject& message);

// The project folder for a workspace folder: itself when it holds scenario, else its data
// folder when that does; empty when neither does.
QString ProjectRootOf(const QString& workspaceFolder);

// Where a request's position stands: the file below the root, its line and the byte on it.
struct CursorPlace {
  std::string path;
  std::string_view line;
  int lineNumber = 0;  // 0-based
  std::size_t byte = 0;

  engine::features::TextPoint point() const { return {lineNumber + 1, byte}; }
};

class LanguageServer {
 public:
  // `send`, when given, takes messages that are ready before handle() returns (the diagnostics
  // of the first files while the others are still being checked).
  explicit LanguageServer(std::function<void(const QString&)> log = {},
                          std::function<void(const QJsonObject&)> send = {});
  ~LanguageServer();

  // The messages to send in answer to `message`, in order.
  std::vector<QJsonObject> handle(const QJsonObject& message);

  bool exitRequested() const { return exitRequested_; }
  // 0 after shutdown then exit, 1 for an exit without shutdown.
  int exitCode() const { return shutdownRequested_ ? 0 : 1; }

  static QJsonObject ErrorResponse(const QJsonValue& id, int code, const QString& message);

 private:
  struct Document {
    QString uri;
    std::string text;
  };
  using Out = std::vector<QJsonObject>;

  std::vector<QJsonObject> dispatch(const QJsonObject& message);
  // What to send when handling `message` threw.
  std::vector<QJsonObject> failed(const QJsonObject& message, const QString& what);
  QJsonValue initialize(const QJsonObject& params);
  void initialized(Out& out);
  void didOpen(const QJsonObject& params, Out& out);
  void didChange(const QJsonObject& params, Out& out);
  bool applyChanges(std::string& text, const QJsonValue& changes);
  void didSave(const QJsonObject& params, Out& out);
  void didClose(const QJsonObject& params, Out& out);
  void didChangeWatchedFiles(const QJsonObject& params, Out& out);
  // Reads the project for the first time; throws when part of it could not be read.
  void loadProject(Out& out);
  // Reads the project again; throws, keeping the model as it was, when it could not be read.
  void refreshProject(Out& out);
  std::vector<std::string> adoptOpenedDocuments();
  void couldNotRead(const QString& what, Out& out);
  // After a reading that failed, tries again (at every event and edit until it succeeds).
  void readAgainIfFailed(Out& out);

  QJsonValue definition(const QJsonObject& params);
  QJsonValue references(const QJsonObject& params);
  QJsonValue documentSymbols(const QJsonObject& params);
  QJsonValue hover(const QJsonObject& params);
  QJsonValue completion(const QJsonObject& params);
  QJsonValue signatureHelp(const QJsonObject& params);
  QJsonValue codeActions(const QJsonObject& params);
  QJsonValue prepareRename(const QJsonObject& params);
  QJsonValue rename(const QJsonObject& params);
  QJsonValue semanticTokens(const QJsonObject& params);
  QJsonValue codeLenses(const QJsonObject& params);
  QJsonValue storyMap(const QJsonObject& params);
  QJsonValue storyMapSvg(const QJsonObject& params);

  // Where the server gets the story map: the project's files as saved.
  std::shared_ptr<const story::StoryMap> obtainStoryMap() const;
  // Builds the story map again and publishes the files whose story findings changed.
  void refreshStory(Out& out);
  // A file's findings and its story findings, in line order.
  std::vector<engine::Finding> findingsToPublish(const std::string& relativePath) const;

  QString positionProblem(const QString& method, const QJsonValue& params) const;
  std::optional<CursorPlace> cursorOf(const QJsonObject& params) const;
  // The LSP Location and Range of a range in the model's terms (1-based line, bytes on it).
  QJsonObject locationOf(const engine::features::TextRange& range) const;
  QJsonObject rangeOf(const engine::features::TextRange& range) const;
  QJsonObject rangeOn(std::string_view lineText, int line, std::size_t byteStart, std::size_t byteEnd) const;

  // The file below the root that a URI names, empty when it is not a scenario file of the project.
  std::string relativePathOf(const QString& uri) const;
  QString uriOf(const std::string& relativePath) const;
  std::string_view textOf(const std::string& relativePath) const;
  void publish(const std::string& relativePath, Out& out);
  void publishAll(const std::vector<std::string>& relativePaths, Out& out);
  void notifyChanged(const std::string& relativePath, std::vector<std::string> changed, Out& out);

  std::function<void(const QString&)> log_;
  std::function<void(const QJsonObject&)> send_;
  bool initialized_ = false;
  bool shutdownRequested_ = false;
  bool exitRequested_ = false;
  bool watchRegistration_ = false;
  bool readAgain_ = false;         // the last reading of the project failed
  bool readFailureShown_ = false;  // and the author was told
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  QString workspaceFolder_;
  QString rootPath_;
  std::unique_ptr<engine::ProjectModel> model_;
  std::shared_ptr<const story::StoryMap> story_;                       // of the files as saved
  std::map<std::string, std::vector<engine::Finding>> storyFindings_;  // by path below the root
  std::map<std::string, Document> documents_;                          // open files, by path below the root
  // Open files that are not (yet) scenario files of the project, by URI, with their texts.
  std::map<QString, std::string> unknownDocuments_;
  int nextRequestId_ = 1;
};

}  // namespace orvane::lsp
