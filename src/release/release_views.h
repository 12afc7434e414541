#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "problems/table.h"

namespace orvane::release {

// The release-check tabs as the workspace keeps them: rows, filter values and label texts.

struct ReleaseGateView {                                            // "リリース判定"
  problems::Table table;                                            // the release gate grid; row tag = path to open
  int filterIndex = 0;                                              // the release filter drop-down
  QString search;                                                   // the release search text box, as typed
  QString state = QStringLiteral("リリース判定: 未解析");           // the release state label
  QString counts = QStringLiteral("BLOCKER 0 / CHECK 0 / INFO 0");  // the release counts label
};

struct HealthView {       // "健康度"
  problems::Table table;  // the health grid; row tag = caption of the tab a double click opens
  QString title = QStringLiteral("プロジェクト健康度: 解析後に評価します");  // the health title label
  // the health issues label, the health trend label, the health regression label, the health assets label,
  // the health dynamic label, the health release label
  QStringList cards = {QStringLiteral("現在の要対応: -"), QStringLiteral("前回比: -"),   QStringLiteral("基準差分: -"),
                       QStringLiteral("素材台帳: -"),     QStringLiteral("動的参照: -"), QStringLiteral("リリース: -")};
};

struct ReleaseAuditView {  // "最終監査"
  problems::Table table;   // the release audit grid
  QString verdict = QStringLiteral(
      "V61: 解析完了時に監査票を自動更新します。「監査票を更新」は手動再読込用です。");  // the release audit label
};

// The five on-device checks in their fixed order.
enum ShipItem { kShipBoot = 0, kShipRoute, kShipMedia, kShipSaveLoad, kShipApproved, kShipItemCount };

struct ShipView {                                      // "出荷チェック"
  std::array<bool, kShipItemCount> ticks{};            // the ship boot check box to the ship final check box
  QString state = QStringLiteral("出荷判定: 未確認");  // the ship state label
  bool recordEnabled = false;                          // the release record button
  QString recordHint = QStringLiteral("V50: READY時に証跡を保存できます");  // the release record label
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
