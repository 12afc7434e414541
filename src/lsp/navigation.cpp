#include <QJsonArray>

#include "lsp/language_server.h"

namespace orvane::lsp {

QJsonValue LanguageServer::definition(const QJsonObject&) { return QJsonValue::Null; }
QJsonValue LanguageServer::references(const QJsonObject&) { return QJsonArray{}; }
QJsonValue LanguageServer::documentSymbols(const QJsonObject&) { return QJsonArray{}; }
QJsonValue LanguageServer::hover(const QJsonObject&) { return QJsonValue::Null; }
QJsonValue LanguageServer::completion(const QJsonObject&) { return QJsonArray{}; }
QJsonValue LanguageServer::codeActions(const QJsonObject&) { return QJsonArray{}; }

}  // namespace orvane::lsp
