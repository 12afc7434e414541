#pragma once
// The audit page's part for the script: who speaks how much, beside the checks (not judged).
#include <QString>

#include "problems/table.h"

namespace orvane::release {

// The per-speaker table as an HTML section with every column of the window's grid; empty when
// the script has no speaker. Every text from the project goes through common::Html.
QString ScriptSpeakersHtml(const problems::Table& speakers);

}  // namespace orvane::release
