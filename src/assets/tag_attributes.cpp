/*
 * Reads one tag out of a report line. The constructor finds the first bracketed span that holds no
 * other bracket, keeps a view onto its inside and lower-cases the text before the first blank as
 * the name. value() and has() rescan that inside on every call through ForEachAssignment, a
 * hand-written scanner for the engine's attribute pattern. inner_ only views the constructor's
 * text, so that text must outlive the object.
 */
#include "assets/tag_attributes.h"

namespace orvane::assets {
namespace {

// Only the six ASCII blanks; any other space character counts as part of a name or unquoted value.
bool IsSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || u == u'\t' || u == u'\n' || u == u'\v' || u == u'\f' || u == u'\r';
}
bool IsNameStart(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}
bool IsWordChar(QChar c) { return IsNameStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9'); }

qsizetype SkipSpaces(QStringView s, qsizetype i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

struct Assignment {
  QStringView name;
  QStringView value;
};

// Calls visit for every attribute match, left to right, as the engine's attribute pattern
// ([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s\]]+)) finds them.
template <typename Visit>
void ForEachAssignment(QStringView s, Visit visit) {
  qsizetype i = 0;
  while (i < s.size()) {
    // A name may start mid-word, as the pattern allows: in "9ab=c" the 9 is skipped and "ab"
    // becomes the name.
    if (!IsNameStart(s[i])) {
      ++i;
      continue;
    }
    qsizetype nameEnd = i + 1;
    while (nameEnd < s.size() && IsWordChar(s[nameEnd])) ++nameEnd;
    qsizetype j = SkipSpaces(s, nameEnd);
    // A name without "=" after it is no attribute; scanning resumes after the name, so "[bg
    // storage]" yields none.
    if (j >= s.size() || s[j] != QLatin1Char('=')) {
      i = nameEnd;
      continue;
    }
    j = SkipSpaces(s, j + 1);
    if (j >= s.size()) {
      i = nameEnd;
      continue;
    }
    const QChar q = s[j];
    // An unclosed quote falls through to the unquoted rule, so a="b c gives the value "b, quote
    // included.
    if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
      const qsizetype close = s.indexOf(q, j + 1);
      if (close >= 0) {
        visit(Assignment{s.mid(i, nameEnd - i), s.mid(j + 1, close - j - 1)});
        i = close + 1;
        continue;
      }
    }
    qsizetype end = j;
    while (end < s.size() && !IsSpace(s[end]) && s[end] != QLatin1Char(']')) ++end;
    // Only a value starting with "]" is empty here, e.g. "a=]"; that match fails and scanning
    // resumes after the name.
    if (end == j) {
      i = nameEnd;
      continue;
    }
    visit(Assignment{s.mid(i, nameEnd - i), s.mid(j, end - j)});
    i = end;
  }
}

}  // namespace

TagAttributes::TagAttributes(QStringView text) {
  qsizetype open = text.indexOf(QLatin1Char('['));
  while (open >= 0) {
    qsizetype j = open + 1;
    while (j < text.size() && text[j] != QLatin1Char('[') && text[j] != QLatin1Char(']')) ++j;
    if (j >= text.size()) return;
    if (text[j] == QLatin1Char(']') && j > open + 1) {
      inner_ = text.mid(open + 1, j - open - 1);
      found_ = true;
      break;
    }
    open = text[j] == QLatin1Char('[') ? j : text.indexOf(QLatin1Char('['), j + 1);
  }
  if (!found_) return;
  qsizetype end = 0;
  while (end < inner_.size() && !IsSpace(inner_[end])) ++end;
  name_ = inner_.left(end).toString().toLower();
}

QString TagAttributes::value(QLatin1String attribute) const {
  QString result;
  ForEachAssignment(inner_, [&](const Assignment& a) {
    // Each match overwrites result, so the last assignment of a repeated name wins.
    if (a.name.compare(attribute, Qt::CaseInsensitive) == 0) result = a.value.toString();
  });
  return result;
}

bool TagAttributes::has(QLatin1String attribute) const {
  bool present = false;
  ForEachAssignment(
      inner_, [&](const Assignment& a) { present = present || a.name.compare(attribute, Qt::CaseInsensitive) == 0; });
  return present;
}

}  // namespace orvane::assets
