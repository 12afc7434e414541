/*
 * Defines the column layouts of the release gate, health and final audit grids, and builds a set
 * of release views holding those empty tables while the ship view keeps its defaults.
 */
#include "release/release_views.h"

namespace orvane::release {

// Five columns, each given as key, header text, a number and a flag. The keys carry the rg prefix
// so they stay apart from the hd and ra keys of the other grids.
problems::Table MakeReleaseGateTable() {
  return problems::Table({
      {QStringLiteral("rgLevel"), QStringLiteral("判定"), 10, false},
      {QStringLiteral("rgCheck"), QStringLiteral("チェック"), 18, false},
      {QStringLiteral("rgTarget"), QStringLiteral("対象"), 24, false},
      {QStringLiteral("rgEvidence"), QStringLiteral("根拠"), 38, false},
      {QStringLiteral("rgNext"), QStringLiteral("次の作業"), 34, false},
  });
}

problems::Table MakeHealthTable() {
  return problems::Table({
      {QStringLiteral("hdLevel"), QStringLiteral("優先度"), 12, false},
      {QStringLiteral("hdArea"), QStringLiteral("監査領域"), 20, false},
      {QStringLiteral("hdStatus"), QStringLiteral("状態"), 28, false},
      {QStringLiteral("hdAction"), QStringLiteral("次の対応"), 55, false},
  });
}

problems::Table MakeReleaseAuditTable() {
  return problems::Table({
      {QStringLiteral("raState"), QStringLiteral("状態"), 18, false},
      {QStringLiteral("raCheck"), QStringLiteral("確認項目"), 32, false},
      {QStringLiteral("raEvidence"), QStringLiteral("根拠 / 次の操作"), 50, false},
  });
}

// Only the three grids need columns set here; the ship view's ticks, labels and button state come
// from its member initialisers.
ReleaseViews::ReleaseViews() {
  gate.table = MakeReleaseGateTable();
  health.table = MakeHealthTable();
  audit.table = MakeReleaseAuditTable();
}

}  // namespace orvane::release
