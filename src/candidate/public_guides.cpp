/*
 * Turns a GuideFacts snapshot into the three checklist tables shown on the guide pages, each with
 * a summary label, and supplies the about and version texts. Every row shows OK or a pending state
 * plus the next step, chosen from the same facts, and the builders read nothing but their
 * argument. HasScenarioFile and ManualBesideProgram are separate file-system checks; the table
 * builders themselves touch no files.
 */
#include "candidate/public_guides.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSysInfo>

namespace orvane::candidate {

namespace {

const QString kOk = QStringLiteral("OK");

// Before a scan there is no count, so the cell reads "-" rather than 0.
QString CountOrDash(const GuideFacts& f) { return f.scanned ? QString::number(f.problemCount) : QStringLiteral("-"); }

// Three-way choice: notScanned before any scan, none at zero problems, some otherwise.
QString ByCount(const GuideFacts& f, const QString& none, const QString& some, const QString& notScanned) {
  if (!f.scanned) return notScanned;
  return f.problemCount == 0 ? none : some;
}

}  // namespace

bool HasScenarioFile(const QString& folder) {
  if (folder.trimmed().isEmpty() || !QFileInfo(folder.trimmed()).isDir()) return false;
  // Searches the whole subtree, hidden and system files included, for any name ending in .ks.
  QDirIterator it(folder.trimmed(), {QStringLiteral("*.ks")}, QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  // hasNext only asks whether a first match exists, so the walk stops at the first .ks file
  // instead of covering the tree.
  return it.hasNext();
}

bool ManualBesideProgram(const QString& programFolder) {
  // An empty program folder gives false instead of checking the manual name in the current
  // directory.
  return !programFolder.isEmpty() && QFileInfo(QDir(programFolder).filePath(kManualFileName)).isFile();
}

problems::Table StartGuideGrid() {
  return problems::Table({{QStringLiteral("Step"), QStringLiteral("手順")},
                          {QStringLiteral("State"), QStringLiteral("状態")},
                          {QStringLiteral("Guide"), QStringLiteral("次にすること")}});
}

problems::Table PublicEnvGrid() {
  return problems::Table({{QStringLiteral("Item"), QStringLiteral("確認項目")},
                          {QStringLiteral("State"), QStringLiteral("状態")},
                          {QStringLiteral("Guide"), QStringLiteral("案内")}});
}

problems::Table ReleasePrepGrid() {
  return problems::Table({{QStringLiteral("Gate"), QStringLiteral("公開ゲート")},
                          {QStringLiteral("State"), QStringLiteral("状態")},
                          {QStringLiteral("Action"), QStringLiteral("次の操作")}});
}

ChecklistView BuildStartGuide(const GuideFacts& f) {
  ChecklistView view{StartGuideGrid(), {}};
  view.grid.appendRow(
      {QStringLiteral("1. プロジェクト"), f.rootOk ? kOk : QStringLiteral("未指定"),
       f.rootOk ? QStringLiteral("解析できます") : QStringLiteral("上部の参照ボタンから作品フォルダーを選択")});
  view.grid.appendRow({QStringLiteral("2. 解析"), f.scanned ? kOk : QStringLiteral("未実行"),
                       f.scanned ? QStringLiteral("結果を確認") : QStringLiteral("ホームから解析開始")});
  view.grid.appendRow({QStringLiteral("3. 問題修正"), CountOrDash(f),
                       ByCount(f, QStringLiteral("静的要対応0件"), QStringLiteral("問題一覧を修正して再解析"),
                               QStringLiteral("解析後に判定"))});
  // The checks below run in sequence with no else, so the last match sets the phase: with no root
  // chosen but a clean scan, STATIC OK replaces START; with a root and no scan, SCAN.
  QString phase = QStringLiteral("START");
  QString message = QStringLiteral("プロジェクトを選択してください");
  if (f.rootOk && !f.scanned) {
    phase = QStringLiteral("SCAN");
    message = QStringLiteral("解析を実行してください");
  }
  if (f.scanned && f.problemCount > 0) {
    phase = QStringLiteral("FIX");
    message = QStringLiteral("静的要対応 %1件を確認してください").arg(f.problemCount);
  }
  if (f.scanned && f.problemCount == 0) {
    phase = QStringLiteral("STATIC OK");
    message = QStringLiteral("実機確認後、公開前チェックへ進めます");
  }
  view.label = QStringLiteral("現在の状態: ") + phase + QStringLiteral("  /  ") + message;
  return view;
}

ChecklistView BuildPublicEnv(const GuideFacts& f) {
  ChecklistView view{PublicEnvGrid(), {}};
  view.grid.appendRow({QStringLiteral("プロジェクト"), f.rootOk ? kOk : QStringLiteral("未指定"),
                       f.rootOk ? f.rootText : QStringLiteral("「参照」からTyranoScriptプロジェクトを指定")});
  view.grid.appendRow({QStringLiteral("KSファイル"), f.scenarioFound ? kOk : QStringLiteral("未確認"),
                       f.scenarioFound ? QStringLiteral("シナリオを検出") : QStringLiteral("プロジェクト選択を確認")});
  view.grid.appendRow({QStringLiteral("解析"), f.scanned ? kOk : QStringLiteral("未実行"),
                       f.scanned ? QStringLiteral("解析結果あり") : QStringLiteral("最初に解析を実行")});
  view.grid.appendRow({QStringLiteral("静的要対応"), CountOrDash(f),
                       ByCount(f, QStringLiteral("0件。実機確認へ"), QStringLiteral("問題一覧から修正"),
                               QStringLiteral("解析後に判定"))});
  view.grid.appendRow(
      {QStringLiteral("マニュアル"), f.manualPresent ? kOk : QStringLiteral("要確認"),
       f.manualPresent ? QStringLiteral("同梱PDFを検出") : QStringLiteral("ZIPを展開したまま再ビルド/配布内容を確認")});
  // The static OK label needs root, scenario, scan and zero problems; the manual row is shown but
  // does not count here.
  const bool staticOk = f.rootOk && f.scenarioFound && f.scanned && f.problemCount == 0;
  view.label = staticOk ? QStringLiteral("公開版チェック: 静的確認OK - 次は実機確認")
                        : QStringLiteral("公開版チェック: 上から順に確認してください");
  return view;
}

ChecklistView BuildReleasePrep(const GuideFacts& f) {
  ChecklistView view{ReleasePrepGrid(), {}};
  int passed = 0;
  // Each gate adds one row and, when ok, one point toward passed.
  const auto add = [&](const QString& gate, bool ok, const QString& whenOk, const QString& whenNot) {
    view.grid.appendRow({gate, ok ? kOk : QStringLiteral("要確認"), ok ? whenOk : whenNot});
    passed += ok ? 1 : 0;
  };
  add(QStringLiteral("プロジェクト"), f.rootOk, QStringLiteral("選択済み"), QStringLiteral("プロジェクトルートを指定"));
  add(QStringLiteral("KS検出"), f.scenarioFound, QStringLiteral("検出済み"), QStringLiteral("プロジェクト内容を確認"));
  add(QStringLiteral("解析"), f.scanned, QStringLiteral("最新結果あり"), QStringLiteral("解析を実行"));
  // The scan gate passes on any scan; this one also needs zero problems, so a scan with findings
  // passes one and fails the other.
  add(QStringLiteral("静的要対応0件"), f.scanned && f.problemCount == 0, QStringLiteral("完了"),
      QStringLiteral("問題一覧を修正して再解析"));
  add(QStringLiteral("固定基準"), f.baselinePresent, QStringLiteral("設定済み"),
      QStringLiteral("安定状態で固定基準を設定"));
  add(QStringLiteral("実機確認"), f.shipComplete, QStringLiteral("完了"), QStringLiteral("出荷確認を完了"));
  add(QStringLiteral("RC封印"), f.sealed, QStringLiteral("SEALED"), QStringLiteral("RCを封印して再検証"));
  add(QStringLiteral("V79マニュアル"), f.manualPresent, QStringLiteral("同梱済み"),
      QStringLiteral("Release出力へのPDFコピーを確認"));
  // The 8 matches the eight add calls above; adding or removing a gate means changing both the
  // "/8" and the readiness test.
  view.label = QStringLiteral("公開前判定: %1/8  %2")
                   .arg(passed)
                   .arg(passed == 8 ? QStringLiteral("PUBLIC RC READY") : QStringLiteral("CHECK"));
  return view;
}

QString AboutText() {
  // ORVANE_VERSION is pasted into the literal, so it must expand to a string literal; lines are
  // split with CRLF.
  return QStringLiteral("Orvane " ORVANE_VERSION
                        "\r\n\r\n"
                        "TyranoScriptプロジェクトのタグ・素材参照・静的問題候補を確認する支援ツールです。\r\n"
                        "フリーソフトとしての公開を想定した公開品質調整版です。\r\n\r\n"
                        "重要: 静的解析だけでゲームの実行時正常性を保証するものではありません。\r\n"
                        "動的参照、JavaScript、プラグイン等は実機確認が必要です。\r\n"
                        "未使用候補の自動削除は行わず、バックアップを推奨します。\r\n\r\n"
                        "TyranoScript公式製品ではない独立した支援ツールです。");
}

QString VersionText() {
  // The platform line names what the program is built on and the processor it runs on.
  const QString platform =
      QStringLiteral("C++20 / Qt %1 (%2)")
          .arg(QString::fromLatin1(qVersion()), QSysInfo::currentCpuArchitecture() == QStringLiteral("x86_64")
                                                    ? QStringLiteral("x64")
                                                    : QSysInfo::currentCpuArchitecture());
  // The empty strings become blank lines once the list is joined with CRLF.
  return QStringList{QStringLiteral("Orvane " ORVANE_VERSION),
                     QString(),
                     QStringLiteral("TyranoScriptプロジェクトの静的解析・制作監査支援ツール"),
                     platform,
                     QStringLiteral("配布形態: フリーソフト"),
                     QString(),
                     QStringLiteral("静的解析の結果は実行時の完全な正常性を保証するものではありません。"),
                     QStringLiteral("未使用候補は削除前に必ずバックアップと実機確認を行ってください。"),
                     QStringLiteral("本ソフトはTyranoScript公式製品ではない独立した支援ツールです。")}
      .join(QStringLiteral("\r\n"));
}

}  // namespace orvane::candidate
