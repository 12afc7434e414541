#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "common/user_interaction.h"
#include "release/release_workspace.h"

namespace orvane::release {

// "出荷チェック": five facts only the author can confirm on the running game, the ship verdict
// READY / CHECK / BLOCKED, and the release record saved as evidence when READY.

// The text of each box, in box order.
const std::array<QString, kShipItemCount>& ShipItemTexts();

struct ShipVerdict {
  QString state;
  bool ready = false;
};
ShipVerdict ShipVerdictFor(int problems, bool baseline, bool allTicked);

bool ShipAllChecked(const ReleaseWorkspace& ws);

// Verdict label, record button and its hint from the problems, the baseline and the ticks.
void UpdateShipState(ReleaseWorkspace* ws);

// Applies the project's stored ticks (every box unticked when the project has no file, so
// another project's ticks never carry over), then updates the verdict.
void LoadShipState(ReleaseWorkspace* ws);

// Writes the ticks; false with the status line saying why when that fails.
bool SaveShipState(ReleaseWorkspace* ws);

// A box was ticked or unticked on screen; not saved until "確認状態を保存".
void ShipChanged(ReleaseWorkspace* ws, int item, bool ticked);
// "確認状態を保存", "全確認を解除".
void ShipSave(ReleaseWorkspace* ws);
void ShipClear(ReleaseWorkspace* ws);

// The checklist CSV: header "項目,確認", then each box text quoted with OK or 未.
QByteArray ShipCsvBytes(const ShipView& view);
QString ShipCsvName(const QDateTime& at);
inline const QString kShipCsvFileName = QStringLiteral("Orvane_ShipCheck.csv");
// "出荷チェックCSV".
void ShipCsv(ReleaseWorkspace* ws, common::UserInteraction& ui);

// The release record: members in their fixed order, strings escaped by the JSON library,
// UTF-8 without byte-order mark, CR LF after every line.
QByteArray ReleaseRecordBytes(const QString& projectRoot, const QDateTime& createdAt);
QString ReleaseRecordName(const QDateTime& at);
// "リリース証跡JSON": only when READY.
void ReleaseRecord(ReleaseWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::release
