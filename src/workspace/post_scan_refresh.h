#pragma once

#include <QByteArray>
#include <QString>

#include "problems/problem_view_refresh.h"
#include "workspace/workspace.h"

namespace orvane::workspace {

// Problem rows, cards, summary and page from the report (its text in UTF-8, as
// common::Utf8TextOf gives it), then the refresh steps that read the rows (audit bar, metrics;
// steps of later views join here in their order). The report is let go once the last step that
// reads it is done: a caller that keeps no other copy has it freed before the remaining views
// are built.
void ParseReport(Workspace* ws, QByteArray report);

// Whether the workspace keeps the report's text for its report pane. A headless export has no
// pane: its refresh frees the text as soon as the last view that reads it is built.
enum class ReportText { Keep, Release };

// The whole refresh after a scan that wrote reportPath, in its fixed order: enable opening the
// report, load its text into the report pane, parse it and refresh every view from it.
// Returns false (views untouched) when the report cannot be read.
bool RunPostScanRefresh(Workspace* ws, const QString& reportPath, QString* error, ReportText text = ReportText::Keep);

}  // namespace orvane::workspace
