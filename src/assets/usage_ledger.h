#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "assets/asset_views.h"
#include "assets/reference_ledger.h"
#include "assets/view_text.h"

namespace orvane::assets {

inline const QString kStateUsed = QStringLiteral("使用中");
inline const QString kStateHeld = QStringLiteral("判定保留");
inline const QString kStateUnreferenced = QStringLiteral("未参照候補");
inline const QString kStateMulti = QStringLiteral("多重参照");

Table MakeUsageLedgerTable();
const QStringList& UsageStateItems();

// One row per catalogue row (type, file name and relative path read by column name), with the
// static reference count, the first reference and the state. One pass over the references
// into hash maps, one over the catalogue.
Table BuildUsageLedger(const QVector<RefUse>& refs, const Table& catalog);
Table BuildUsageLedgerFromIndex(const ReferenceIndex& refs, const Table& catalog);

void ApplyUsageFilter(UsageLedgerView* view);

CopyText CopyUsageRow(const Table& table, int rowIndex);
QByteArray UsageCsvBytes(const Table& table);
const CsvExportTexts& UsageCsvTexts();

}  // namespace orvane::assets
