// orvane-lsp: the language server, speaking LSP over standard input and output.
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <cerrno>
#include <cstdio>
#include <string_view>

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

const char* kHelp =
    "使い方: orvane-lsp [--stdio]\n"
    "\n"
    "TyranoScript のゲームを検査する言語サーバーです。標準入力と標準出力で Language Server Protocol\n"
    "(LSP 3.17) を話すので、エディタから起動してください。ワークスペースのフォルダが scenario を持てば\n"
    "そのフォルダを、data/scenario を持てばその data フォルダを解析し、どのフォルダかを標準エラーに書きます。\n"
    "プロジェクトには何も書き込みません。\n"
    "\n"
    "  --stdio      標準入出力で話します。指定しなくても同じです (エディタが付けることがあります)。\n"
    "  --version    バージョンを表示します。\n"
    "  --help       この説明を表示します。\n"
    "\n"
    "不明なオプションを指定すると、その旨を表示して終了コード 2 で終了します。\n"
    "\n"
    "Usage: orvane-lsp [--stdio]\n"
    "\n"
    "A language server that checks TyranoScript games. It speaks the Language Server Protocol (LSP 3.17)\n"
    "over standard input and output, so an editor starts it. When the workspace folder holds scenario, that\n"
    "folder is checked; when it holds data/scenario, its data folder is. The folder checked is named on\n"
    "standard error. Nothing is ever written into the project.\n"
    "\n"
    "  --stdio      Speaks over standard input and output, which it does anyway (some editors pass it).\n"
    "  --version    Prints the version.\n"
    "  --help       Prints this text.\n"
    "\n"
    "Any other option is reported as unknown and the program exits with 2.\n";

// Exit codes besides the protocol's own (0 after shutdown and exit, 1 otherwise).
constexpr int kUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--version") {
      std::printf("orvane-lsp %s\n", ORVANE_VERSION);
      return 0;
    }
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    // Clients of the vscode-languageclient kind pass these to every server they start.
    if (arg == "--stdio" || arg.starts_with("--clientProcessId")) continue;
    std::fprintf(stderr,
                 "orvane-lsp: 不明なオプションです: %s\n(orvane-lsp --help で使い方を表示します / unknown option; "
                 "orvane-lsp --help shows the usage)\n",
                 argv[i]);
    return kUsage;
  }
  QCoreApplication app(argc, argv);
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
