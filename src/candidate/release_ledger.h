#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "problems/table.h"

namespace orvane::candidate {

// "リリース台帳": one numbered generation per seal in "release_ledger_v76_<project text key>.csv"
// in the state folder, and the release certificate in the project root. This module owns both.

QString ReleaseLedgerPath(const QString& projectRoot);
// Commas, CR and LF become blanks, so the root is one unquoted field.
QString CsvSafe(const QString& value);
QString LedgerLine(int generation, const QDateTime& sealedAt, const QString& projectRoot, const QString& baselineStamp);

// Two roots can share a text key: a ledger with any generation of another root is that root's.
enum class LedgerRead { Missing, Read, OtherRoot, Unreadable };
struct LedgerFile {
  QStringList lines;  // every line, blank ones included
  QString otherRoot;  // the root field of the first line of another root
};
LedgerRead ReadReleaseLedger(const QString& projectRoot, LedgerFile* ledger, QString* error);

// Lines of the existing ledger plus one; 1 when it does not exist or cannot be read.
int ReleaseGeneration(const QString& projectRoot);

// Appends one generation. Refuses (false, error naming the root) a ledger of another root.
bool AppendReleaseLedger(const QString& projectRoot, const QDateTime& sealedAt, const QString& baselineStamp,
                         QString* error);

struct LedgerView {
  problems::Table grid;  // the release ledger grid, newest first
  QString label;         // the release ledger label
};
inline const QString kLedgerLabelInitial = QStringLiteral("RC履歴: 読み込み前");
problems::Table ReleaseLedgerGrid();
LedgerView LoadReleaseLedger(const QString& projectRoot);

inline const QString kCertificateFileName = QStringLiteral("Orvane_RELEASE_CERTIFICATE_V77.json");
// Member order and layout are fixed; CR LF, no byte-order mark.
QByteArray CertificateBytes(const QDateTime& generated, const QString& projectRoot, const QString& baselineStamp);

}  // namespace orvane::candidate
