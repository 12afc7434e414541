#include "lsp/message_reader.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace orvane::lsp {

namespace {
const QByteArray kHeaderEnd = "\r\n\r\n";
const QByteArray kLengthHeader = "content-length";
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
    const qsizetype end = buffer_.indexOf(kHeaderEnd);
    if (end < 0) {
      if (buffer_.size() <= kMaxHeader) return std::nullopt;
      resync(1);
      return ReadResult{std::nullopt, QStringLiteral("header too long or without an end; skipped"), false};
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
    if (problem.isEmpty() && length > kMaxBody) {
      buffer_.remove(0, end + kHeaderEnd.size());
      skipBody_ = length;
      return ReadResult{std::nullopt, QStringLiteral("message body of %1 bytes is too large; skipped").arg(length),
                        false};
    }
    if (!problem.isEmpty()) {
      resync(1);
      return ReadResult{std::nullopt, problem + QStringLiteral("; skipped to the next header"), false};
    }
    buffer_.remove(0, end + kHeaderEnd.size());
    bodyLength_ = length;
  }
  if (buffer_.size() < bodyLength_) return std::nullopt;
  const QByteArray body = buffer_.left(bodyLength_);
  buffer_.remove(0, bodyLength_);
  bodyLength_ = -1;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) {
    return ReadResult{std::nullopt,
                      QStringLiteral("malformed JSON: %1 at byte %2").arg(error.errorString()).arg(error.offset), true};
  }
  if (!document.isObject()) return ReadResult{std::nullopt, QStringLiteral("the message is not a JSON object"), true};
  return ReadResult{document.object(), QString(), false};
}

QByteArray FrameMessage(const QJsonObject& message) {
  const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
  return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace orvane::lsp
