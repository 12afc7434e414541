/*
 * Persists each problem's work state and note in a per-project file of Base64 fields separated by
 * "|", and restores them onto the problems table by workflow key. Saves go through
 * WriteWorkflowFile. It writes ".tmp", then copies the prior content to ".bak", unless that
 * content is damaged (then it is renamed to a ".corrupt" name) or is empty while the backup still
 * holds entries. Finally it renames ".tmp" over the file. Loading checks WorkflowBytesDecode first
 * and falls back to ".bak" when the file is damaged. Companion helpers read and swap the ".bak",
 * ".before_restore" and ".before_undo" copies for restore and undo.
 */
#include "tracking/issue_workflow.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QtGlobal>
#include <filesystem>
#include <system_error>

#include "common/project_keys.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "tracking/issue_keys.h"
#include "tracking/state_files.h"

namespace orvane::tracking {
namespace {

// Goes through UTF-16 so non-ASCII paths reach std::filesystem without passing through the local
// 8-bit encoding.
std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// An empty callback never fails a step; the error text is set only when a destination is given,
// and KeepBackup passes none, so failing it only skips the backup.
bool Faulted(const WorkflowSaveFault& fault, WorkflowSaveStep step, QString* error) {
  if (!fault || !fault(step)) return false;
  if (error) *error = QStringLiteral("injected failure");
  return true;
}

bool WriteTemporary(const QString& tmpPath, const QByteArray& bytes, QString* error) {
  QFile file(tmpPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (error) *error = file.errorString();
    return false;
  }
  // A short write or a failed flush both count as failure; the partial ".tmp" stays and the next
  // save truncates it.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

QVector<WorkflowEntry> ParseWorkflowText(const QString& text) {
  QVector<WorkflowEntry> entries;
  for (const QString& line : SplitLines(text)) {
    const QStringList parts = line.split(QLatin1Char('|'));
    // "a|b" has two parts and is skipped; a line with more than three parts is accepted and the
    // extra parts are ignored.
    if (parts.size() < 3) continue;
    WorkflowEntry entry;
    // Only the key must be valid Base64; an invalid state or note decodes to empty text instead of
    // dropping the line.
    if (!TryUnB64(parts[0], &entry.key)) continue;
    entry.state = UnB64(parts[1]);
    entry.note = UnB64(parts[2]);
    entries.append(entry);
  }
  return entries;
}

// The entries of a workflow file that decodes; false when it is missing, unreadable or damaged.
bool ReadDecodableWorkflow(const QString& path, QVector<WorkflowEntry>* entries) {
  QByteArray bytes;
  // Checks decodability before parsing, so a damaged backup counts as unusable rather than as an
  // empty list.
  if (!QFileInfo::exists(path) || !common::ReadFileBytes(path, &bytes) || !WorkflowBytesDecode(bytes)) return false;
  return ReadWorkflowFile(path, entries);
}

bool IsDamaged(const QString& path) {
  QByteArray bytes;
  // A file that exists but cannot be read is not treated as damaged, so it is never moved aside.
  return QFileInfo::exists(path) && common::ReadFileBytes(path, &bytes) && !WorkflowBytesDecode(bytes);
}

}  // namespace

bool WorkflowBytesDecode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return true;
  // NUL is valid UTF-8, so it needs its own check; this program never writes it.
  if (bytes.contains('\0')) return false;
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) return false;
  if (text.trimmed().isEmpty()) return true;
  // One usable line among junk is enough to count as decodable; non-blank text with none is
  // damaged.
  return !ParseWorkflowText(text).isEmpty();
}

QString KeepDamagedWorkflowAside(const QString& path) {
  // Tries ".corrupt", ".corrupt2" up to ".corrupt999" and takes the first free name.
  for (int n = 1; n < 1000; ++n) {
    const QString aside = path + QStringLiteral(".corrupt") + (n == 1 ? QString() : QString::number(n));
    if (QFileInfo::exists(aside)) continue;
    // Stops at the first free name: a failed rename returns empty instead of trying the next name.
    return QFile::rename(path, aside) ? aside : QString();
  }
  return QString();
}

QString WorkflowPath(const QString& projectRoot) {
  return StateFolderFile(QStringLiteral("issue_workflow_") + common::ProjectStateKey(projectRoot) +
                         QStringLiteral(".state"));
}

