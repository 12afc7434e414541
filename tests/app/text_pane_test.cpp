/*
 * Checks TextPane, which splits its text into lines at LF, drops a CR just before an LF, and opens
 * no new line after a final LF, while toPlainText still returns the text exactly as it was set.
 * Ctrl+A followed by Ctrl+C copies the lines joined by LF, and setting new text clears the
 * selection. A million-line text is counted and read line by line.
 */
#include "app/text_pane.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "qt_print.h"

namespace orvane::app {
namespace {

// name labels the case in failure messages, text is the input and lines is the expected result of
// line(i) for each index.
struct LinesCase {
  const char* name;
  QString text;
  QStringList lines;
};

TEST(TextPane, SplitsLinesAtLfAndDropsCrBeforeIt) {
  const LinesCase cases[] = {
      {"empty", "", {""}},
      {"final lf opens no line", "a\nb\n", {"a", "b"}},
      {"no final lf", "a\nb", {"a", "b"}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"blank lines kept", "a\n\n\nb", {"a", "", "", "b"}},
      {"japanese", "■first.ks (行 3): [x]\n", {"■first.ks (行 3): [x]"}},
  };
  for (const auto& c : cases) {
    // A new pane for each case, so no state carries over from the case before.
    TextPane pane("p", 10);
    pane.setPlainText(c.text);
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i) lines.append(pane.line(i));
    EXPECT_EQ(lines, c.lines) << c.name;
    // Splitting does not change the stored text: CRs and final LFs come back through toPlainText.
    EXPECT_EQ(pane.toPlainText(), c.text) << c.name;
  }
}

TEST(TextPane, SelectAllAndCopyPutsTheLinesOnTheClipboard) {
  TextPane pane("p", 10);
  pane.setPlainText("one\r\ntwo\nthree\n");
  EXPECT_EQ(pane.selectedText(), QString());
  QTest::keyClick(&pane, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
  // The copy joins the lines with LF only: the CR from the CRLF and the final LF are both gone.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one\ntwo\nthree"));
  pane.setPlainText("new");
  EXPECT_EQ(pane.selectedText(), QString());  // a new text drops the old selection
}

TEST(TextPane, MillionLinesAreIndexedNotLaidOut) {
  QString text;
  const QString line = QStringLiteral("scene1.ks (行 1): [playse storage=\"voice/a.ogg\"]\n");
  text.reserve(line.size() * 1'000'000);
  for (int i = 0; i < 1'000'000; ++i) text += line;
  TextPane pane("p", 10);
  pane.resize(800, 400);
  pane.setPlainText(text);
  // Each line ends in LF, so the count is exactly one million, and the last line is read back
  // without its LF.
  EXPECT_EQ(pane.lineCount(), 1'000'000);
  EXPECT_EQ(pane.line(999'999), line.chopped(1));
}

}  // namespace
}  // namespace orvane::app
