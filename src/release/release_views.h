#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "problems/table.h"

namespace orvane::release {

// The release-check tabs as the workspace keeps them: rows, filter values and label texts.

struct ReleaseGateView {                                            // "リリース判定"
  problems::Table table;                                            // gridReleaseGateV34; row tag = path to open
  int filterIndex = 0;                                              // cmbReleaseFilterV34
  QString search;                                                   // txtReleaseSearchV34, as typed
  QString state = QStringLiteral("リリース判定: 未解析");           // lblReleaseStateV34
  QString counts = QStringLiteral("BLOCKER 0 / CHECK 0 / INFO 0");  // lblReleaseCountsV34
};

struct HealthView {       // "健康度"
  problems::Table table;  // gridHealthV37; row tag = caption of the tab a double click opens
  QString title = QStringLiteral("プロジェクト健康度: 解析後に評価します");  // lblHealthTitleV37
  // lblHealthIssuesV37, lblHealthTrendV37, lblHealthRegressionV37, lblHealthAssetsV37,
  // lblHealthDynamicV37, lblHealthReleaseV37
  QStringList cards = {QStringLiteral("現在の要対応: -"), QStringLiteral("前回比: -"),   QStringLiteral("基準差分: -"),
                       QStringLiteral("素材台帳: -"),     QStringLiteral("動的参照: -"), QStringLiteral("リリース: -")};
};

struct ReleaseAuditView {  // "最終監査"
  problems::Table table;   // gridReleaseAuditV48
  QString verdict = QStringLiteral(
      "V61: 解析完了時に監査票を自動更新します。「監査票を更新」は手動再読込用です。");  // lblReleaseAuditV48
};

// The five on-device checks in their fixed order.
enum ShipItem { kShipBoot = 0, kShipRoute, kShipMedia, kShipSaveLoad, kShipApproved, kShipItemCount };

struct ShipView {                                                           // "出荷チェック"
  std::array<bool, kShipItemCount> ticks{};                                 // chkShipBootV49 … chkShipFinalV49
  QString state = QStringLiteral("出荷判定: 未確認");                       // lblShipStateV49
  bool recordEnabled = false;                                               // btnReleaseRecordV50
  QString recordHint = QStringLiteral("V50: READY時に証跡を保存できます");  // lblReleaseRecordV50
};

problems::Table MakeReleaseGateTable();
problems::Table MakeHealthTable();
problems::Table MakeReleaseAuditTable();

struct ReleaseViews {
  ReleaseViews();

  ReleaseGateView gate;
  HealthView health;
  ReleaseAuditView audit;
  ShipView ship;
};

}  // namespace orvane::release
