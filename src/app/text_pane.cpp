/*
 * Shows a large read-only text by painting only the lines in view, from one string and a list of
 * line starts. LayOutPaneText walks the text once to find every line start and the widest line in
 * cells. setPaneText swaps that result in, clears the selection, scrolls to the top and sizes the
 * scroll bars. paintEvent starts at the line given by the vertical scroll value and stops at the
 * bottom of the viewport. The selection is a range of whole lines between anchor_ and cursor_, set
 * by the mouse or Ctrl+A and copied as lines joined by LF.
 */
#include "app/text_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/app_fonts.h"

namespace orvane::app {
namespace {

// Tab stops fall every eight cells, both when lines are measured and when tabs are expanded for
// painting.
constexpr int kTabWidth = 8;
// Pixel gap above and left of the text; painting, hit-testing and the scroll ranges all allow for
// it.
constexpr int kMargin = 4;

}  // namespace

TextPane::TextPane(const QString& objectName, double pointSize, QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(objectName);
  setFont(MonospaceFont(pointSize));
  setFocusPolicy(Qt::StrongFocus);
  QPalette p = viewport()->palette();
  p.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(p);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  // An empty string still lays out to one line start, so the pane starts with one empty line.
  setPlainText(QString());
}

PaneText LayOutPaneText(const QString& text) {
  PaneText laidOut;
  laidOut.text = text;
  QVector<qsizetype>& starts = laidOut.lineStarts;
  // The first line always starts at 0, so even an empty text has one line.
  starts.append(0);
  int widest = 0;
  int columns = 0;
  const QChar* data = text.constData();
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = data[i].unicode();
    if (c == u'\n') {
      widest = qMax(widest, columns);
      columns = 0;
      starts.append(i + 1);
    } else if (c == u'\t') {
      // Moves to the next multiple of eight: at column 3 a tab adds 5 and reaches 8; at column 8
      // it adds 8 and reaches 16.
      columns += kTabWidth - columns % kTabWidth;
    } else {
      // UTF-16 units from U+1100 up count as two cells, as full-width characters do.
      columns += c < 0x1100 ? 1 : 2;
    }
  }
  // The last line has no LF after it, so its width is only compared here.
  laidOut.widestColumns = qMax(widest, columns);
  // A final line end does not open another line.
  if (starts.size() > 1 && starts.last() == size) starts.removeLast();
  return laidOut;
}

void TextPane::setPaneText(PaneText laidOut) {
  // The previous text goes with the argument, after the new one is shown.
  text_.swap(laidOut.text);
  lineStarts_.swap(laidOut.lineStarts);
  widestColumns_ = laidOut.widestColumns;
  // Line indices of the old selection mean nothing in the new text, so the selection is cleared.
  anchor_ = cursor_ = -1;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  // The scroll ranges are set before the repaint, so painting uses the new line count.
  updateScrollBars();
  viewport()->update();
}

QString TextPane::line(int index) const {
  if (index < 0 || index >= lineCount()) return {};
  const qsizetype start = lineStarts_[index];
  // A line ends one before the next start, which is its LF; the last line runs to the end of the
  // text.
  qsizetype end = index + 1 < lineCount() ? lineStarts_[index + 1] - 1 : text_.size();
  if (index + 1 == lineCount() && end > start && text_.at(end - 1) == QLatin1Char('\n')) --end;
  // A CR before the line end is dropped too, so CR LF text shows and copies without it.
  if (end > start && text_.at(end - 1) == QLatin1Char('\r')) --end;
  return text_.mid(start, end - start);
}

QString TextPane::displayLine(int index) const {
  const QString raw = line(index);
  if (!raw.contains(QLatin1Char('\t'))) return raw;
  QString shown;
  for (QChar c : raw) {
    if (c == QLatin1Char('\t')) {
      // Pads to the next multiple of eight characters of the line built so far: after abc, a tab
      // adds five spaces.
      shown += QString(kTabWidth - shown.size() % kTabWidth, QLatin1Char(' '));
    } else {
      shown += c;
    }
  }
  return shown;
}

