/*
 * Shared gtest fixture for release-candidate tests. It builds a temporary project holding a
 * scenario file, an image, a finished clean report and a fixed baseline, so that sealing depends
 * only on the facts a test passes in. ready() gives those facts with zero static issues and device
 * checks done. Seal() seals at the fixture clock and fails the test with the refusal text.
 * result() finds a verification row by its Check column.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "candidate/candidate_workspace.h"
#include "candidate/release_candidate.h"
#include "tracking/fixed_baseline.h"
#include "tracking_fixture.h"

namespace orvane::candidate {

// A small project with a completed clean report and a fixed baseline: everything sealing
// needs except the device checks, which the facts carry.
inline const QByteArray kCompleteReport =
    QStringLiteral(
        "\xEF\xBB\xBFOrvane PRACTICAL V44 RELEASE WORKFLOW\n\n"
        "=== 要対応項目（重複集約済み） ===\n問題のあるタグは見つかりませんでした。\n\n"
        "=== 音声ファイル一覧 ===\nsound フォルダが見つかりませんでした。\n\n"
        "=== BGMファイル一覧 ===\nbgm フォルダが見つかりませんでした。\n")
        .toUtf8();
// The report starts like a real one but holds only an error line and none of the sections, so it
// stands for a scan that stopped before finishing.
inline const QByteArray kEndedEarlyReport =
    QStringLiteral("Orvane PRACTICAL V44 RELEASE WORKFLOW\n[エラー] scenario フォルダが見つかりません: /x/scenario\n")
        .toUtf8();

// Parent folders are created first, so nested relative paths can be written in one call; the
// result is true only if the whole byte count was written.
inline bool Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class RcTest : public tracking::TrackingTestOn<CandidateWorkspace> {
 protected:
  void SetUp() override {
    TrackingTestOn::SetUp();
    ASSERT_TRUE(project_.isValid());
    root_ = project_.path();
    ASSERT_TRUE(Write(file("scenario/first.ks"), "[cm]\n"));
    ASSERT_TRUE(Write(file("bgimage/空 の -絵.png"), QByteArray(3000, 'x')));
    ASSERT_TRUE(Write(file("tag_report_20240506_070809.txt"), kCompleteReport));
    ASSERT_TRUE(Write(tracking::FixedBaselinePath(root_), "# Orvane V43 baseline\r\n"));
  }
  QString file(const QString& relative) const { return QDir(root_).filePath(relative); }
  // Fields in order: project root, report path, static issue count, device checks done.
  RcFacts ready() const { return {root_, file("tag_report_20240506_070809.txt"), 0, true}; }
  // Returns a marker text instead of failing when no row has that Check value, so a missing row
  // shows up as a readable expectation mismatch.
  static QString result(const RcVerification& v, const QString& item) {
    for (int r = 0; r < v.grid.rowCount(); ++r) {
      if (v.grid.cell(r, QStringLiteral("Check")) == item) return v.grid.cell(r, QStringLiteral("Result"));
    }
    return QStringLiteral("<no row>");
  }
  void Seal() {
    const SealOutcome out = RcSeal(ready(), now_);
    ASSERT_TRUE(out.sealed) << out.message.toStdString();
  }

  // The temporary project folder is deleted when the fixture is destroyed.
  QTemporaryDir project_;
  QString root_;
};

}  // namespace orvane::candidate
