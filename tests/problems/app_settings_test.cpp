/*
 * Checks that settings files load into AppSettings line by line and save back in one fixed form.
 * Each load case writes its bytes to the same path, loads into default settings and counts the
 * save callback's calls. The other tests cover a missing file and the exact bytes written.
 */
#include "problems/app_settings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "qt_print.h"

#include "common/text_file.h"

namespace orvane::problems {
namespace {

struct LoadCase {
  const char* name;
  QByteArray file;  // %ROOT% is replaced by an existing folder
  AppSettings expected;
  // From the cases, one call per ScanAll, DeleteUnused or KeepReports line that changes the
  // current value, and none for ProjectRoot; e.g. "ScanAll 0" then "ScanAll 1" gives 2.
  int optionSaves;
};

TEST(LoadAppSettings, AppliesLinesLikeTheWindowDoes) {
  QTemporaryDir tmp;
  const QString root = QDir(tmp.path()).filePath("project");
  QDir().mkpath(root);
  // Any value but "1" reads as false, and a negative or non-numeric KeepReports leaves 0.
  const LoadCase cases[] = {
      {"written by the program",
       "\xEF\xBB\xBFProjectRoot\t%ROOT%\r\nScanAll\t0\r\nDeleteUnused\t1\r\n",
       {root, false, true},
       2},
      {"no mark, LF ends", "ProjectRoot\t%ROOT%\nScanAll\t1\nDeleteUnused\t0\n", {root, true, false}, 0},
      {"deleted root ignored", "ProjectRoot\t/nonexistent/orvane\r\n", {"", true, false}, 0},
      {"only 1 ticks", "ScanAll\ttrue\r\nDeleteUnused\tyes\r\n", {"", false, false}, 1},
      {"no tab or leading tab skipped", "ScanAll 0\r\n\tScanAll\t0\r\n", {"", true, false}, 0},
      {"later line wins", "ScanAll\t0\r\nScanAll\t1\r\n", {"", true, false}, 2},
      {"keys are case-sensitive, others ignored", "scanall\t0\r\nColor\tred\r\n", {"", true, false}, 0},
      {"value not trimmed", "ScanAll\t1 \r\n", {"", false, false}, 1},
      {"reports kept", "KeepReports\t20\r\n", {"", true, false, 20}, 1},
      {"a count that is no count keeps all", "KeepReports\t-3\r\nKeepReports\tfew\r\n", {"", true, false, 0}, 0},
      {"utf16 file",
       QByteArray("\xFF\xFES\0c\0a\0n\0A\0l\0l\0\t\0"
                  "0\0",
                  20),
       {"", false, false},
       1},
  };
  for (const auto& c : cases) {
    const QString path = QDir(tmp.path()).filePath("state/settings.txt");
    QByteArray bytes = c.file;
    // The real folder is spliced in because a ProjectRoot that does not exist is dropped.
    bytes.replace("%ROOT%", root.toUtf8());
    // Replaces the previous case's file at the same path.
    ASSERT_TRUE(common::WriteFileAtomically(path, bytes));
    AppSettings s;
    int saves = 0;
    LoadAppSettings(path, &s, [&](const AppSettings&) { ++saves; });
    EXPECT_EQ(s, c.expected) << c.name;
    EXPECT_EQ(saves, c.optionSaves) << c.name;
  }
}

TEST(LoadAppSettings, MissingFileKeepsDefaultsAndCreatesFolder) {
  QTemporaryDir tmp;
  const QString path = QDir(tmp.path()).filePath("new/settings.txt");
  AppSettings s;
  LoadAppSettings(path, &s);
  EXPECT_EQ(s, AppSettings{});
  EXPECT_TRUE(QDir(QDir(tmp.path()).filePath("new")).exists());
}

TEST(SaveAppSettings, WritesFourTrimmedLinesWithBomAndCrLf) {
  QTemporaryDir tmp;
  const QString path = QDir(tmp.path()).filePath("a/settings.txt");
  // The root is trimmed and the booleans are written as 1 and 0.
  ASSERT_TRUE(SaveAppSettings(path, {"  D:/Novel  ", true, false, 5}));
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(path, &bytes));
  EXPECT_EQ(bytes,
            QByteArray("\xEF\xBB\xBFProjectRoot\tD:/Novel\r\nScanAll\t1\r\nDeleteUnused\t0\r\nKeepReports\t5\r\n"));
  EXPECT_FALSE(SaveAppSettings(tmp.path(), {}));  // a folder in the way fails quietly
}

}  // namespace
}  // namespace orvane::problems
