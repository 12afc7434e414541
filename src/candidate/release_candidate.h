#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "problems/table.h"

namespace orvane::candidate {

// "RC封印": sealing the ready state of a project as a release candidate and verifying later
// that nothing regressed. This module owns the freeze file
// "release_candidate_v75_<project text key>.csv" in the state folder.

struct FreezeRecord {
  QString time;
  QString root;
  QString baseline;
};

QString RcFreezePath(const QString& projectRoot);
QByteArray FreezeBytes(const QDateTime& sealedAt, const QString& projectRoot, const QString& baselineStamp);
// key=value lines split at the first "="; lines without "=" or starting with it are ignored.
// False when the text holds no "root" line: such a file belongs to no project.
bool ParseFreeze(const QString& text, FreezeRecord* record);

// Two roots can share a text key; a file sealed for another root counts as absent for this one.
enum class FreezeRead { Missing, Read, OtherRoot, Broken };
FreezeRead ReadFreeze(const QString& projectRoot, FreezeRecord* record, QString* error);

// The last write time in UTC of the baseline file as 100-nanosecond ticks since 0001-01-01;
// "-" for a blank path, a missing file or any error.
QString BaselineStampOf(const QString& baselinePath);
QString RcBaselineStamp(const QString& projectRoot);

// Whether the report is a completed scan of this root: it lies directly in the root and holds
// the closing sections a run that read the scenario files writes.
bool IsCompletedScanOf(const QString& reportPath, const QString& projectRoot);

// The present facts sealing and verification compare.
struct RcFacts {
  QString projectRoot;  // as typed
  QString lastReport;   // report of the last scan, empty before the first
  int problemCount = 0;
  bool shipAllChecked = false;
};

struct RcVerification {
  problems::Table grid;  // the rc freeze grid
  QString state;         // the rc freeze state label
  QString detail;        // the rc freeze detail label
  bool sealed() const { return state.contains(QStringLiteral("SEALED")); }
};

inline const QString kRcStateUnverified = QStringLiteral("RC状態: 未確認");
inline const QString kRcDetailInitial =
    QStringLiteral("READY到達後に「現在をRCとして封印」。変更後は再解析して「RCを検証」します。");

problems::Table RcFreezeGrid();

// Recomputes the verification grid and labels from the freeze file, the content manifest and
// the present facts. The project's files are hashed again on every call.
RcVerification RcVerify(const RcFacts& facts);

enum class SealStep { None, Problems, Baseline, Ship };
struct SealOutcome {
  bool sealed = false;
  QString message;                   // message box text when refused
  QString caption;                   // "RC封印" or "RC封印に失敗"
  SealStep select = SealStep::None;  // the page to select after a refusal
  bool ledgerAppended = false;
};

// Checks the conditions in their fixed order, then writes the content manifest and the freeze
// file (each complete or absent) and appends a ledger generation. Never replaces a freeze file
// or ledger of another root.
SealOutcome RcSeal(const RcFacts& facts, const QDateTime& now);

// "最終証明JSON": verifies, then writes the certificate into the project root only while SEALED.
struct CertificateOutcome {
  bool written = false;
  QString path;
  QString message;  // message box text
  QString caption;
  RcVerification verification;
};
CertificateOutcome WriteReleaseCertificate(const RcFacts& facts, const QDateTime& now);

inline const QString kRcSealedStatus = QStringLiteral("V75: 現在のREADY状態をRCとして封印しました。");

}  // namespace orvane::candidate
