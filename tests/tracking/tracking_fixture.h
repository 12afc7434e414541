#pragma once

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "qt_print.h"

#include "common/state_folder.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

struct Problem {
  QString kind;
  QString location;
  QString detail;
  QString state = problems::kStateOpen;
  QString note;
};

// Each test gets its own state folder and a workspace whose clock stands still at a known time.
// The workspace type is a parameter so tests of the whole refresh can use the full workspace.
template <typename WorkspaceT>
class TrackingTestOn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(state_.isValid());
    // The program-wide scratch folder comes back afterwards for the tests that follow.
    previousState_ = qgetenv(common::kStateFolderEnv);
    qputenv(common::kStateFolderEnv, state_.path().toUtf8());
    ws_.projectRoot = QStringLiteral("/games/novel");
    ws_.tracking.clock = [this] { return now_; };
  }
  void TearDown() override {
    if (previousState_.isEmpty()) {
      qunsetenv(common::kStateFolderEnv);
    } else {
      qputenv(common::kStateFolderEnv, previousState_);
    }
  }

  // Rows as a fresh parse creates them: the given state and note, "新規", no id.
  void SetProblems(const QList<Problem>& rows) {
    problems::Table& table = ws_.problems.table;
    table.clearRows();
    for (const Problem& p : rows) {
      table.appendRow({p.kind, p.location, p.detail, p.state, p.note, problems::kLifeNew, QString()});
    }
  }

  QString stateFile(const QString& name) const { return QDir(state_.path()).filePath(name); }
  QByteArray bytes(const QString& path) const {
    QByteArray out;
    common::ReadFileBytes(path, &out);
    return out;
  }
  static QByteArray Utf8(const QString& text) { return text.toUtf8(); }
  QString cell(int row, int column) const { return ws_.problems.table.cell(row, column); }

  QTemporaryDir state_;
  QByteArray previousState_;
  WorkspaceT ws_;
  QDateTime now_ = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
};

using TrackingTest = TrackingTestOn<TrackingWorkspace>;

inline Problem Tag(const QString& location, const QString& detail) {
  return {problems::kKindInvalid, location, detail, problems::kStateOpen, QString()};
}
inline Problem Sound(const QString& location, const QString& detail) {
  return {problems::kKindMissing, location, detail, problems::kStateOpen, QString()};
}
inline Problem Static(const QString& location, const QString& detail) {
  return {problems::kKindReview, location, detail, problems::kStateOpen, QString()};
}

}  // namespace orvane::tracking
