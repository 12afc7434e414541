#pragma once
// JSON-RPC messages cut from a byte stream with LSP's base protocol: header lines ending in
// CR LF, a Content-Length header, an empty line, then that many bytes of JSON. Bytes arrive in
// pieces of any size; a broken header or body is reported and skipped, and reading goes on at
// the next header. A header block ended by LF alone is not the protocol's: it is reported and
// its body skipped.
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace orvane::lsp {

struct ReadResult {
  std::optional<QJsonObject> message;  // a complete message
  QString error;                       // or what was wrong with the bytes skipped
  // The JSON-RPC error to answer a skipped body with (its id unknown, so null): -32700 for a body
  // that is not JSON, -32600 for JSON that is not a request object (a batch among them); 0 when
  // the framing was broken and nothing is answered.
  int answerCode = 0;
};

class MessageReader {
 public:
  void append(const QByteArray& bytes);
  // The next message or error; nullopt when more bytes are needed.
  std::optional<ReadResult> next();
  // Headers or bodies larger than this are refused (and skipped).
  static constexpr qsizetype kMaxBody = qsizetype{256} << 20;
  static constexpr qsizetype kMaxHeader = 8192;

 private:
  // Drops bytes up to the next place where a header could start.
  void resync(qsizetype from);
  QByteArray buffer_;
  qsizetype bodyLength_ = -1;  // once the headers of the current message were read
  qsizetype skipBody_ = 0;     // bytes of a refused body still to drop
};

// One message framed for the stream.
QByteArray FrameMessage(const QJsonObject& message);

}  // namespace orvane::lsp