QString TextPane::selectedText() const {
  // anchor_ and cursor_ are -1 together when nothing is selected; the two may be in either order,
  // so the range is sorted first.
  if (anchor_ < 0 || cursor_ < 0) return {};
  const int first = qMin(anchor_, cursor_);
  const int last = qMax(anchor_, cursor_);
  QStringList lines;
  for (int i = first; i <= last; ++i) lines.append(line(i));
  return lines.join(QLatin1Char('\n'));
}

void TextPane::selectAll() {
  anchor_ = 0;
  // The layout always keeps at least one line start, so the last index is never below 0.
  cursor_ = lineCount() - 1;
  viewport()->update();
}

int TextPane::lineHeight() const { return fontMetrics().lineSpacing(); }

int TextPane::lineAt(int y) const {
  // With a 16-pixel line and the scroll value at 100, y 36 gives 100 + 32 / 16 = 102. The clamp
  // keeps drags above or below the text on the first or the last line.
  return qBound(0, verticalScrollBar()->value() + (y - kMargin) / lineHeight(), qMax(0, lineCount() - 1));
}

void TextPane::updateScrollBars() {
  // At least one line counts as visible, so a tiny viewport still has a positive page step. With
  // 1000 lines and 40 visible, the range is 0 to 960, which brings the last line to the bottom.
  const int visibleLines = qMax(1, (viewport()->height() - kMargin) / lineHeight());
  verticalScrollBar()->setRange(0, qMax(0, lineCount() - visibleLines));
  verticalScrollBar()->setPageStep(visibleLines);
  verticalScrollBar()->setSingleStep(1);
  // The width of a digit serves as one cell, the unit of widestColumns_.
  const int cell = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const int width = widestColumns_ * cell + 2 * kMargin;
  horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(cell * 4);
}

void TextPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A resize changes how many lines and pixels fit, so both ranges are recomputed.
  updateScrollBars();
}

void TextPane::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const int height = lineHeight();
  const int first = verticalScrollBar()->value();
  const int x = kMargin - horizontalScrollBar()->value();
  const int selFirst = qMin(anchor_, cursor_);
  const int selLast = qMax(anchor_, cursor_);
  const QPalette& pal = palette();
  // The loop stops at the viewport bottom, so each paint costs the lines on screen, not the length
  // of the text.
  for (int i = first, y = kMargin; i < lineCount() && y < viewport()->height(); ++i, y += height) {
    // While anchor_ is -1, no line counts as selected.
    const bool selected = anchor_ >= 0 && i >= selFirst && i <= selLast;
    if (selected) painter.fillRect(QRect(0, y, viewport()->width(), height), pal.color(QPalette::Highlight));
    painter.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(QPoint(x, y + fontMetrics().ascent()), displayLine(i));
  }
}

void TextPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || lineCount() == 0) return;
  cursor_ = lineAt(event->position().toPoint().y());
  // Shift-click extends from the existing anchor; a plain click, or any click with no selection,
  // starts a new selection at the clicked line.
  if (!(event->modifiers() & Qt::ShiftModifier) || anchor_ < 0) anchor_ = cursor_;
  viewport()->update();
}

void TextPane::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || anchor_ < 0) return;
  const int y = event->position().toPoint().y();
  // Dragging past the top or bottom edge scrolls one line per move event; lineAt then clamps the
  // cursor to a real line.
  if (y < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (y > viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  cursor_ = lineAt(y);
  viewport()->update();
}

void TextPane::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    const QString selected = selectedText();
    // An empty selection leaves the clipboard as it was.
    if (!selected.isEmpty()) QApplication::clipboard()->setText(selected);
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
    return;
  }
  QScrollBar* v = verticalScrollBar();
  // Arrow and paging keys only scroll; they do not move the selection.
  switch (event->key()) {
    case Qt::Key_Up:
      v->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return;
    case Qt::Key_Down:
      v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return;
    case Qt::Key_PageUp:
      v->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Qt::Key_PageDown:
      v->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return;
    case Qt::Key_Home:
      v->setValue(0);
      return;
    case Qt::Key_End:
      v->setValue(v->maximum());
      return;
    case Qt::Key_Left:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return;
    case Qt::Key_Right:
      horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return;
    default:
      // Other keys go to the base scroll area.
      QAbstractScrollArea::keyPressEvent(event);
  }
}

}  // namespace orvane::app
