#pragma once

#include <QDateTime>
#include <QString>

#include "common/user_interaction.h"
#include "release/release_workspace.h"

namespace orvane::release {

// "監査HTML出力" and "状態フォルダ" of the home view.

// The one-line page: verdict, counts, conditions and every problem with its work state; every
// text from the project or the author goes through common::Html.
QString AuditHtmlText(const ReleaseWorkspace& ws, const QDateTime& at);
QString AuditHtmlName(const QDateTime& at);

// Asks for a file, writes the page (UTF-8 without byte-order mark) and reports in the status line.
void ExportAuditHtml(ReleaseWorkspace* ws, common::UserInteraction& ui);

// Creates the state folder when missing and opens it in the file browser.
void OpenStateFolder(ReleaseWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::release
