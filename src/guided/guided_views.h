#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include "problems/table.h"

namespace orvane::guided {

// "ホーム": the seven computed lines and the one button whose state they decide.
struct HomeTexts {
  QString state = QStringLiteral("解析前です。上の「▶ 解析開始」を押してください。");  // the home state label
  QString next = QStringLiteral("次にすること: プロジェクトを指定して解析");           // the home next label
  QString workflow = QStringLiteral("進行: 解析待ち → 問題確認 → 基準差分 → リリース判定");
  QString baseline = QStringLiteral("固定基準: 未確認");
  QString shipVerdict = QStringLiteral("RC判定: 解析待ち");  // the release ready label
  QString progress = QStringLiteral("対応進捗: 解析後に表示");
  QString cockpit = QStringLiteral("出荷コックピット: ①解析 ― ②問題 ― ③固定基準 ― ④実機確認 ― READY");
  bool nextTodoEnabled = false;
};

// "完成センター": completion, the four gate lines, the verdict, and the fix sprint below them.
struct ReleaseCenterTexts {
  QString progress = QStringLiteral("完成度: 0%");
  QString scan;
  QString issues;
  QString baseline;
  QString device;
  QString verdict;
  bool snapshotEnabled = false;
};

struct FixSprintTexts {
  QString label = QStringLiteral("修正スプリント: 解析後に未対応問題を自動案内します。");
  bool nextEnabled = false;
  bool doneNextEnabled = false;
  bool copyEnabled = false;
};

// "修正セッション": the repair list and the reconciliation of the last scan.
struct RepairSessionView {
  RepairSessionView();
  QString stats = QStringLiteral("修正セッション: 解析後に残件を表示します。");
  bool onlyOpen = true;  // the repair only open check box
  problems::Table repair;
  QString reconcile = QStringLiteral("再解析照合: まだ実行されていません。");
  problems::Table reconciliation;
};

// The problem IDs listed just before a scan, with their work states, in list order, and the
// root they were listed for.
struct PreScanCapture {
  QString root;
  QVector<QPair<QString, QString>> issues;
};

// What the guided views keep between calls. Whether the last report counts as a finished
// analysis is decided when the scan completes, since the engine's result is not in the file.
struct GuidedViews {
  HomeTexts home;
  ReleaseCenterTexts center;
  FixSprintTexts sprint;
  RepairSessionView repair;
  PreScanCapture preScan;
  bool scanEndedEarly = false;  // the engine returned non-zero or threw
  bool reportComplete = false;  // the report read last has its closing sections
};

}  // namespace orvane::guided
