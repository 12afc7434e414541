/*
 * Builds the release gate table from three sources in order: every problem row as BLOCKER, large
 * unreferenced files as CHECK, and duplicate groups as INFO. It then adds a state line and a
 * counts line. LoadReleaseGate gathers the fixed baseline and the optimisation grids, stores the
 * result and reapplies the filter. The copy, CSV and open actions then work on that stored table,
 * and each row's tag holds the path a double click opens.
 */
#include "release/release_gate.h"

#include "assets/view_text.h"
#include "problems/problem_rows.h"
#include "problems/shared_view_actions.h"
#include "release/gate_sources.h"
#include "tracking/fixed_baseline.h"
#include "tracking/view_text.h"

namespace orvane::release {
namespace {

const QString kBlocker = QStringLiteral("BLOCKER");
const QString kCheck = QStringLiteral("CHECK");
const QString kInfo = QStringLiteral("INFO");

// The first path of a " | "-joined list; a list that starts with the separator is kept whole.
QString FirstListedPath(const QString& list) {
  const qsizetype cut = list.indexOf(QStringLiteral(" | "));
  // The test is cut > 0, not >= 0. For example, "a.png | b.png" has cut 5 and gives "a.png".
  return cut > 0 ? list.left(cut) : list;
}

}  // namespace

void AddReleaseGate(problems::Table* table, const QString& level, const QString& check, const QString& target,
                    const QString& evidence, const QString& next, const QString& openPath) {
  table->appendRow({level, check, target, evidence, next}, openPath);
}

GateResult BuildReleaseGate(const GateInputs& in) {
  GateResult r;
  r.table = MakeReleaseGateTable();
  if (in.problems) {
    const problems::Table& p = *in.problems;
    for (int row = 0; row < p.rowCount(); ++row) {
      const QString id = p.cell(row, problems::kIssueIdColumn);
      // An id is known only when it is non-blank and in the baseline set; a blank id is always
      // treated as new.
      const bool known = !id.trimmed().isEmpty() && in.baselineIds.contains(id);
      // The text depends on baselineSet, but known and the counters depend only on baselineIds.
      const QString baselineText = !in.baselineSet ? QStringLiteral("固定基準なし")
                                   : known         ? QStringLiteral("固定基準から継続")
                                                   : QStringLiteral("固定基準以後の新規");
      const QString location = p.cell(row, problems::kLocationColumn);
      // The location is both the shown target and the open path. ReleaseGateOpen cuts a " (行"
      // suffix off it before opening.
      AddReleaseGate(
          &r.table, kBlocker, p.cell(row, problems::kKindColumn), location,
          baselineText + QStringLiteral(" / ") + p.cell(row, problems::kDetailColumn),
          known ? QStringLiteral("既知問題。修正後に再解析") : QStringLiteral("新規問題。リリース前に優先確認・修正"),
          location);
      ++r.blockers;
      // Each blocker lands in exactly one of newBlockers and knownBlockers, so their sum equals
      // blockers.
      ++(known ? r.knownBlockers : r.newBlockers);
    }
  }
  if (in.priority) {
    const problems::Table& t = *in.priority;
    // Columns are found by name on each build rather than by position.
    const int name = t.columnIndex(QStringLiteral("opName"));
    const int path = t.columnIndex(QStringLiteral("opPath"));
    const int size = t.columnIndex(QStringLiteral("opSize"));
    for (const problems::TableRow& row : t.rows()) {
      const QString& relative = assets::CellOf(row.cells, path);
      AddReleaseGate(&r.table, kCheck, QStringLiteral("大容量・静的参照0"), assets::CellOf(row.cells, name),
                     QStringLiteral("%1 / %2").arg(relative, assets::CellOf(row.cells, size)),
                     QStringLiteral("動的参照・プラグイン参照の有無を確認。削除は自動判定しない"), relative);
      ++r.checks;
    }
  }
  if (in.groups) {
    const problems::Table& t = *in.groups;
    const int count = t.columnIndex(QStringLiteral("dgCount"));
    const int save = t.columnIndex(QStringLiteral("dgSave"));
    const int files = t.columnIndex(QStringLiteral("dgFiles"));
    for (const problems::TableRow& row : t.rows()) {
      const QString& list = assets::CellOf(row.cells, files);
      AddReleaseGate(&r.table, kInfo, QStringLiteral("完全一致重複"),
                     QStringLiteral("%1ファイル").arg(assets::CellOf(row.cells, count)),
                     QStringLiteral("理論削減 %1 / %2").arg(assets::CellOf(row.cells, save), list),
                     QStringLiteral("必要なら参照を統一後、手動で整理"), FirstListedPath(list));
      ++r.infos;
    }
  }

  // The state follows the first level that matches. Any blocker gives BLOCKED, split into new and
  // known only when a baseline is set. Otherwise any CHECK gives REVIEW, and INFO rows never
  // change the state. For example, 0 blockers, 2 checks and 5 infos give REVIEW 要確認 2件.
  if (r.blockers > 0 && in.baselineSet) {
    r.state = QStringLiteral("リリース判定: BLOCKED — 確定問題 %1件（新規 %2 / 既知 %3）")
                  .arg(r.blockers)
                  .arg(r.newBlockers)
                  .arg(r.knownBlockers);
  } else if (r.blockers > 0) {
    r.state = QStringLiteral("リリース判定: BLOCKED — 確定問題 %1件（固定基準未設定）").arg(r.blockers);
  } else if (r.checks > 0) {
    r.state = QStringLiteral("リリース判定: REVIEW — 確定問題0件 / 要確認 %1件").arg(r.checks);
  } else {
    r.state = QStringLiteral("リリース判定: CLEAR — Orvane上の確定問題なし");
  }
  // The counts line shows all three counts and the baseline state, whichever state was chosen.
  r.counts = QStringLiteral("BLOCKER %1 / CHECK %2 / INFO %3　固定基準: %4　※CHECK/INFOはリリース阻害と断定しません")
                 .arg(r.blockers)
                 .arg(r.checks)
                 .arg(r.infos)
                 .arg(in.baselineSet ? QStringLiteral("設定済み") : QStringLiteral("未設定"));
  return r;
}

void LoadReleaseGate(ReleaseWorkspace* ws) {
  // A baseline file counts as set when it exists, as for every other view, even when it holds
  // no ids (a baseline fixed on a clean project).
  const tracking::FixedBaselineIds baseline = tracking::ReadFixedBaselineIds(ws->projectRoot);
  const GateSources sources = ReleaseGateSources(*ws);
  // The refresh builds the gate twice; the rows of the first go before the second is built.
  ws->releaseViews.gate.table.clearRows();
  GateResult result =
      BuildReleaseGate({&ws->problems.table, baseline.present, baseline.ids, sources.priority, sources.groups});
  ReleaseGateView& view = ws->releaseViews.gate;
  view.table = std::move(result.table);
  view.state = result.state;
  view.counts = result.counts;
  // The stored filter index and search are applied to the new table, so it matches the drop-down.
  ApplyReleaseFilter(ws);
}

// Index 0 is すべて; the other items are the same level words written into the first column of each
// row.
QStringList ReleaseFilterItems() { return {QStringLiteral("すべて"), kBlocker, kCheck, kInfo}; }

void ApplyReleaseFilter(ReleaseWorkspace* ws) {
  ReleaseGateView& view = ws->releaseViews.gate;
  tracking::ApplyFirstColumnFilter(&view.table, ReleaseFilterItems(), view.filterIndex, view.search);
}

void ReleaseCsv(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  problems::ExportGrid(ws, &ws->releaseViews.gate.table, kReleaseGateCsvFileName, ui);
}

void ReleaseCopy(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  const QString text = tracking::VisibleRowsTabText(ws->releaseViews.gate.table, true);
  // Texts of at most two characters are not copied. A successful copy leaves the status unchanged.
  if (text.size() <= 2) return;
  QString error;
  if (!ui.SetClipboardText(text, &error)) ws->status = QStringLiteral("コピー失敗: ") + error;
}

void ReleaseGateOpen(ReleaseWorkspace* ws, int rowIndex, common::UserInteraction& ui) {
  const problems::Table& table = ws->releaseViews.gate.table;
  // Out-of-range rows, -1 included, and rows without a path do nothing.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return;
  QString path = table.row(rowIndex).tag;
  if (path.trimmed().isEmpty()) return;
  // For example, "data/a.ks (行12)" opens "data/a.ks". Because the test is cut > 0, a tag that
  // starts with the marker is kept whole.
  const qsizetype cut = path.indexOf(QStringLiteral(" (行"));
  if (cut > 0) path = path.left(cut);
  problems::OpenRelative(*ws, path, ui);
}

}  // namespace orvane::release
