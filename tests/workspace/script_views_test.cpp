// The script's views: the CSV's bytes (byte-order mark, the project's escaping, voices), the
// per-speaker table, and the view the refresh fills from the scan's script or from the files.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/text_file.h"
#include "workspace/script_views.h"
#include "workspace/workspace.h"

namespace orvane::workspace {
namespace {

// Builds a script with one speaker across two files, setting every count by hand; the tests below
// read these numbers back. In each line entry, the first field matches the CSV's line column (3,
// 12) and the fifth its character count (9, 4).
script::Script SmallScript() {
  script::Script s;
  script::Speaker akane;
  akane.name = "あかね";
  akane.character = "akane";
  akane.lines = 2;
  akane.characters = 9;
  akane.files = 2;
  akane.voices = 3;
  akane.linesWithoutVoice = 0;
  s.speakers = {akane};
  // The inner double quotes must come out doubled inside the quoted CSV field.
  const std::string first = "「\"はい\"、そう」";
  script::ScriptFile a;
  a.name = "scenario/a.ks";
  // "前" takes 3 bytes in UTF-8, so offset 3 and length first.size() in the entry below pick out
  // exactly the quoted line.
  a.text = "前" + first;  // the texts of a file's lines stand one after another
  a.lines.push_back({3, 0, 3, static_cast<std::uint32_t>(first.size()), 9, 0, 1, -1});
  a.voices = {"voice/a 1.ogg"};
  script::ScriptFile b;
  // The comma and space in the file name, and the text beginning with "=", must each come out only
  // quoted, with nothing added.
  b.name = "scenario/b, c.ks";
  b.text = "=1+1";
  b.lines.push_back({12, 0, 0, 4, 4, 0, 2, -1});
  b.voices = {"v1.ogg", "v2.ogg"};
  s.files = {a, b};
  s.lines = 2;
  s.characters = 13;
  s.voices = 3;
  return s;
}

TEST(ScriptViews, TheCsvIsUtf8WithBomEveryFieldQuotedAndCrLf) {
  // Checks the byte-order mark EF BB BF, every field quoted, CRLF line ends, and two voices joined
  // with "; ".
  EXPECT_EQ(ScriptCsvBytes(SmallScript()),
            QByteArray("\xEF\xBB\xBF\"ファイル\",\"行\",\"話者\",\"台詞\",\"文字数\",\"ボイス\"\r\n"
                       "\"scenario/a.ks\",\"3\",\"あかね\",\"「\"\"はい\"\"、そう」\",\"9\",\"voice/a 1.ogg\"\r\n"
                       "\"scenario/b, c.ks\",\"12\",\"あかね\",\"=1+1\",\"4\",\"v1.ogg; v2.ogg\"\r\n"));
  // A script with no files still yields the mark and the header row.
  EXPECT_EQ(ScriptCsvBytes(script::Script{}),
            QByteArray("\xEF\xBB\xBF\"ファイル\",\"行\",\"話者\",\"台詞\",\"文字数\",\"ボイス\"\r\n"));
}

TEST(ScriptViews, TheSpeakersTableHasOneRowPerSpeaker) {
  const problems::Table table = BuildScriptSpeakersTable(SmallScript());
  ASSERT_EQ(table.rowCount(), 1);
  // The cells follow the speaker's fields in the order SmallScript sets them: name, character,
  // lines, characters, files, voices, lines without a voice.
  EXPECT_EQ(table.row(0).cells, QStringList({"あかね", "akane", "2", "9", "2", "3", "0"}));
  // These are the script-wide totals (13 characters = 9 + 4), not the speaker's own count of 9.
  EXPECT_EQ(ScriptStatsText(SmallScript()), QStringLiteral("話者 1 人 / 台詞 2 / 文字 13 / ボイス 3"));
}

TEST(ScriptViews, TheViewHoldsTheScanScriptAndItsCopiesShareIt) {
  Workspace ws;
  EXPECT_FALSE(ws.script.writeLines);
  EXPECT_EQ(ws.script.speakers.columnCount(), 7);  // the grid shows its headers before a scan
  LoadScriptView(&ws, std::make_shared<const script::Script>(SmallScript()));
  const Workspace copy = ws;
  // Resetting the original afterwards shows that the copy's writer does not depend on the
  // workspace it was copied from.
  ws.script = problems::ScriptView();
  ASSERT_TRUE(copy.script.writeLines);
  common::ByteSink out;
  copy.script.writeLines(&out);
  EXPECT_EQ(out.take(), ScriptCsvBytes(SmallScript()));
  // The label is the stats text with the "台本: " prefix in front.
  EXPECT_EQ(copy.script.statsLabel, QStringLiteral("台本: 話者 1 人 / 台詞 2 / 文字 13 / ボイス 3"));

  QStringList names;
  for (const problems::ViewExport& e : ScriptExports(copy)) names.append(e.fileName);
  EXPECT_EQ(names, QStringList({"Orvane_script.csv", "Orvane_script_speakers.csv"}));
}

TEST(ScriptViews, WithoutTheScansScriptTheFilesAreRead) {
  QTemporaryDir root;
  QDir(root.path()).mkpath("scenario");
  ASSERT_TRUE(common::WriteFileAtomically(QDir(root.path()).filePath("scenario/first.ks"), "#mio\n「一」\n"));
  Workspace ws;
  // The surrounding spaces and the trailing slash must be trimmed before the files under scenario
  // are read.
  ws.projectRoot = QStringLiteral("  ") + root.path() + QStringLiteral("/ ");  // as typed
  LoadScriptView(&ws);
  ASSERT_EQ(ws.script.speakers.rowCount(), 1);
  // The "#mio" line names the speaker of the line that follows it.
  EXPECT_EQ(ws.script.speakers.cell(0, 0), QStringLiteral("mio"));
}

}  // namespace
}  // namespace orvane::workspace
