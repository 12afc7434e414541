/*
 * Builds the text identities of problems and the encodings the tracking state files use.
 * Regression keys fold case and join their fields with U+001F. Workflow keys join kind, location
 * and detail with LF, and StableIssueId turns them into short MD5-based ids. B64, TryUnB64 and
 * UnB64 wrap stored fields in Base64, so separators inside the text cannot split a file line.
 * EscapeSnapshot and UnescapeSnapshot turn the characters that would break a TAB-separated line
 * into backslash escapes and back.
 */
#include "tracking/issue_keys.h"

#include <QCryptographicHash>

#include "problems/problem_rows.h"

namespace orvane::tracking {

QString RegressionIssueKey(const QString& kind, const QString& src, const QString& detail) {
  // The separator keeps field boundaries in the key: ("a", "bc") and ("ab", "c") give different
  // keys unless a field itself holds U+001F.
  const QChar unit(0x1F);
  return (kind + unit + src + unit + detail).toLower();
}

QString WorkflowIssueKey(const QString& kind, const QString& location, const QString& detail) {
  // No case folding here, so "Error" and "error" are different workflow keys even though they
  // share one regression key.
  return kind + QLatin1Char('\n') + location + QLatin1Char('\n') + detail;
}

QString WorkflowIssueKey(const problems::Table& problemsTable, int row) {
  return WorkflowIssueKey(problemsTable.cell(row, problems::kKindColumn),
                          problemsTable.cell(row, problems::kLocationColumn),
                          problemsTable.cell(row, problems::kDetailColumn));
}

QString StableIssueId(const QString& key) {
  const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
  if (digest.size() < 6) return QStringLiteral("ISS-UNKNOWN");
  // Six bytes give twelve hex digits, so every id is "ISS-" plus twelve upper-case characters.
  return QStringLiteral("ISS-") + QString::fromLatin1(digest.left(6).toHex().toUpper());
}

QString B64(const QString& text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

bool TryUnB64(const QString& text, QString* decoded) {
  // Cleared first, so every false return leaves the output empty; UnB64 relies on this for damaged
  // input.
  decoded->clear();
  // Only the padded standard alphabet is ever written; anything else is damage, not data.
  if (text.size() % 4 != 0) return false;
  // Example: "QQ==" passes both checks and decodes to "A", while "QQ=" already fails the length
  // check.
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool ok =
        (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/' || u == '=';
    if (!ok) return false;
  }
  const auto result = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  // The result is false when decoding aborted on an error.
  if (!result) return false;
  *decoded = QString::fromUtf8(result.decoded);
  return true;
}

QString UnB64(const QString& text) {
  QString decoded;
  // The result flag is ignored; on failure the text stays empty because TryUnB64 cleared it.
  TryUnB64(text, &decoded);
  return decoded;
}

QString EscapeSnapshot(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      // The backslash itself is escaped, so escapes stay unambiguous: a literal backslash followed
      // by 't' becomes three characters, which UnescapeSnapshot reads back as a backslash and a
      // plain 't', not as TAB.
      case '\\':
        out += QStringLiteral("\\\\");
        break;
      case '\t':
        out += QStringLiteral("\\t");
        break;
      case '\r':
        out += QStringLiteral("\\r");
        break;
      case '\n':
        out += QStringLiteral("\\n");
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString UnescapeSnapshot(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\\')) {
      out += c;
      continue;
    }
    // A lone backslash at the very end has nothing to escape and is kept as is.
    if (i + 1 == text.size()) {
      out += c;
      break;
    }
    const QChar next = text[++i];
    switch (next.unicode()) {
      case 't':
        out += QLatin1Char('\t');
        break;
      case 'r':
        out += QLatin1Char('\r');
        break;
      case 'n':
        out += QLatin1Char('\n');
        break;
      // Covers the escaped backslash ("\\\\" gives one backslash) and any unknown escape, which
      // yields the character after the backslash.
      default:
        out += next;
    }
  }
  return out;
}

}  // namespace orvane::tracking
