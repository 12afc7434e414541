// The language server's pure parts: message framing and the silencing comment.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "lsp/diagnostics.h"
#include "lsp/message_reader.h"
#include "lsp/text_positions.h"

namespace orvane::lsp {
namespace {

// Feeds `stream` in pieces of `piece` bytes; returns the method of each message, "!" per error.
std::string Read(const QByteArray& stream, qsizetype piece) {
  // One reader gets the whole stream, so a message cut across pieces must wait inside it until it
  // is complete.
  MessageReader reader;
  std::string seen;
  for (qsizetype at = 0; at < stream.size(); at += piece) {
    reader.append(stream.mid(at, piece));
    // Drained after each append, since one piece can complete several messages or none.
    while (auto result = reader.next()) {
      // "!;" keeps each error's place among the methods, e.g. "!;a;" for a bad header then a good
      // message.
      seen += result->message ? result->message->value("method").toString().toStdString() + ";" : "!;";
    }
  }
  return seen;
}

TEST(MessageReader, CutsMessagesFromAnyPiecesAndSkipsBrokenOnes) {
  const QByteArray a = FrameMessage({{"method", "a"}});
  const QByteArray b = FrameMessage({{"method", "b"}});
  // Header names match in any case and other headers are passed over. After a bad length or body,
  // the reader resumes at the next message. A length beyond the stream's end swallows all that
  // follows.
  const struct {
    QByteArray stream;
    std::string expected;
  } cases[] = {
      {a + b, "a;b;"},
      {"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n" + a, "a;"},
      {"content-length: 14\r\n\r\n{\"method\":\"c\"}" + a, "c;a;"},
      {"Content-Length: x\r\n\r\n" + a, "!;a;"},
      {"Content-Length: 3\r\n\r\n{x}" + a, "!;a;"},
      {"Content-Length: 2\r\n\r\n[]" + b, "!;b;"},
      {"no header at all\r\n\r\n" + a, "!;a;"},
      {"Content-Length: 999999999999\r\n\r\n" + a, "!;"},  // the body is skipped, whatever follows
  };
  for (const auto& c : cases) {
    // 1 byte splits every header and body, 7 splits them unevenly, and the full size delivers all
    // at once; each must give the same string.
    for (const qsizetype piece : {qsizetype{1}, qsizetype{7}, c.stream.size()}) {
      EXPECT_EQ(Read(c.stream, piece), c.expected) << c.stream.toStdString() << " in pieces of " << piece;
    }
  }
}

TEST(MessageReader, AnswersBodiesThatAreNotRequestsAndReportsHeadersEndedByLfAlone) {
  const QByteArray a = FrameMessage({{"method", "a"}});
  // -32700 and -32600 are the JSON-RPC parse-error and invalid-request codes; the LF-alone cases
  // expect 0.
  const struct {
    QByteArray stream;
    int answerCode;  // of the first result
    QString error;   // a part of its text
  } cases[] = {
      {"Content-Length: 3\r\n\r\n{x}", -32700, "malformed JSON"},
      {"Content-Length: 2\r\n\r\n[]", -32600, "batch"},
      {"Content-Length: 16\r\n\r\n[{\"method\":\"a\"}]", -32600, "batch"},
      {"Content-Length: 1\r\n\r\n3", -32600, "not a JSON object"},
      {"Content-Length: 4\r\n\r\nnull", -32600, "not a JSON object"},
      {"Content-Length: 14\n\n{\"method\":\"c\"}" + a, 0, "LF alone"},
      {"Content-Length: 14\r\n\n{\"method\":\"c\"}" + a, 0, "LF alone"},
  };
  for (const auto& c : cases) {
    for (const qsizetype piece : {qsizetype{1}, c.stream.size()}) {
      MessageReader reader;
      std::vector<ReadResult> results;
      for (qsizetype at = 0; at < c.stream.size(); at += piece) {
        reader.append(c.stream.mid(at, piece));
        while (auto result = reader.next()) results.push_back(*result);
      }
      ASSERT_FALSE(results.empty()) << c.stream.toStdString();
      EXPECT_FALSE(results[0].message) << c.stream.toStdString();
      EXPECT_EQ(results[0].answerCode, c.answerCode) << c.stream.toStdString();
      EXPECT_TRUE(results[0].error.contains(c.error)) << results[0].error.toStdString();
      // Only the LF cases end with `a`: they give the error then `a`, so the body behind the
      // LF-only header is never delivered as "c".
      if (c.stream.endsWith(a)) {
        ASSERT_EQ(results.size(), 2u) << c.stream.toStdString();
        EXPECT_EQ(results[1].message->value("method").toString(), "a");
      }
    }
  }
}

TEST(Silencing, NamesTheNextLineAndOptionallyItsRules) {
  // A bare marker silences any rule, and a list silences only the rules it names; "lines" or a
  // blank line in between breaks the link.
  const struct {
    std::string_view text;
    bool suppressed;
  } cases[] = {
      {"; orvane-disable-next-line\n[x]", true},
      {"  ;orvane-disable-next-line unknown-tag, missing-label\n[x]", true},
      {"; orvane-disable-next-line missing-label\n[x]", false},
      {"; orvane-disable-next-lines\n[x]", false},
      {"; orvane-disable-next-line\n\n[x]", false},
      {"[x]", false},
  };
  for (const auto& c : cases) {
    // Newlines plus one is the line holding [x], counting from 1: one newline gives 2, two give 3.
    const int line = static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n')) + 1;
    EXPECT_EQ(IsSuppressed(c.text, line, "unknown-tag"), c.suppressed) << c.text;
  }
}

// Character 3 in UTF-16 lies after あ (1 unit) and 𠀋 (2), that is after 3 + 4 = 7 bytes; in UTF-8,
// 7 stays 7, and 99 clamps to the line's 8-byte end.
TEST(Positions, CountUtf16UnitsOrBytes) {
  const std::string_view line = "あ𠀋b";  // 3 bytes/1 unit, 4 bytes/2 units, 1 byte
  EXPECT_EQ(ByteOffsetOf(line, 3, PositionEncoding::Utf16), 7u);
  EXPECT_EQ(CharacterOf(line, 7, PositionEncoding::Utf16), 3u);
  EXPECT_EQ(ByteOffsetOf(line, 7, PositionEncoding::Utf8), 7u);
  EXPECT_EQ(ByteOffsetOf(line, 99, PositionEncoding::Utf16), line.size());
  std::string text = "a\r\nbc\nd";
  ApplyContentChange(
      text,
      QJsonObject{{"range", QJsonObject{{"start", PositionJson(1, 1)}, {"end", PositionJson(2, 0)}}}, {"text", "X"}},
      PositionEncoding::Utf16);
  EXPECT_EQ(text, "a\r\nbXd");
}

}  // namespace
}  // namespace orvane::lsp
