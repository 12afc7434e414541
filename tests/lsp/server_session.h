#pragma once
// A language server driven in process: a project written into a temporary folder, messages in
// as JSON objects, and what the server sent kept by kind (the latest diagnostics per URI, the
// shown messages, the answers).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <map>
#include <string>
#include <vector>

#include "lsp/language_server.h"

namespace orvane::lsp::testing {

class TempFolder {
 public:
  TempFolder() { EXPECT_TRUE(dir_.isValid()); }
  QString path() const { return dir_.path(); }
  QString uriOf(const QString& relative) const { return QUrl::fromLocalFile(dir_.filePath(relative)).toString(); }
  void write(const QString& relative, const std::string& bytes) const {
    const QString target = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(target).path());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

 private:
  QTemporaryDir dir_;
};

class Session {
 public:
  explicit Session(const TempFolder& project, QJsonObject capabilities = {})
      : server_([this](const QString& line) { log.append(line); }, [this](const QJsonObject& m) { keep(m); }) {
    const QString root = QUrl::fromLocalFile(project.path()).toString();
    request("initialize", QJsonObject{{"rootUri", root}, {"capabilities", capabilities}});
    notify("initialized", QJsonObject{});
  }

  // Sends a message as it is; returns what came back in answer to it.
  std::vector<QJsonObject> raw(const QJsonObject& message) {
    std::vector<QJsonObject> answers;
    for (const QJsonObject& out : server_.handle(message)) {
      keep(out);
      if (out.contains("id") && !out.contains("method")) answers.push_back(out);
    }
    return answers;
  }
  QJsonObject request(const QString& method, const QJsonValue& params) {
    const std::vector<QJsonObject> answers =
        raw({{"jsonrpc", "2.0"}, {"id", nextId_++}, {"method", method}, {"params", params}});
    return answers.empty() ? QJsonObject{} : answers.back();
  }
  void notify(const QString& method, const QJsonValue& params) {
    raw({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
  }

  void open(const QString& uri, const std::string& text) {
    notify("textDocument/didOpen", QJsonObject{{"textDocument", QJsonObject{{"uri", uri},
                                                                            {"languageId", "tyranoscript"},
                                                                            {"version", 1},
                                                                            {"text", QString::fromStdString(text)}}}});
  }
  void replace(const QString& uri, const std::string& text) {
    notify("textDocument/didChange",
           QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", ++version_}}},
                       {"contentChanges", QJsonArray{QJsonObject{{"text", QString::fromStdString(text)}}}}});
  }
  void close(const QString& uri) {
    notify("textDocument/didClose", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}}});
  }
  void watched(const QString& uri, int type) {
    notify("workspace/didChangeWatchedFiles",
           QJsonObject{{"changes", QJsonArray{QJsonObject{{"uri", uri}, {"type", type}}}}});
  }

  // "line:start-end code" per diagnostic of a URI, in the order sent: the project model's, or only
  // the story map's. The map is drawn from the files as saved, so that what an edit changes in it
  // shows after a save; the model follows every keystroke.
  std::vector<std::string> diagnosticsOf(const QString& uri) const { return described(uri, false); }
  std::vector<std::string> storyDiagnosticsOf(const QString& uri) const { return described(uri, true); }

  std::map<QString, QJsonArray> diagnostics;  // the latest per URI
  std::vector<QString> shownMessages;
  QStringList log;

 private:
  static bool IsStoryRule(const QString& code) {
    return code == "unreachable-label" || code == "unreachable-file" || code == "endless-loop";
  }

  std::vector<std::string> described(const QString& uri, bool story) const {
    std::vector<std::string> described;
    const auto it = diagnostics.find(uri);
    if (it == diagnostics.end()) return described;
    for (const QJsonValue value : it->second) {
      if (IsStoryRule(value.toObject().value("code").toString()) != story) continue;
      const QJsonObject range = value.toObject().value("range").toObject();
      const QJsonObject start = range.value("start").toObject();
      const QJsonObject end = range.value("end").toObject();
      described.push_back(
          std::to_string(start.value("line").toInt()) + ":" + std::to_string(start.value("character").toInt()) + "-" +
          std::to_string(end.value("line").toInt()) + ":" + std::to_string(end.value("character").toInt()) + " " +
          value.toObject().value("code").toString().toStdString());
    }
    return described;
  }

  void keep(const QJsonObject& message) {
    const QString method = message.value("method").toString();
    const QJsonObject params = message.value("params").toObject();
    if (method == "textDocument/publishDiagnostics") {
      diagnostics[params.value("uri").toString()] = params.value("diagnostics").toArray();
    } else if (method == "window/showMessage") {
      shownMessages.push_back(params.value("message").toString());
    }
  }

  LanguageServer server_;
  int nextId_ = 1;
  int version_ = 1;
};

}  // namespace orvane::lsp::testing
