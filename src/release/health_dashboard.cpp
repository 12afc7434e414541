/*
 * Computes the home view's project-health verdict, summary cards and advice rows from counts drawn
 * from the problem table, scan history, regression table, asset catalog, QA ledger and fixed
 * baseline. GatherHealthInputs collects those counts from the workspace and from files.
 * BuildHealth turns them into a HealthResult without touching any file, and RefreshHealth stores
 * that result in the workspace's health view. Each row carries a tab caption as its tag, which
 * HealthNavigationTab returns for a clicked row. HealthCopyText flattens the view into CRLF lines
 * for the clipboard.
 */
#include "release/health_dashboard.h"

#include "problems/problem_rows.h"
#include "tracking/fixed_baseline.h"
#include "tracking/qa_ledger.h"
#include "tracking/scan_history.h"
#include "tracking/view_text.h"

namespace orvane::release {
namespace {

const QString kDash = QStringLiteral("-");
const QString kProblemsTab = QStringLiteral("問題一覧");

// -1 marks a missing run; for totals 12 then 9 the difference -3 goes to SignedNumber.
QString TrendText(int previous, int latest) {
  if (previous < 0 || latest < 0) return QStringLiteral("履歴不足");
  if (latest == previous) return QStringLiteral("±0");
  return tracking::SignedNumber(latest - previous);
}

}  // namespace

void AddHealthRow(problems::Table* table, const QString& level, const QString& area, const QString& state,
                  const QString& action, const QString& tabCaption) {
  table->appendRow({level, area, state, action}, tabCaption);
}

HealthResult BuildHealth(const HealthInputs& in) {
  HealthResult r;
  r.table = MakeHealthTable();
  const int total = in.total();
  const bool bothRuns = in.previous >= 0 && in.latest >= 0;
  const bool releaseClean = total == 0 && in.regressionNew == 0;
  // The trend text is computed once and reused both by the card and by the history row.
  const QString trend = TrendText(in.previous, in.latest);

  QString description;
  // The order decides the verdict: CLEAN first, then REGRESSION even when the count fell, and
  // IMPROVING only when both runs exist. For example, total 5, regressionNew 0, previous 8 and
  // latest 5 gives IMPROVING.
  if (releaseClean) {
    r.verdict = QStringLiteral("CLEAN");
    description = QStringLiteral("確定問題・新規差分なし");
  } else if (in.regressionNew > 0) {
    r.verdict = QStringLiteral("REGRESSION");
    description = QStringLiteral("基準保存後に新規差分あり");
  } else if (bothRuns && in.latest < in.previous) {
    r.verdict = QStringLiteral("IMPROVING");
    description = QStringLiteral("前回より要対応が減少");
  } else {
    r.verdict = QStringLiteral("ATTENTION");
    description = QStringLiteral("要対応項目あり");
  }
  r.title = QStringLiteral("プロジェクト健康度: ") + r.verdict + QStringLiteral("  —  ") + description;
  r.cards = {
      QStringLiteral("現在の要対応\n%1件").arg(total),
      QStringLiteral("前回比\n") + trend,
      QStringLiteral("基準差分\n新規 %1 / 解消 %2").arg(in.regressionNew).arg(in.regressionFixed),
      QStringLiteral("素材台帳\n%1ファイル").arg(in.assets),
      QStringLiteral("動的参照\n%1件").arg(in.dynamic),
      QStringLiteral("リリース\n") + (releaseClean ? QStringLiteral("候補") : QStringLiteral("要確認")),
  };

  problems::Table* t = &r.table;
  // Level A marks an item to act on, and a dash means nothing is pending.
  AddHealthRow(t, total > 0 ? QStringLiteral("A") : kDash, QStringLiteral("確定問題"),
               total > 0 ? QStringLiteral("%1件（不正 %2 / 音声 %3 / その他 %4）")
                               .arg(total)
                               .arg(in.invalid)
                               .arg(in.audio)
                               .arg(in.statics)
                         : QStringLiteral("0件"),
               total > 0 ? QStringLiteral("「問題一覧」で参照元を確認し、確定問題を先に解消してください。")
                         : QStringLiteral("現在の確定問題はありません。"),
               kProblemsTab);
  AddHealthRow(t, in.open > 0 ? QStringLiteral("A") : kDash, QStringLiteral("対応ワークフロー"),
               QStringLiteral("未対応 %1 / 修正済み %2 / 保留 %3").arg(in.open).arg(in.fixed).arg(in.hold),
               in.open > 0 ? QStringLiteral("「問題一覧」で対応状態とメモを更新してください。")
                           : QStringLiteral("未対応項目はありません。"),
               kProblemsTab);
  // Only new and recurring items raise the level; continuing ones do not.
  const int newOrRecurring = in.lifeNew + in.lifeRecurring;
  // The lifecycle counts come from the problems list, so this row leads there.
  AddHealthRow(
      t, newOrRecurring > 0 ? QStringLiteral("A") : kDash, QStringLiteral("差分監査"),
      QStringLiteral("新規 %1 / 継続 %2 / 再発 %3").arg(in.lifeNew).arg(in.lifeContinuing).arg(in.lifeRecurring),
      newOrRecurring > 0 ? QStringLiteral("新規・再発を優先確認してください。") : QStringLiteral("新規・再発なし。"),
      kProblemsTab);
  AddHealthRow(t, kDash, QStringLiteral("QA解析履歴"),
               QStringLiteral("記録 %1 回 / 安定問題ID付き").arg(in.ledgerLines),
               QStringLiteral("「QA台帳」で解析ごとの新規・再発・解消推移を確認できます。"), QStringLiteral("QA台帳"));
  AddHealthRow(t, kDash, QStringLiteral("品質推移"),
               in.ledgerLines >= 2 ? QStringLiteral("前回比較可能") : QStringLiteral("履歴蓄積中"),
               QStringLiteral("「品質推移」で問題総数・前回差・新規・再発・解消を時系列確認できます。"),
               QStringLiteral("品質推移"));
  AddHealthRow(t, kDash, QStringLiteral("固定ベースライン"),
               in.fixedBaseline ? QStringLiteral("設定済み") : QStringLiteral("未設定"),
               QStringLiteral("「基準差分」で任意時点を固定し、新規・継続・解消をレビューできます。"),
               QStringLiteral("基準差分"));
  // The regression against the saved list has its own tab, which its advice names.
  AddHealthRow(t, in.regressionNew > 0 ? QStringLiteral("A") : kDash, QStringLiteral("差分監査"),
               in.regressionNew > 0 ? QStringLiteral("基準保存後の新規問題 %1件").arg(in.regressionNew)
                                    : QStringLiteral("新規0件 / 解消%1件").arg(in.regressionFixed),
               in.regressionNew > 0 ? QStringLiteral("「差分監査」で新規項目を確認してください。")
                                    : QStringLiteral("新規リグレッションは検出されていません。"),
               QStringLiteral("差分監査"));
  // Without a previous run there is nothing to compare: no advice about a change.
  QString historyAction = QStringLiteral("履歴を継続すると長期変化を追跡できます。");
  // Equal or missing totals keep the default advice.
  if (bothRuns && in.latest > in.previous) {
    historyAction = QStringLiteral("問題数が増えています。「解析履歴」と「差分監査」を確認してください。");
  } else if (bothRuns && in.latest < in.previous) {
    historyAction = QStringLiteral("問題数は改善しています。");
  }
  // The state shows "前回 x → 今回 y" only when both runs exist and differ; otherwise it shows the
  // trend text, such as ±0 or 履歴不足.
  AddHealthRow(t, bothRuns && in.latest > in.previous ? QStringLiteral("B") : kDash, QStringLiteral("解析履歴"),
               bothRuns && in.latest != in.previous
                   ? QStringLiteral("前回 %1 → 今回 %2").arg(in.previous).arg(in.latest)
                   : trend,
               historyAction, QStringLiteral("解析履歴"));
  // This row exists only when dynamic references were counted, and it is added without a tab
  // caption.
  if (in.dynamic > 0) {
    AddHealthRow(
        t, QStringLiteral("C"), QStringLiteral("動的参照"),
        QStringLiteral("%1件は静的に確定できません").arg(in.dynamic),
        QStringLiteral("動的参照は誤判定防止のため自動エラー化していません。必要箇所のみ手動確認してください。"));
  }
  AddHealthRow(t, kDash, QStringLiteral("素材台帳"), QStringLiteral("%1ファイルを索引化").arg(in.assets),
               QStringLiteral("「素材台帳」「参照照合」「最適化」で素材状況を確認できます。"),
               QStringLiteral("素材台帳"));
  AddHealthRow(t, releaseClean ? kDash : QStringLiteral("B"), QStringLiteral("リリース準備"),
               releaseClean ? QStringLiteral("候補") : QStringLiteral("要確認"),
               releaseClean ? QStringLiteral("確定問題と新規リグレッションはありません。最終動作確認へ進めます。")
                            : QStringLiteral("確定問題または新規差分を確認してからリリース判定してください。"),
               QStringLiteral("リリース判定"));
  return r;
}

int LatestHistoryTotal(const QString& projectRoot, int* previous) {
  int latest = -1;
  *previous = -1;
  QStringList lines;
  tracking::ReadHistoryLines(projectRoot, &lines);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList parts = lines[i].split(QLatin1Char(','));
    if (parts.size() < 2) continue;
    bool ok = false;
    const int total = parts[1].trimmed().toInt(&ok);
    if (!ok) continue;
    *previous = latest;
    latest = total;
  }
  return latest;
}