QByteArray WorkflowFileBytes(const problems::Table& problemsTable) {
  QString text;
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    QString state = problemsTable.cell(row, problems::kWorkStateColumn);
    // A blank or whitespace-only state is saved as open, so every saved line has a state.
    if (state.trimmed().isEmpty()) state = problems::kStateOpen;
    text += B64(WorkflowIssueKey(problemsTable, row)) + QLatin1Char('|') + B64(state) + QLatin1Char('|') +
            B64(problemsTable.cell(row, problems::kWorkNoteColumn)) + QStringLiteral("\r\n");
  }
  return common::EncodeUtf8(text, common::Bom::Without);
}

bool WriteWorkflowFile(const QString& path, const QByteArray& bytes, QString* error, const WorkflowSaveFault& fault) {
  const QString tmpPath = path + QStringLiteral(".tmp");
  const QString bakPath = path + QStringLiteral(".bak");
  if (Faulted(fault, WorkflowSaveStep::WriteTemporary, error) || !WriteTemporary(tmpPath, bytes, error)) {
    return false;
  }
  // Checked after ".tmp" is written, so moving a damaged file aside keeps ".bak" holding the last
  // content that decoded.
  if (IsDamaged(path)) {
    // Damaged content is no previous state: it must neither replace the backup nor be lost.
    const QString aside = KeepDamagedWorkflowAside(path);
    qWarning().noquote() << QStringLiteral("対応状態ファイルが壊れていたため退避しました: ") + aside;
  } else if (QFileInfo::exists(path)) {
    // The backup is a convenience for the state restore; a save never fails because of it.
    QByteArray previous;
    QVector<WorkflowEntry> backedUp;
    // An empty file is an empty list, but also what a file cut to nothing looks like; it never
    // replaces a backup that still holds states.
    if (!Faulted(fault, WorkflowSaveStep::KeepBackup, nullptr) && common::ReadFileBytes(path, &previous) &&
        !(previous.isEmpty() && ReadDecodableWorkflow(bakPath, &backedUp) && !backedUp.isEmpty())) {
      common::WriteFileAtomically(bakPath, previous);
    }
  }
  if (Faulted(fault, WorkflowSaveStep::ReplaceFile, error)) return false;
  // Deleting the old file before renaming would leave no workflow file at all after a crash
  // in between; a rename over the target replaces it in one step on every platform we build for.
  std::error_code ec;
  // The error_code overload reports failure without throwing; ".tmp" then remains and the old file
  // is untouched.
  std::filesystem::rename(FsPath(tmpPath), FsPath(path), ec);
  if (ec) {
    if (error) *error = QString::fromLocal8Bit(ec.message().c_str());
    return false;
  }
  return true;
}

bool ReadWorkflowFile(const QString& path, QVector<WorkflowEntry>* entries) {
  entries->clear();
  QString text;
  // Unreadable gives false and no entries; readable text with no usable line gives true and an
  // empty list.
  if (!common::ReadTextFile(path, &text)) return false;
  *entries = ParseWorkflowText(text);
  return true;
}

bool SaveIssueWorkflow(TrackingWorkspace* ws, const WorkflowSaveFault& fault) {
  QString error;
  if (!WriteWorkflowFile(WorkflowPath(ws->projectRoot), WorkflowFileBytes(ws->problems.table), &error, fault)) {
    ws->status = QStringLiteral("対応状態の保存に失敗: ") + error;
    return false;
  }
  return true;
}

