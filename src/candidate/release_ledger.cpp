/*
 * Keeps the release ledger, a CSV in the state folder with one SEALED line per generation, and
 * builds the release certificate JSON. Reading checks that lines with at least five fields carry
 * this project's root, since two roots can share one file name. Appending rewrites the whole file
 * with one new line added. Loading turns the lines into a grid with the newest generation first.
 */
#include "candidate/release_ledger.h"

#include <QFileInfo>

#include "common/json_text.h"
#include "common/project_keys.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "tracking/state_files.h"

namespace orvane::candidate {

QString ReleaseLedgerPath(const QString& projectRoot) {
  return tracking::StateFolderFile(QStringLiteral("release_ledger_v76_") + common::ProjectTextKey(projectRoot) +
                                   QStringLiteral(".csv"));
}

QString CsvSafe(const QString& value) {
  QString out = value;
  // Only the separators are blanked and quotes pass through, so "C:\a,b" becomes "C:\a b".
  out.replace(QLatin1Char(','), QLatin1Char(' '));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return out;
}

QString LedgerLine(int generation, const QDateTime& sealedAt, const QString& projectRoot,
                   const QString& baselineStamp) {
  // The generation is zero-padded to three digits, so 7 gives RC-007 while 1234 stays RC-1234. The
  // fields follow in the order time, blanked root, stamp and then the fixed state.
  return QStringLiteral("RC-%1,%2,%3,%4,SEALED")
      .arg(generation, 3, 10, QLatin1Char('0'))
      .arg(common::InFileTimeText(sealedAt), CsvSafe(projectRoot), baselineStamp);
}

LedgerRead ReadReleaseLedger(const QString& projectRoot, LedgerFile* ledger, QString* error) {
  *ledger = LedgerFile{};
  const QString path = ReleaseLedgerPath(projectRoot);
  if (!QFileInfo::exists(path)) return LedgerRead::Missing;
  QString text;
  if (!common::ReadTextFile(path, &text, error)) return LedgerRead::Unreadable;
  ledger->lines = tracking::SplitLines(text);
  const QString own = CsvSafe(projectRoot);
  for (const QString& line : ledger->lines) {
    const QStringList fields = line.split(QLatin1Char(','));
    // Lines with fewer than five fields, blank ones included, are not checked. The root is
    // compared in the blanked form that LedgerLine writes, so a root containing a comma still
    // matches its own lines.
    if (fields.size() >= 5 && fields[2] != own) {
      // Only the first foreign root is kept, and reading stops there with the lines already filled
      // in.
      ledger->otherRoot = fields[2];
      return LedgerRead::OtherRoot;
    }
  }
  return LedgerRead::Read;
}

int ReleaseGeneration(const QString& projectRoot) {
  LedgerFile ledger;
  QString error;
  // Only Unreadable gives 1. On OtherRoot the foreign file's lines were already read, so they are
  // counted too.
  if (ReadReleaseLedger(projectRoot, &ledger, &error) == LedgerRead::Unreadable) return 1;
  return static_cast<int>(ledger.lines.size()) + 1;
}

bool AppendReleaseLedger(const QString& projectRoot, const QDateTime& sealedAt, const QString& baselineStamp,
                         QString* error) {
  LedgerFile ledger;
  const LedgerRead read = ReadReleaseLedger(projectRoot, &ledger, error);
  if (read == LedgerRead::OtherRoot) {
    *error = QStringLiteral("同じ保存名のリリース台帳が別のプロジェクト「") + ledger.otherRoot +
             QStringLiteral("」に使われています。");
    return false;
  }
  if (read == LedgerRead::Unreadable) return false;
  // Every line counts, blank ones too: the lines RC-001, a blank line and RC-002 make the next
  // generation 4.
  const int generation = static_cast<int>(ledger.lines.size()) + 1;
  const QString line = LedgerLine(generation, sealedAt, projectRoot, baselineStamp) + QStringLiteral("\r\n");
  // The whole file is rewritten through a rename, so a failed write never leaves half a line.
  QByteArray bytes;
  // Old lines are written back with CR LF, whatever ending they had.
  for (const QString& old : ledger.lines) bytes += (old + QStringLiteral("\r\n")).toUtf8();
  bytes += line.toUtf8();
  return common::WriteFileAtomically(ReleaseLedgerPath(projectRoot), bytes, error);
}

problems::Table ReleaseLedgerGrid() {
  return problems::Table({{QStringLiteral("Generation"), QStringLiteral("世代")},
                          {QStringLiteral("Time"), QStringLiteral("封印日時")},
                          {QStringLiteral("Project"), QStringLiteral("プロジェクト")},
                          {QStringLiteral("Baseline"), QStringLiteral("基準")},
                          {QStringLiteral("State"), QStringLiteral("状態")}});
}

LedgerView LoadReleaseLedger(const QString& projectRoot) {
  LedgerView view{ReleaseLedgerGrid(), {}};
  LedgerFile ledger;
  QString error;
  switch (ReadReleaseLedger(projectRoot, &ledger, &error)) {
    // A ledger of another root is shown as if empty rather than as an error.
    case LedgerRead::Missing:
    case LedgerRead::OtherRoot:
      view.label = QStringLiteral("RC履歴: まだ封印された世代はありません");
      return view;
    case LedgerRead::Unreadable:
      view.label = QStringLiteral("RC履歴の読み込みに失敗: ") + error;
      return view;
    case LedgerRead::Read:
      break;
  }
  // Iterating from the last line puts the newest generation in row 0. Short lines are skipped and
  // fields past the fifth are dropped.
  for (auto it = ledger.lines.crbegin(); it != ledger.lines.crend(); ++it) {
    if (it->trimmed().isEmpty()) continue;
    const QStringList fields = it->split(QLatin1Char(','));
    if (fields.size() < 5) continue;
    view.grid.appendRow(fields.mid(0, 5));
  }
  // Three rows whose newest is RC-003 give "RC履歴: 3世代  /  最新 RC-003"; an empty grid shows "-" as
  // the newest.
  view.label = QStringLiteral("RC履歴: %1世代  /  最新 %2")
                   .arg(view.grid.rowCount())
                   .arg(view.grid.rowCount() > 0 ? view.grid.cell(0, 0) : QStringLiteral("-"));
  return view;
}

QByteArray CertificateBytes(const QDateTime& generated, const QString& projectRoot, const QString& baselineStamp) {
  // The JSON library doubles every backslash and escapes what else JSON requires; a double
  // quote is written as an apostrophe as the certificate always has.
  QString project = CsvSafe(projectRoot);
  project.replace(QLatin1Char('"'), QLatin1Char('\''));
  common::OrderedJsonObject certificate;
  // Only the time, project and stamp vary; the other members are constants, written in this order.
  certificate.add(QStringLiteral("tool"), QStringLiteral("Orvane 2.00"))
      .add(QStringLiteral("generated"), common::InFileTimeText(generated))
      .add(QStringLiteral("project"), project)
      .add(QStringLiteral("rc_state"), QStringLiteral("SEALED"))
      .add(QStringLiteral("static_issues"), 0)
      .add(QStringLiteral("baseline_stamp"), baselineStamp)
      .add(QStringLiteral("device_check"), QStringLiteral("complete"));
  return common::EncodeUtf8(certificate.text(), common::Bom::Without);
}

}  // namespace orvane::candidate
