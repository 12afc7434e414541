#pragma once

#include <QString>

#include "problems/table.h"

namespace orvane::tracking {

// Regression identity: kind, U+001F, source, U+001F, detail, lower-cased without regard to
// locale. Compared ordinally, so it matches case-insensitively and otherwise exactly.
QString RegressionIssueKey(const QString& kind, const QString& src, const QString& detail);

// Workflow identity: kind, LF, location, LF, detail, exactly as shown (no trimming, no case
// folding). Also the key of the lifecycle snapshot and the input of the stable issue id.
QString WorkflowIssueKey(const QString& kind, const QString& location, const QString& detail);
// The workflow key of a row of the problems list.
QString WorkflowIssueKey(const problems::Table& problemsTable, int row);

// "ISS-" and the first 6 bytes of the MD5 of the key's UTF-8 bytes in upper-case hex, so the
// same problem has the same id in every scan, project and machine.
QString StableIssueId(const QString& key);

// Base64 (RFC 4648, no line breaks) of the UTF-8 bytes.
QString B64(const QString& text);
// The reverse; text that is not valid padded Base64 gives the empty text, and bytes that are
// not UTF-8 become U+FFFD.
QString UnB64(const QString& text);
// As UnB64, reporting whether the text was valid Base64.
bool TryUnB64(const QString& text, QString* decoded);

// Backslash, TAB, CR and LF as two-character escapes, so a field fits on one TAB-separated line.
QString EscapeSnapshot(const QString& text);
// The reverse; an unknown escape gives the character itself and a trailing lone backslash stays.
QString UnescapeSnapshot(const QString& text);

}  // namespace orvane::tracking
