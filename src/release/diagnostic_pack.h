#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include "common/user_interaction.h"
#include "release/release_workspace.h"
#include "release/zip_archive.h"

namespace orvane::release {

// "診断パック": a support bundle of the summary, the report and diagnostic-log texts and copies of
// the workflow and fixed-baseline files, as one ZIP archive. Never a file of the project itself.

// Line breaks of text flattened to spaces, so it stays on one summary line.
QString SafeDiag(const QString& text);

struct RuntimeInfo {
  QString os;       // the operating system's version string
  QString runtime;  // the version of the runtime libraries the program runs on, dotted numbers
};
RuntimeInfo CurrentRuntimeInfo();

QString DiagnosticSummaryText(const ReleaseWorkspace& ws, const QDateTime& at, const RuntimeInfo& runtime);

// The archive's entries in a fixed order, only those whose text is not empty or whose file
// exists. False with the reason when a file exists but cannot be read.
bool DiagnosticPackEntries(const ReleaseWorkspace& ws, const QDateTime& at, const RuntimeInfo& runtime,
                           QVector<ArchiveEntry>* entries, QString* error);

QString DiagnosticPackName(const QDateTime& at);

void ExportDiagPack(ReleaseWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::release
