#include "lsp/message_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace orvane::lsp {

namespace {
const QByteArray kHeaderEnd = "\r\n\r\n";
const QByteArray kLfHeaderEnd = "\n\n";
constexpr int kParseErrorCode = -32700;
constexpr int kInvalidRequestCode = -32600;
const QByteArray kLengthHeader = "content-length";
// Whether a body that QJsonDocument refused is JSON all the same: a number, string, true,
// false or null, which it does not take at the top level.
bool IsJsonScalar(const QByteArray& body) {
  QJsonParseError error;
  const QJsonDocument wrapped = QJsonDocument::fromJson("[" + body + "]", &error);
  return error.error == QJsonParseError::NoError && wrapped.array().size() == 1 && !wrapped.array().at(0).isArray() &&
         !wrapped.array().at(0).isObject();
}

}  // namespace

void MessageReader::append(const QByteArray& bytes) { buffer_.append(bytes); }

void MessageReader::resync(qsizetype from) {
  // Headers are matched without regard to case; the next one starts where "Content-Length" does.
  const QByteArray lower = buffer_.toLower();
  const qsizetype next = lower.indexOf(kLengthHeader, from);
  if (next >= 0) {
    buffer_.remove(0, next);
    return;
  }
  // Keep only a tail that may be the start of that header, cut off by the end of the bytes.
  qsizetype keep = std::min<qsizetype>(lower.size() - from, kLengthHeader.size() - 1);
  while (keep > 0 && !kLengthHeader.startsWith(lower.right(keep))) --keep;
  buffer_.remove(0, buffer_.size() - keep);
}

std::optional<ReadResult> MessageReader::next() {
  if (skipBody_ > 0) {
    const qsizetype drop = std::min(skipBody_, buffer_.size());
    buffer_.remove(0, drop);
    skipBody_ -= drop;
    if (skipBody_ > 0) return std::nullopt;
  }
  if (bodyLength_ < 0) {
    qsizetype end = buffer_.indexOf(kHeaderEnd);
    // A blank line made of LF alone before the first CR LF CR LF: a client that ends its
    // headers the wrong way, whose message would otherwise wait for bytes that never come.
    const qsizetype lfEnd = buffer_.indexOf(kLfHeaderEnd);
    const bool lfOnly = lfEnd >= 0 && (end < 0 || lfEnd < end);
    if (lfOnly) end = lfEnd;
    if (end < 0) {
      if (buffer_.size() <= kMaxHeader) return std::nullopt;
      resync(1);
      return ReadResult{std::nullopt, QStringLiteral("header too long or without an end; skipped"), 0};
    }
    qsizetype length = -1;
    QString problem;
    for (const QByteArray& line : buffer_.left(end).split('\n')) {
      const QByteArray header = line.trimmed();
      if (header.isEmpty()) continue;
      const qsizetype colon = header.indexOf(':');
      if (colon < 0) {
        problem = QStringLiteral("a header line without ':'");
        break;
      }
      if (header.left(colon).trimmed().toLower() == kLengthHeader) {
        bool ok = false;
        length = header.mid(colon + 1).trimmed().toLongLong(&ok);
        if (!ok || length < 0) problem = QStringLiteral("Content-Length is not a number");
      }
    }
    if (problem.isEmpty() && length < 0) problem = QStringLiteral("no Content-Length header");
    const qsizetype endSize = lfOnly ? kLfHeaderEnd.size() : kHeaderEnd.size();
    if (problem.isEmpty() && (lfOnly || length > kMaxBody)) {
      buffer_.remove(0, end + endSize);
      skipBody_ = length;
      const QString what = lfOnly ? QStringLiteral(
                                        "a header block ended by LF alone, not CR LF; its body of %1 bytes "
                                        "skipped")
                                  : QStringLiteral("message body of %1 bytes is too large; skipped");
      return ReadResult{std::nullopt, what.arg(length), 0};
    }
    if (!problem.isEmpty()) {
      resync(1);
      if (lfOnly) problem = QStringLiteral("a header block ended by LF alone, not CR LF, and ") + problem;
      return ReadResult{std::nullopt, problem + QStringLiteral("; skipped to the next header"), 0};
    }
    buffer_.remove(0, end + endSize);
    bodyLength_ = length;
  }
  if (buffer_.size() < bodyLength_) return std::nullopt;
  const QByteArray body = buffer_.left(bodyLength_);
  buffer_.remove(0, bodyLength_);
  bodyLength_ = -1;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError && IsJsonScalar(body)) {
    return ReadResult{std::nullopt, QStringLiteral("the message is not a JSON object"), kInvalidRequestCode};
  }
  if (error.error != QJsonParseError::NoError) {
    return ReadResult{std::nullopt,
                      QStringLiteral("malformed JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset),
                      kParseErrorCode};
  }
  // Batches are not part of LSP; like any JSON that is not an object, they are not a request.
  if (document.isArray()) {
    return ReadResult{std::nullopt, QStringLiteral("a batch (a JSON array); not supported"), kInvalidRequestCode};
  }
  if (!document.isObject()) {
    return ReadResult{std::nullopt, QStringLiteral("the message is not a JSON object"), kInvalidRequestCode};
  }
  return ReadResult{document.object(), QString(), 0};
}

QByteArray FrameMessage(const QJsonObject& message) {
  const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
  return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace orvane::lsp