// The first run of ASCII digits is parsed: "動的参照 15件" gives 15. No digits, or a run too long for
// int, gives 0.
int FirstNumberIn(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && !(text[start] >= QLatin1Char('0') && text[start] <= QLatin1Char('9'))) ++start;
  qsizetype end = start;
  while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9')) ++end;
  bool ok = false;
  const int value = text.mid(start, end - start).toInt(&ok);
  return ok ? value : 0;
}

HealthInputs GatherHealthInputs(const ReleaseWorkspace& ws) {
  HealthInputs in;
  const tracking::IssueCategoryCounts counts = tracking::CountIssues(ws.problems.table);
  in.invalid = counts.invalid;
  in.audio = counts.audio;
  in.statics = counts.statics;
  in.latest = LatestHistoryTotal(ws.projectRoot, &in.previous);
  for (const problems::TableRow& row : ws.tracking.regression.table.rows()) {
    // The regression table keeps its state in column 0.
    const QString state = row.cells.value(0);
    if (state == QStringLiteral("新規")) ++in.regressionNew;
    if (state == QStringLiteral("解消")) ++in.regressionFixed;
  }
  in.assets = ws.assets.catalog.table.rowCount();
  in.dynamic = FirstNumberIn(ws.summary.dynamicSkipped);
  for (const problems::TableRow& row : ws.problems.table.rows()) {
    const QString state = row.cells.value(problems::kWorkStateColumn);
    if (state == problems::kStateFixed) {
      ++in.fixed;
    } else if (state == problems::kStateHold) {
      ++in.hold;
    } else {
      ++in.open;
    }
    const QString life = row.cells.value(problems::kLifeColumn);
    if (life == problems::kLifeNew) ++in.lifeNew;
    if (life == problems::kLifeContinue) ++in.lifeContinuing;
    if (life == problems::kLifeRecur) ++in.lifeRecurring;
  }
  QStringList ledger;
  // When the ledger cannot be read, ledgerLines keeps the default from HealthInputs.
  if (tracking::ReadQaLedgerLines(&ledger)) in.ledgerLines = static_cast<int>(ledger.size());
  in.fixedBaseline = tracking::HasFixedBaseline(ws.projectRoot);
  return in;
}

