// orvane-lsp: the language server, speaking LSP over standard input and output.
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>

#include "engine/features/editor_features.h"
#include "lsp/language_server.h"
#include "lsp/message_reader.h"

namespace {

void WriteAll(const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, data, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the client is gone; the read loop ends at end of input
    }
    data += written;
    left -= written;
  }
}

constexpr int kQuietMs = 500;

// Whether input arrives within `milliseconds` (an error or the end of input counts as input: the
// read says which).
bool InputWithin(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  do {
    ready = ::poll(&input, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  return ready != 0;
}

void Log(const QString& text) {
  const QByteArray line = "orvane-lsp: " + text.toUtf8() + "\n";
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg = argv[i];
    if (arg == "--version") {
      std::printf("orvane-lsp %s\n", ORVANE_VERSION);
      return 0;
    }
    if (arg == "--help" || arg == "-h") {
      std::printf("使い方: orvane-lsp [--stdio]\n標準入出力で Language Server Protocol を話します。\n");
      return 0;
    }
  }
  // The whole project is read and checked at start, as a scan does.
  orvane::engine::ReserveHeapForScan();
  orvane::lsp::LanguageServer server(Log,
                                     [](const QJsonObject& message) { WriteAll(orvane::lsp::FrameMessage(message)); });
  orvane::lsp::MessageReader reader;
  char chunk[65536];
  bool loaded = false;  // the first whole check is over
  bool busy = false;    // messages were handled since the heap was last trimmed
  while (!server.exitRequested()) {
    // A burst of edits is over when no input came for a moment: what it freed goes back to the
    // system then, not between two keystrokes.
    if (loaded && busy && !InputWithin(kQuietMs)) {
      orvane::engine::ReleaseFreedHeap();
      busy = false;
    }
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    reader.append(QByteArray(chunk, static_cast<qsizetype>(got)));
    while (auto result = reader.next()) {
      if (!result->message) {
        Log(result->error);
        if (result->answerCode != 0) {
          WriteAll(orvane::lsp::FrameMessage(
              orvane::lsp::LanguageServer::ErrorResponse(QJsonValue::Null, result->answerCode, result->error)));
        }
        continue;
      }
      for (const QJsonObject& out : server.handle(*result->message)) WriteAll(orvane::lsp::FrameMessage(out));
      busy = true;
      if (result->message->value("method") == QJsonValue("initialized")) loaded = true;
      if (server.exitRequested()) break;
    }
  }
  // End of input without exit counts as exit without shutdown.
  return server.exitCode();
}
