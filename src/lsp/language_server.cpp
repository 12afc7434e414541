/*
 * Runs the server's message loop: handle takes one decoded JSON-RPC message and returns the
 * messages to send. Before that, dispatch checks the message's shape and the order of initialize
 * and shutdown, then routes it. The state is the project model read from the scenario root found
 * at initialize, plus the editor's texts and flags for a failed read. documents_ holds project
 * files, and unknownDocuments_ holds other files until the project knows them. Edit, save and
 * watched-file notifications feed texts to the model and publish each file whose findings changed.
 * A failed read keeps the last model and is retried on the next event.
 */
#include "lsp/language_server.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "lsp/diagnostics.h"

namespace orvane::lsp {

namespace {

// Texts shown to the author.
const QString kNoScenarioText = QStringLiteral(
    "Orvane: このフォルダにはTyranoScriptのプロジェクト（scenario フォルダ、または data/scenario "
    "フォルダ）が見つかりません。診断は行いません。");

QJsonObject Notification(const QString& method, const QJsonValue& params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

QJsonObject Response(const QJsonValue& id, const QJsonValue& result) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"result", result}};
}

// A URI that is not a local file gives an empty path, which callers take as outside the project.
QString LocalPathOf(const QString& uri) {
  const QUrl url(uri);
  return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
}

}  // namespace

// Checks in order and returns the first problem, or an empty string. An id with neither result nor
// error is not a response, so {"jsonrpc":"2.0","id":1} without a method fails the last check.
QString MessageProblem(const QJsonObject& message) {
  if (message.value("jsonrpc") != QJsonValue("2.0")) return QStringLiteral("the message is not JSON-RPC 2.0");
  if (message.contains("method") && !message.value("method").isString()) {
    return QStringLiteral("the method is not a string");
  }
  if (message.contains("id") && !message.value("id").isString() && !message.value("id").isDouble()) {
    return QStringLiteral("the id is neither a number nor a string");
  }
  const bool response = message.contains("id") && (message.contains("result") || message.contains("error"));
  if (!message.contains("method") && !response) {
    return QStringLiteral("the message is neither a request, a notification nor a response");
  }
  return {};
}

// The scenario folder may sit in the workspace folder itself or under its data folder. The root is
// the folder that holds it, so /p with only /p/data/scenario gives /p/data. Empty when neither
// exists.
QString ProjectRootOf(const QString& workspaceFolder) {
  if (workspaceFolder.isEmpty()) return {};
  const QDir folder(workspaceFolder);
  if (QFileInfo(folder.filePath("scenario")).isDir()) return QDir::cleanPath(folder.absolutePath());
  if (QFileInfo(folder.filePath("data/scenario")).isDir()) return QDir::cleanPath(folder.filePath("data"));
  return {};
}

QJsonObject LanguageServer::ErrorResponse(const QJsonValue& id, int code, const QString& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", QJsonObject{{"code", code}, {"message", message}}}};
}

// log_ becomes a no-op when absent, so it can be called unchecked. send_ may stay empty, in which
// case loadProject leaves its messages in out.
LanguageServer::LanguageServer(std::function<void(const QString&)> log, std::function<void(const QJsonObject&)> send)
    : log_(std::move(log)), send_(std::move(send)) {
  if (!log_) log_ = [](const QString&) {};
}

LanguageServer::~LanguageServer() = default;

