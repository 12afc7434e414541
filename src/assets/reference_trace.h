#pragma once

#include <QString>
#include <QStringList>

#include "assets/asset_views.h"
#include "assets/reference_ledger.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakeRefTraceTable();
const QStringList& RefTraceModeItems();
const QStringList& RefTraceKindItems();

// One row per reference-ledger line, in ledger order.
Table BuildReferenceTrace(const QVector<RefUse>& refs);
// The same rows straight from the ledger of a report (its text in UTF-8): no record per line,
// and cells of the same text share one string.
Table ReadReferenceTrace(QByteArrayView report);

void ApplyRefTraceFilter(RefTraceView* view);

CopyText CopyRefTraceRow(const Table& table, int rowIndex);
// Visible rows only, as the view's button writes them.
QByteArray RefTraceCsvBytes(const Table& table);
const CsvExportTexts& RefTraceCsvTexts();

// The scenario file of a row: trimmed root / "scenario" / its file; empty without a row.
QString RefTraceScenarioPath(const QString& projectRoot, const Table& table, int rowIndex);

}  // namespace orvane::assets
