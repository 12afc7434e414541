/*
 * Checks the command-line export of problem views. ExportViews reads a scan report and writes a
 * CSV file into a folder. It returns 0 on success, or 1 with a message in the error string. The
 * written bytes must equal what ProblemsCsvBytes gives for the same report loaded through
 * RunPostScanRefresh.
 */
#include "cli/export_views.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "common/text_file.h"
#include "problems/view_csv.h"
#include "workspace/post_scan_refresh.h"

namespace orvane::cli {
namespace {

const QString kReport = QStringLiteral(ORVANE_PROBLEM_FIXTURES "/report_with_issues.txt");

TEST(ExportViews, WritesWhatTheCsvButtonWrites) {
  QTemporaryDir out;
  // The folder does not exist yet, so ExportViews must create both levels before it writes.
  const QString dir = QDir(out.path()).filePath("new/sub");
  std::string error;
  ASSERT_EQ(ExportViews("/project", kReport.toStdString(), dir.toStdString(), &error), 0) << error;
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(QDir(dir).filePath("Orvane_issues.csv"), &bytes));

  workspace::Workspace ws;
  QString readError;
  ASSERT_TRUE(workspace::RunPostScanRefresh(&ws, kReport, &readError));
  EXPECT_EQ(bytes, problems::ProblemsCsvBytes(ws.problems.table));
  EXPECT_TRUE(
      bytes.startsWith("\xEF\xBB\xBF\"種類\",\"ファイル / 行\",\"内容\"\r\n\"■ 不正タグ\",\"first.ks (行 3)\""));
  // Counts the CRLF line ends in the whole file, the header included.
  EXPECT_EQ(bytes.count("\r\n"), 4);
}

TEST(ExportViews, FailsClearlyOnMissingReportOrUnwritableFolder) {
  QTemporaryDir out;
  std::string error;
  EXPECT_EQ(ExportViews("/project", "/nonexistent/orvane/tag_report.txt", out.path().toStdString(), &error), 1);
  EXPECT_NE(error.find("/nonexistent/orvane/tag_report.txt"), std::string::npos);

  // A file where the export folder should be.
  const QString blocker = QDir(out.path()).filePath("file");
  // A plain file at the target path leaves no folder to create, so the export must fail.
  ASSERT_TRUE(common::WriteFileAtomically(blocker, "x"));
  error.clear();
  EXPECT_EQ(ExportViews("/project", kReport.toStdString(), blocker.toStdString(), &error), 1);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace orvane::cli