// Nothing escapes handle; every exception becomes the messages failed builds.
std::vector<QJsonObject> LanguageServer::handle(const QJsonObject& message) {
  // The engine reports a folder it cannot read by throwing; the server says so and goes on.
  try {
    return dispatch(message);
  } catch (const std::exception& error) {
    return failed(message, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    return failed(message, QStringLiteral("unknown error"));
  }
}

// Only a request, with both id and method, gets an error response. A failing initialized or
// didChangeWatchedFiles notification is reported through couldNotRead; other notifications are
// only logged.
std::vector<QJsonObject> LanguageServer::failed(const QJsonObject& message, const QString& what) {
  const QString method = message.value("method").toString();
  log_(method + " failed: " + what);
  Out out;
  if (message.contains("id") && message.contains("method")) {
    out.push_back(ErrorResponse(message.value("id"), errors::kInternalError, what));
  } else if (method == "initialized" || method == "workspace/didChangeWatchedFiles") {
    couldNotRead(what, out);
  }
  return out;
}

// The model read last stays, with every finding published from it; the project is read again
// on the next event or edit. The author hears of it once until it can be read again.
void LanguageServer::couldNotRead(const QString& what, Out& out) {
  log_(QStringLiteral("the project could not be read: ") + what);
  // readAgain_ is set on every failure. readFailureShown_ is cleared only when loadProject or
  // refreshProject reads the project whole, so one message covers a run of failures.
  readAgain_ = true;
  if (readFailureShown_) return;
  readFailureShown_ = true;
  // Type 1 shows the message as an error.
  out.push_back(Notification(
      "window/showMessage",
      QJsonObject{
          {"type", 1},
          {"message",
           QStringLiteral("Orvane: プロジェクトを読めませんでした（%1）。読めるようになると、次の変更で読み直します。")
               .arg(what)}}));
}

void LanguageServer::readAgainIfFailed(Out& out) {
  // Does nothing after a good read or when there is no project root. With a model the project is
  // refreshed and the open texts are kept; without one it is loaded from scratch.
  if (!readAgain_ || rootPath_.isEmpty()) return;
  try {
    if (model_) {
      refreshProject(out);
    } else {
      loadProject(out);
    }
  } catch (const std::exception& error) {
    couldNotRead(QString::fromLocal8Bit(error.what()), out);
    return;
  }
  // A reader that returns normally has cleared readAgain_, so this logs every retry that did not
  // throw.
  if (!readAgain_) log_(QStringLiteral("the project could be read again"));
}

// The checks run in a fixed order: malformed messages, responses, exit, messages before
// initialize, requests after shutdown, then the method itself.
std::vector<QJsonObject> LanguageServer::dispatch(const QJsonObject& message) {
  Out out;
  const QString method = message.value("method").toString();
  const bool isRequest = message.contains("id") && message.contains("method");
  const QJsonValue id = message.value("id");
  const QJsonObject params = message.value("params").toObject();
  // A malformed message gets an InvalidRequest answer whether or not it had an id.
  if (const QString problem = MessageProblem(message); !problem.isEmpty()) {
    log_(problem);
    // An id that cannot be read is answered as null, as JSON-RPC says.
    const bool idReadable = id.isString() || id.isDouble();
    out.push_back(ErrorResponse(idReadable ? id : QJsonValue(QJsonValue::Null), errors::kInvalidRequest, problem));
    return out;
  }
  // Answers from the client, such as the one to client/registerCapability, are dropped.
  if (!message.contains("method")) return out;  // a response to one of our requests
  // exit is taken before the initialize check, so it works in any state; it only sets
  // exitRequested_.
  if (method == "exit") {
    exitRequested_ = true;
    return out;
  }
  // Before initialize, requests get ServerNotInitialized and notifications are dropped.
  if (!initialized_ && method != "initialize") {
    if (isRequest) out.push_back(ErrorResponse(id, errors::kServerNotInitialized, "the server is not initialized"));
    return out;
  }
  // After shutdown, requests are refused, a second shutdown included, while notifications still
  // run.
  if (shutdownRequested_ && isRequest) {
    out.push_back(ErrorResponse(id, errors::kInvalidRequest, "the server is shutting down"));
    return out;
  }
  if (method == "initialize") {
    if (initialized_) {
      out.push_back(ErrorResponse(id, errors::kInvalidRequest, "initialize was already received"));
    } else {
      out.push_back(Response(id, initialize(params)));
    }
    return out;
  }
  if (method == "initialized") {
    initialized(out);
    return out;
  }
  if (method == "shutdown") {
    shutdownRequested_ = true;
    out.push_back(Response(id, QJsonValue::Null));
    return out;
  }
  if (method == "textDocument/didOpen") {
    didOpen(params, out);
  } else if (method == "textDocument/didChange") {
    didChange(params, out);
  } else if (method == "textDocument/didSave") {
    didSave(params, out);
  } else if (method == "textDocument/didClose") {
    didClose(params, out);
  } else if (method == "workspace/didChangeWatchedFiles") {
    didChangeWatchedFiles(params, out);
  } else if (isRequest) {
    using Handler = QJsonValue (LanguageServer::*)(const QJsonObject&);
    // Built once on first use; each handler takes the params object and returns the result.
    static const std::map<QString, Handler> handlers = {
        {"textDocument/definition", &LanguageServer::definition},
        {"textDocument/references", &LanguageServer::references},
        {"textDocument/documentSymbol", &LanguageServer::documentSymbols},
        {"textDocument/hover", &LanguageServer::hover},
        {"textDocument/completion", &LanguageServer::completion},
        {"textDocument/signatureHelp", &LanguageServer::signatureHelp},
        {"textDocument/codeAction", &LanguageServer::codeActions},
        {"textDocument/prepareRename", &LanguageServer::prepareRename},
        {"textDocument/rename", &LanguageServer::rename},
        {"textDocument/semanticTokens/full", &LanguageServer::semanticTokens},
    };
    const auto handler = handlers.find(method);
    if (handler == handlers.end()) {
      out.push_back(ErrorResponse(id, errors::kMethodNotFound, "unknown method: " + method));
    } else if (const QString problem = positionProblem(method, message.value("params")); !problem.isEmpty()) {
      log_(method + ": " + problem);
      out.push_back(ErrorResponse(id, errors::kInvalidParams, problem));
    } else {
      try {
        // Exceptions other than RequestFailed reach handle, which answers with an internal error.
        out.push_back(Response(id, (this->*handler->second)(params)));
      } catch (const RequestFailed& failure) {
        out.push_back(ErrorResponse(id, errors::kRequestFailed, QString::fromStdString(failure.what())));
      }
    }
  }
  // Other notifications ($/cancelRequest, $/setTrace, ...) need nothing.
  return out;
}

// Why a position or range a request names cannot stand in its document; empty when it can.
// A document the server does not hold is left to the request, which finds nothing there.
QString LanguageServer::positionProblem(const QString& method, const QJsonValue& params) const {
  // Only codeAction (a range) and the position requests are checked; any other method passes.
  const bool range = method == "textDocument/codeAction";
  const bool position = method == "textDocument/definition" || method == "textDocument/references" ||
                        method == "textDocument/hover" || method == "textDocument/completion" ||
                        method == "textDocument/prepareRename" || method == "textDocument/rename";
  if (!range && !position) return {};
  if (!params.isObject()) return QStringLiteral("params is not an object");
  const QJsonObject object = params.toObject();
  const std::string path = relativePathOf(object.value("textDocument").toObject().value("uri").toString());
  // Lines are counted in the text the server holds, which is the editor's text when the file is
  // open.
  const int lineCount = path.empty() ? std::numeric_limits<int>::max() : LineIndex(textOf(path)).lineCount();
  const std::string problem =
      range ? RangeProblem(object.value("range"), lineCount) : PositionProblem(object.value("position"), lineCount);
  return QString::fromStdString(problem);
}

QJsonValue LanguageServer::initialize(const QJsonObject& params) {
  initialized_ = true;
  const QJsonObject capabilities = params.value("capabilities").toObject();
  const QJsonArray encodings = capabilities.value("general").toObject().value("positionEncodings").toArray();
  // UTF-8 is chosen only when the client lists it; otherwise UTF-16, the protocol's default.
  encoding_ = encodings.contains(QJsonValue("utf-8")) ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
  // Records whether the client can register a file watcher; without one, didSave stands in for the
  // watcher.
  watchRegistration_ = capabilities.value("workspace")
                           .toObject()
                           .value("didChangeWatchedFiles")
                           .toObject()
                           .value("dynamicRegistration")
                           .toBool();
  // The first workspace folder wins, then rootUri; rootPath is a plain path and is taken as it is.
  const QJsonArray folders = params.value("workspaceFolders").toArray();
  if (!folders.isEmpty()) {
    workspaceFolder_ = LocalPathOf(folders.first().toObject().value("uri").toString());
  } else if (params.value("rootUri").isString()) {
    workspaceFolder_ = LocalPathOf(params.value("rootUri").toString());
  } else if (params.value("rootPath").isString()) {
    workspaceFolder_ = params.value("rootPath").toString();
  }
  // Empty when no scenario folder is found, which keeps the project from ever being loaded.
  rootPath_ = ProjectRootOf(workspaceFolder_);

  // Change kind 2 is incremental sync, so didChange sends ranged edits for applyChanges; saves
  // come without text.
  const QJsonObject sync{{"openClose", true}, {"change", 2}, {"save", QJsonObject{{"includeText", false}}}};
  QJsonObject serverCapabilities{
      {"positionEncoding", encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", sync},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"documentSymbolProvider", true},
      {"hoverProvider", true},
      {"completionProvider", QJsonObject{{"triggerCharacters", QJsonArray{"[", "@", "=", "\"", "*", "/", " "}}}},
      {"signatureHelpProvider", QJsonObject{{"triggerCharacters", QJsonArray{" "}}}},
      {"codeActionProvider", QJsonObject{{"codeActionKinds", QJsonArray{"quickfix"}}}},
      {"renameProvider", QJsonObject{{"prepareProvider", true}}},
      {"semanticTokensProvider", QJsonObject{{"legend", QJsonObject{{"tokenTypes", SemanticTokenTypes()},
                                                                    {"tokenModifiers", SemanticTokenModifiers()}}},
                                             {"full", true}}},
  };
  return QJsonObject{{"capabilities", serverCapabilities},
                     {"serverInfo", QJsonObject{{"name", "orvane-lsp"}, {"version", ORVANE_VERSION}}}};
}

void LanguageServer::initialized(Out& out) {
  // With no root no model is made, so relativePathOf finds no project file and every request finds
  // nothing.
  if (rootPath_.isEmpty()) {
    out.push_back(Notification("window/showMessage", QJsonObject{{"type", 2}, {"message", kNoScenarioText}}));
    log_("no scenario folder in " + workspaceFolder_);
    return;
  }
  // The client's output shows which folder is checked, the way orvane-scan prints it.
  log_(QStringLiteral("解析するフォルダ: ") + rootPath_);
  if (watchRegistration_) {
    // Registers one watcher over every file below the root. The id comes from nextRequestId_, and
    // dispatch drops the client's answer.
    const QJsonObject watcher{{"globPattern", QDir(rootPath_).filePath("**/*")}};
    const QJsonObject registration{{"id", "orvane-watch"},
                                   {"method", "workspace/didChangeWatchedFiles"},
                                   {"registerOptions", QJsonObject{{"watchers", QJsonArray{watcher}}}}};
    out.push_back({{"jsonrpc", "2.0"},
                   {"id", nextRequestId_++},
                   {"method", "client/registerCapability"},
                   {"params", QJsonObject{{"registrations", QJsonArray{registration}}}}});
  }
  // If loading throws, failed tells the author, since the method is initialized.
  loadProject(out);
}

void LanguageServer::loadProject(Out& out) {
  readAgain_ = true;  // until the project was read whole
  auto model = std::make_unique<engine::ProjectModel>(rootPath_.toStdString(), false);
  // A folder with no scenarios and no read problem is not a failure: the flag is cleared and no
  // model is made.
  if (!model->hasScenarioFolder() && model->readProblem().empty()) {
    readAgain_ = false;
    out.push_back(Notification("window/showMessage", QJsonObject{{"type", 2}, {"message", kNoScenarioText}}));
    return;
  }
  // Only a model that found its scenario folder replaces the old one; otherwise the last model
  // read stays.
  if (model->hasScenarioFolder()) {
    model_ = std::move(model);
    // Each file's diagnostics go out as soon as it is checked.
    model_->checkEach([&](const std::string& path) {
      publish(path, out);
      if (send_) {
        for (const QJsonObject& message : out) send_(message);
        out.clear();
      }
    });
    // Texts opened while the project could not be read are handed to the new model.
    publishAll(adoptOpenedDocuments(), out);
  }
  // The problem comes from the kept model, or from the new one when it was not kept. Throwing
  // leaves readAgain_ set, so the next event reads again; diagnostics already sent stay.
  const std::string problem = model_ ? model_->readProblem() : model->readProblem();
  if (!problem.empty()) throw std::runtime_error(problem);
  readAgain_ = false;
  readFailureShown_ = false;
}

std::string LanguageServer::relativePathOf(const QString& uri) const {
  if (!model_) return {};
  const QString local = LocalPathOf(uri);
  if (local.isEmpty()) return {};
  const QString relative = QDir(rootPath_).relativeFilePath(local);
  if (relative.startsWith("..")) return {};
  std::string path = relative.toStdString();
  return model_->knows(path) ? path : std::string();
}

QString LanguageServer::uriOf(const std::string& relativePath) const {
  // Prefers the URI the editor opened the file with, so replies use the client's own spelling of
  // it.
  if (const auto open = documents_.find(relativePath); open != documents_.end()) return open->second.uri;
  return QUrl::fromLocalFile(QDir(rootPath_).filePath(QString::fromStdString(relativePath))).toString();
}

// The editor's text comes before the model's, and the result is empty when neither has the file.
// The view points into that stored text, so it holds only until the text is replaced.
std::string_view LanguageServer::textOf(const std::string& relativePath) const {
  std::string_view text;
  if (const auto open = documents_.find(relativePath); open != documents_.end()) {
    text = open->second.text;
  } else if (model_) {
    text = model_->textOf(relativePath).value_or(std::string_view());
  }
  // Editors do not count a byte-order mark, and neither do the findings' spans.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// Needs a model; an empty array clears the file's diagnostics in the client.
void LanguageServer::publish(const std::string& relativePath, Out& out) {
  const QJsonArray diagnostics = DiagnosticsOf(model_->findingsOf(relativePath), textOf(relativePath), encoding_);
  out.push_back(Notification("textDocument/publishDiagnostics",
                             QJsonObject{{"uri", uriOf(relativePath)}, {"diagnostics", diagnostics}}));
}

void LanguageServer::publishAll(const std::vector<std::string>& relativePaths, Out& out) {
  for (const std::string& path : relativePaths) publish(path, out);
}

// The edited file is always published (its silencing comments may have changed without its
// findings changing); the others when their findings did.
void LanguageServer::notifyChanged(const std::string& relativePath, std::vector<std::string> changed, Out& out) {
  // Dropping the edited file from changed keeps it from being published twice.
  changed.erase(std::remove(changed.begin(), changed.end(), relativePath), changed.end());
  publish(relativePath, out);
  publishAll(changed, out);
}

void LanguageServer::didOpen(const QJsonObject& params, Out& out) {
  // A pending read is retried first, so the path below is resolved against a fresh model.
  readAgainIfFailed(out);
  const QJsonObject document = params.value("textDocument").toObject();
  const QString uri = document.value("uri").toString();
  const std::string path = relativePathOf(uri);
  if (path.empty()) {
    // A file outside the project is held by URI with its text, so adoptOpenedDocuments can take it
    // once a refresh makes it known.
    if (!rootPath_.isEmpty()) unknownDocuments_[uri] = document.value("text").toString().toStdString();
    return;
  }
  Document& open = documents_[path];
  open.uri = uri;
  open.text = document.value("text").toString().toStdString();
  // setText returns the files whose findings changed.
  notifyChanged(path, model_->setText(path, open.text), out);
}

void LanguageServer::didChange(const QJsonObject& params, Out& out) {
  readAgainIfFailed(out);
  const QString uri = params.value("textDocument").toObject().value("uri").toString();
  const std::string path = relativePathOf(uri);
  // Edits to a held file outside the project keep its text current for when it is adopted.
  if (const auto pending = unknownDocuments_.find(uri); path.empty() && pending != unknownDocuments_.end()) {
    applyChanges(pending->second, params.value("contentChanges"));
    return;
  }
  const auto open = documents_.find(path);
  // A change for a document never opened is ignored.
  if (path.empty() || open == documents_.end()) return;
  // The model only hears of the edit when every change applied.
  if (applyChanges(open->second.text, params.value("contentChanges"))) {
    notifyChanged(path, model_->setText(path, open->second.text), out);
  }
}

// The changes apply in order, each to the text the one before left; when one cannot stand in
// its text, the client and the server disagree about the text and none of them is applied.
bool LanguageServer::applyChanges(std::string& text, const QJsonValue& changes) {
  if (!changes.isArray()) {
    log_(QStringLiteral("textDocument/didChange without contentChanges; ignored"));
    return false;
  }
  // Changes apply to a copy, so a failing one leaves text as it was.
  std::string edited = text;
  for (const QJsonValue change : changes.toArray()) {
    const std::string problem = ApplyContentChange(edited, change.toObject(), encoding_);
    if (!problem.empty()) {
      log_(QStringLiteral("textDocument/didChange ignored: %1").arg(QString::fromStdString(problem)));
      return false;
    }
  }
  text = std::move(edited);
  return true;
}

void LanguageServer::didSave(const QJsonObject& params, Out& out) {
  readAgainIfFailed(out);
  const QString uri = params.value("textDocument").toObject().value("uri").toString();
  // A client without a file watcher (Neovim 0.7) never reports files made outside the editor;
  // saving a scenario file is when the folders are listed again, as a watcher's report would.
  if (model_ && !watchRegistration_ && uri.endsWith(QStringLiteral(".ks"), Qt::CaseInsensitive)) {
    // FileChangeType 1 is Created, so the save reaches the listings branch and the project is
    // refreshed.
    didChangeWatchedFiles(QJsonObject{{"changes", QJsonArray{QJsonObject{{"uri", uri}, {"type", 1}}}}}, out);
  }
  const std::string path = relativePathOf(uri);
  if (path.empty()) return;
  // Text arrives only if the client sends it unasked, since the server asked for none.
  if (params.contains("text")) {
    auto open = documents_.find(path);
    if (open != documents_.end()) open->second.text = params.value("text").toString().toStdString();
    notifyChanged(path, model_->setText(path, open != documents_.end() ? open->second.text : std::string()), out);
    return;
  }
  // Without text the findings are only published again.
  publish(path, out);
}

void LanguageServer::didClose(const QJsonObject& params, Out& out) {
  readAgainIfFailed(out);
  const QString uri = params.value("textDocument").toObject().value("uri").toString();
  // A file outside the project is simply forgotten.
  unknownDocuments_.erase(uri);
  const std::string path = relativePathOf(uri);
  const auto open = documents_.find(path);
  if (path.empty() || open == documents_.end()) return;
  documents_.erase(open);
  // The editor's text is withdrawn from the model, and the file and every file whose findings
  // changed are published.
  notifyChanged(path, model_->setText(path, std::nullopt), out);
}

void LanguageServer::didChangeWatchedFiles(const QJsonObject& params, Out& out) {
  if (readAgain_) {
    // The project is read whole again, which covers whatever these changes were.
    readAgainIfFailed(out);
    return;
  }
  if (!model_) return;
  const QDir root(rootPath_);
  // Created (1) and deleted (3) are handled alike below.
  constexpr int kChanged = 2;
  bool listingsChanged = false;  // scenario files, scripts or folders that may hold them
  std::vector<std::string> assets;
  std::vector<std::string> rereadFiles;
  for (const QJsonValue value : params.value("changes").toArray()) {
    const QJsonObject change = value.toObject();
    const QString local = LocalPathOf(change.value("uri").toString());
    if (local.isEmpty() || root.relativeFilePath(local).startsWith("..")) continue;
    const std::string path = root.relativeFilePath(local).toStdString();
    const bool scenario = local.endsWith(".ks", Qt::CaseInsensitive);
    const bool script = local.endsWith(".js", Qt::CaseInsensitive);
    const QFileInfo info(local);
    // A path that is gone and has no suffix is taken as a folder.
    const bool folder = info.isDir() || (!info.exists() && info.suffix().isEmpty());
    if (change.value("type").toInt() == kChanged) {
      // A changed asset is still there; a changed scenario file open in the editor is the
      // editor's; a changed script may register other tags, a .ks file below others other macros;
      // a changed folder may have become readable or unreadable.
      if (script || folder || (scenario && !model_->knows(path))) {
        listingsChanged = true;
      } else if (scenario && !documents_.count(path)) {
        rereadFiles.push_back(path);
      }
    } else if (scenario || script || folder) {
      listingsChanged = true;
    } else {
      assets.push_back(path);
    }
  }
  try {
    // A refresh covers the assets and rereads too, so they are skipped.
    if (listingsChanged) {
      refreshProject(out);
      return;
    }
    std::vector<std::string> changed;
    if (!assets.empty()) changed = model_->assetsChanged(assets);
    for (const std::string& path : rereadFiles) {
      for (const std::string& other : model_->setText(path, std::nullopt)) changed.push_back(other);
      changed.push_back(path);
    }
    // Sorted and made unique so each file is published once.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    publishAll(changed, out);
  } catch (const std::exception& error) {
    couldNotRead(QString::fromLocal8Bit(error.what()), out);
  }
}

// Listings, labels, macros and plugin tags are read again; open editors keep their texts.
void LanguageServer::refreshProject(Out& out) {
  readAgain_ = true;  // until the project was read whole
  // If refresh throws, readAgain_ stays set and the caller reports the failure.
  std::vector<std::string> changed = model_->refresh();
  readAgain_ = false;
  readFailureShown_ = false;
  // Open documents the refreshed model no longer knows go back to unknownDocuments_, with their
  // texts, under their URIs.
  for (auto open = documents_.begin(); open != documents_.end();) {
    if (model_->knows(open->first)) {
      ++open;
    } else {
      unknownDocuments_[open->second.uri] = std::move(open->second.text);
      open = documents_.erase(open);
    }
  }
  // Held files that the refresh brought into the project are adopted now.
  for (std::string& path : adoptOpenedDocuments()) changed.push_back(std::move(path));
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  for (const std::string& path : changed) {
    if (model_->knows(path)) {
      publish(path, out);
    } else {
      // A file that left the project gets an empty list, clearing its diagnostics. Its URI is
      // built from the root, since it is no longer in documents_.
      out.push_back(Notification("textDocument/publishDiagnostics",
                                 QJsonObject{{"uri", uriOf(path)}, {"diagnostics", QJsonArray{}}}));
    }
  }
}

// Files opened before they were part of the project (a new file the watcher reports late, or
// any file opened while the project could not be read): the files whose findings changed.
std::vector<std::string> LanguageServer::adoptOpenedDocuments() {
  std::vector<std::string> changed;
  for (auto pending = unknownDocuments_.begin(); pending != unknownDocuments_.end();) {
    const std::string path = relativePathOf(pending->first);
    // A file still outside the project stays pending.
    if (path.empty()) {
      ++pending;
      continue;
    }
    // The text moves to documents_ under the project path and is given to the model.
    documents_[path] = Document{pending->first, std::move(pending->second)};
    for (const std::string& other : model_->setText(path, documents_[path].text)) changed.push_back(other);
    changed.push_back(path);
    // erase returns the next entry, which the loop continues from.
    pending = unknownDocuments_.erase(pending);
  }
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  return changed;
}

}  // namespace orvane::lsp
