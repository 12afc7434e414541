#pragma once

#include <QByteArray>
#include <QString>

#include "problems/problem_view_refresh.h"
#include "workspace/workspace.h"

namespace orvane::workspace {

// Problem rows, cards, summary and page from the report (its text in UTF-8, as
// common::Utf8TextOf gives it), then the refresh steps that read the rows (audit bar, metrics;
// steps of later views join here in their order).
void ParseReport(Workspace* ws, const QByteArray& report);

// The whole refresh after a scan that wrote reportPath, in its fixed order: enable opening the
// report, load its text into the report pane, parse it and refresh every view from it.
// Returns false (views untouched) when the report cannot be read.
bool RunPostScanRefresh(Workspace* ws, const QString& reportPath, QString* error);

}  // namespace orvane::workspace
