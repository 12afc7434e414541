#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "assets/asset_views.h"
#include "assets/reference_ledger.h"
#include "assets/view_text.h"

namespace orvane::assets {

inline const QString kGradeExempt = QStringLiteral("対象外");
inline const QString kGradeLow = QStringLiteral("低");
inline const QString kGradeMedium = QStringLiteral("中");

Table MakeAssetIntelTable();
const QStringList& AssetIntelStateItems();
const QStringList& AssetIntelKindItems();

// Kind words of the reference ledger from a relative path: SE, BGM, 背景, 画像 or その他.
QString AssetKindFromRelative(const QString& relativePath);
QString AssetKindFromRelative(QStringView relativePath);

// One row per catalogue row (file name and relative path read by column name): static
// reference count, distinct referencing scenario files, first reference, state and cleanup
// grade. Every reference is looked at once; catalogue rows look their key up.
Table BuildAssetIntelligence(const QVector<RefUse>& refs, const Table& catalog);
Table BuildAssetIntelligenceFromIndex(const ReferenceIndex& refs, const Table& catalog);

void ApplyAssetIntelFilter(AssetIntelView* view);

CopyText CopyAssetIntelRow(const Table& table, int rowIndex);
QByteArray AssetIntelCsvBytes(const Table& table);
const CsvExportTexts& AssetIntelCsvTexts();

// What a double click opens, in order of preference: the scenario file of the first reference,
// then the asset itself; only files that exist, under the trimmed root.
QStringList AssetIntelOpenCandidates(const QString& projectRoot, const Table& table, int rowIndex);

}  // namespace orvane::assets
