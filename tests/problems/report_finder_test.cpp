/*
 * Checks that FindReportCreatedAfter picks, from a folder, the newest file matching the report
 * name pattern whose modification time is at most two seconds before a start time. Each case
 * writes files stamped with chosen offsets into a fresh temporary folder.
 */
#include "problems/report_finder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

namespace orvane::problems {
namespace {

// Writes one byte, then sets the modification time on a second open; a failed ASSERT here returns
// only from this helper, not from the test.
void WriteAt(const QDir& dir, const QString& name, const QDateTime& time) {
  QFile f(dir.filePath(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();  // closing flushes, which would move the write time again
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
  f.close();
}

struct File {
  QString name;
  // Offset added to the start time; -3 is one second older than the two-second tolerance allows.
  int secondsFromStart;
};

struct FinderCase {
  const char* name;
  QList<File> files;
  QString expected;  // empty: nothing found
};

TEST(FindReportCreatedAfter, PicksLatestReportOfThisRun) {
  const QDateTime start(QDate(2024, 1, 31), QTime(9, 5, 2));
  // The tie case expects tag_report_a.txt although it is written second; names without the
  // tag_report_ prefix or the .txt ending are skipped even when newer.
  const FinderCase cases[] = {
      {"none", {}, ""},
      {"older than two seconds ignored", {{"tag_report_old.txt", -3}}, ""},
      {"exactly two seconds early accepted", {{"tag_report_a.txt", -2}}, "tag_report_a.txt"},
      {"latest wins", {{"tag_report_a.txt", 1}, {"tag_report_b.txt", 5}, {"tag_report_c.txt", 3}}, "tag_report_b.txt"},
      {"equal times: first listed", {{"tag_report_b.txt", 4}, {"tag_report_a.txt", 4}}, "tag_report_a.txt"},
      {"other names ignored",
       {{"report.txt", 9}, {"tag_report_x.log", 9}, {"tag_report_ok.txt", 1}},
       "tag_report_ok.txt"},
  };
  for (const auto& c : cases) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    for (const File& f : c.files) WriteAt(dir, f.name, start.addSecs(f.secondsFromStart));
    const QString found = FindReportCreatedAfter(tmp.path(), start);
    // A found report comes back as the full path inside the folder; nothing found is a null
    // QString.
    EXPECT_EQ(found, c.expected.isEmpty() ? QString() : dir.filePath(c.expected)) << c.name;
  }
}

TEST(FindReportCreatedAfter, MissingOrEmptyRootFindsNothing) {
  // An empty root and a missing folder both give a null QString rather than failing.
  EXPECT_EQ(FindReportCreatedAfter("", QDateTime::currentDateTime()), QString());
  EXPECT_EQ(FindReportCreatedAfter("/nonexistent/orvane", QDateTime::currentDateTime()), QString());
}

}  // namespace
}  // namespace orvane::problems