void ApplyIssueWorkflow(TrackingWorkspace* ws) {
  // Cleared on every call, so a notice from an earlier load does not stay.
  ws->workflowNotice.clear();
  const QString path = WorkflowPath(ws->projectRoot);
  // Without a file the rows keep whatever state and note the table already holds.
  if (!QFileInfo::exists(path)) return;
  QVector<WorkflowEntry> entries;
  if (IsDamaged(path)) {
    const QString aside = KeepDamagedWorkflowAside(path);
    // Reads the backup after moving the damaged file aside; if the move failed, the damaged file
    // is still at path.
    const bool restored = ReadDecodableWorkflow(path + QStringLiteral(".bak"), &entries);
    ws->workflowNotice =
        QStringLiteral("対応状態ファイルが壊れていたため %1 に退避し、%2")
            .arg(aside.isEmpty() ? path : aside,
                 restored ? QStringLiteral("バックアップ (.bak) から復元しました。")
                          : QStringLiteral("読めるバックアップがないため対応状態は未対応に戻りました。"));
    ws->status = ws->workflowNotice;
    qWarning().noquote() << ws->workflowNotice;
    // Without a readable backup no row is changed.
    if (!restored) return;
  } else if (!ReadWorkflowFile(path, &entries)) {
    return;
  }
  QHash<QString, int> firstLine;
  for (int i = 0; i < entries.size(); ++i) {
    // When a key appears on several lines, the first line wins.
    if (!firstLine.contains(entries[i].key)) firstLine.insert(entries[i].key, i);
  }
  problems::Table& table = ws->problems.table;
  for (int row = 0; row < table.rowCount(); ++row) {
    const auto it = firstLine.constFind(WorkflowIssueKey(table, row));
    // Rows with no matching line keep their current state and note.
    if (it == firstLine.constEnd()) continue;
    table.setCell(row, problems::kWorkStateColumn, entries[*it].state);
    table.setCell(row, problems::kWorkNoteColumn, entries[*it].note);
  }
}

void SetSelectedIssueState(TrackingWorkspace* ws, int rowIndex, const QString& state) {
  // A selection of -1 (nothing selected) falls out here.
  if (rowIndex < 0 || rowIndex >= ws->problems.table.rowCount()) return;
  ws->problems.table.setCell(rowIndex, problems::kWorkStateColumn, state);
  // Saves the whole table; a failure shows only in the status line.
  SaveIssueWorkflow(ws);
  // The health dashboard and the home view read the states; they refresh here once they exist.
}

void IssueSave(TrackingWorkspace* ws) {
  const bool saved = SaveIssueWorkflow(ws);
  // The health dashboard and the home view refresh here once they exist.
  if (saved) ws->status = QStringLiteral("対応状態とメモを保存しました。");
}

void IssueWorkflowEdited(TrackingWorkspace* ws, int rowIndex, int columnIndex) {
  if (rowIndex < 0 || rowIndex >= ws->problems.table.rowCount()) return;
  // Edits to any other column are not saved here.
  if (columnIndex != problems::kWorkStateColumn && columnIndex != problems::kWorkNoteColumn) return;
  SaveIssueWorkflow(ws);
}

bool WorkflowCompanionExists(const QString& projectRoot, const QString& suffix) {
  return QFileInfo::exists(WorkflowPath(projectRoot) + suffix);
}

bool ReadWorkflowBytes(const QString& projectRoot, const QString& suffix, QByteArray* bytes, QString* error) {
  const QString path = WorkflowPath(projectRoot) + suffix;
  if (!QFileInfo::exists(path)) return false;
  return common::ReadFileBytes(path, bytes, error);
}

bool ReplaceWorkflowFromCompanion(const QString& projectRoot, const QString& sourceSuffix, const QString& keepSuffix,
                                  QString* error) {
  const QString path = WorkflowPath(projectRoot);
  QByteArray source;
  // A missing or unreadable source fails before any file changes.
  if (!common::ReadFileBytes(path + sourceSuffix, &source, error)) return false;
  const QString keep = path + keepSuffix;
  const bool hadKeep = QFileInfo::exists(keep);
  QByteArray previousKeep;
  // The old kept companion is held in memory so it can be put back if the replacement fails.
  if (hadKeep && !common::ReadFileBytes(keep, &previousKeep, error)) return false;
  const bool hadFile = QFileInfo::exists(path);
  if (hadFile) {
    QByteArray current;
    if (!common::ReadFileBytes(path, &current, error)) return false;
    // Example: restoring from ".bak" while keeping ".before_restore" first copies the current file
    // to ".before_restore", then writes the ".bak" bytes as the file.
    if (!common::WriteFileAtomically(keep, current, error)) return false;
  }
  if (common::WriteFileAtomically(path, source, error)) return true;
  // The workflow file still holds its old content; the kept copy goes back to what it was, so
  // a failed replacement leaves every file as it found it.
  if (hadKeep) {
    common::WriteFileAtomically(keep, previousKeep);
  } else if (hadFile) {
    // When there was no earlier kept copy, the one just written is removed again.
    QFile::remove(keep);
  }
  return false;
}

}  // namespace orvane::tracking
