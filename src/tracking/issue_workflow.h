#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

#include "tracking/tracking_workspace.h"

namespace orvane::tracking {

// The work state and note of every problem, kept per project in
// "issue_workflow_<project state key>.state" with its ".tmp" and ".bak" companions.
// This module is the only one that opens these files.

QString WorkflowPath(const QString& projectRoot);

// One line of the workflow file, decoded.
struct WorkflowEntry {
  QString key;
  QString state;
  QString note;
};

// The file as it would be saved now: one line per problem row, hidden rows included, a blank
// state written as "未対応"; UTF-8 without byte-order mark, CR LF.
QByteArray WorkflowFileBytes(const problems::Table& problemsTable);

// Steps of a save, in order. A test can make any of them fail to stand for a crash there.
enum class WorkflowSaveStep { WriteTemporary, KeepBackup, ReplaceFile };
// Returns true when the step must fail.
using WorkflowSaveFault = std::function<bool(WorkflowSaveStep)>;

// Writes bytes as the workflow file at path: the new content goes to ".tmp", the old content
// is copied to ".bak", then ".tmp" is renamed over the file in one step. The file is never
// removed first, so at every moment it holds the old or the new content.
bool WriteWorkflowFile(const QString& path, const QByteArray& bytes, QString* error,
                       const WorkflowSaveFault& fault = {});

// The usable lines of a workflow file in file order (lines with fewer than three parts and
// lines whose key is not valid Base64 left out). Returns false when the file cannot be read.
bool ReadWorkflowFile(const QString& path, QVector<WorkflowEntry>* entries);

// Whether bytes read from a workflow file are a workflow file: this program writes only
// Base64, "|" and line ends, so NUL bytes, bytes that are not UTF-8, or text without a single
// usable line mean the file was damaged. An empty file is a list without problems.
bool WorkflowBytesDecode(const QByteArray& bytes);

// Moves a damaged workflow file aside as path + ".corrupt" (or ".corrupt2", ... when taken) so
// that neither a save nor its backup step overwrites it. Returns the new path, or empty.
QString KeepDamagedWorkflowAside(const QString& path);

// Writes the file from the problems list; on failure the status line says why and the
// list keeps its values.
bool SaveIssueWorkflow(TrackingWorkspace* ws, const WorkflowSaveFault& fault = {});

// Fills state and note of every row from the first file line with the row's key. A damaged
// file is kept aside and the states come from the backup when that decodes; the status line,
// workflowNotice and standard error say so.
void ApplyIssueWorkflow(TrackingWorkspace* ws);

// The state buttons: the selected row (or -1) gets the state and the file is saved.
void SetSelectedIssueState(TrackingWorkspace* ws, int rowIndex, const QString& state);
// "状態保存".
void IssueSave(TrackingWorkspace* ws);
// After the user edited a cell: saves when it was the state or the note.
void IssueWorkflowEdited(TrackingWorkspace* ws, int rowIndex, int columnIndex);

// Companions beside the workflow file: the backup every save keeps, the content before a
// state restore and the content before that restore was undone.
inline const QString kWorkflowBackupSuffix = QStringLiteral(".bak");
inline const QString kWorkflowBeforeRestoreSuffix = QStringLiteral(".before_restore");
inline const QString kWorkflowBeforeUndoSuffix = QStringLiteral(".before_undo");

bool WorkflowCompanionExists(const QString& projectRoot, const QString& suffix);

// The bytes of the workflow file (empty suffix) or of a companion. False when it is missing or
// cannot be read.
bool ReadWorkflowBytes(const QString& projectRoot, const QString& suffix, QByteArray* bytes, QString* error = nullptr);

// Puts the content of the companion sourceSuffix back as the workflow file, after keeping the
// current file (when there is one) as the companion keepSuffix. Each file is replaced through
// a temporary file and a rename, so it always holds its old or its new content whole. When the
// workflow file cannot be replaced, the kept companion is put back as it was.
bool ReplaceWorkflowFromCompanion(const QString& projectRoot, const QString& sourceSuffix, const QString& keepSuffix,
                                  QString* error);

}  // namespace orvane::tracking