void RefreshHealth(ReleaseWorkspace* ws) {
  HealthResult result = BuildHealth(GatherHealthInputs(*ws));
  HealthView& view = ws->releaseViews.health;
  view.table = std::move(result.table);
  view.title = result.title;
  view.cards = result.cards;
}

QString HealthCopyText(const HealthView& view) {
  const QString crLf = QStringLiteral("\r\n");
  QString text = view.title + crLf;
  // card is a copy, so replacing its line breaks leaves the view untouched.
  for (QString card : view.cards) text += card.replace(QLatin1Char('\n'), QStringLiteral(" / ")) + crLf;
  for (const problems::TableRow& row : view.table.rows()) {
    // Each row becomes "[level] area: state / action".
    text += QStringLiteral("[%1] %2: %3 / %4")
                .arg(row.cells.value(0), row.cells.value(1), row.cells.value(2), row.cells.value(3)) +
            crLf;
  }
  return text;
}

void HealthCopy(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  QString error;
  // On success the status line is left unchanged.
  if (!ui.SetClipboardText(HealthCopyText(ws->releaseViews.health), &error)) {
    ws->status = QStringLiteral("コピー失敗: ") + error;
  }
}

QString HealthNavigationTab(const ReleaseWorkspace& ws, int rowIndex) {
  const problems::Table& table = ws.releaseViews.health.table;
  // An index out of range gives an empty tab caption.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  return table.row(rowIndex).tag;
}

}  // namespace orvane::release
