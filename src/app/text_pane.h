#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QVector>

namespace orvane::app {

// A text with the start of every line and the width of its widest line, worked out once. For a
// report of a million lines that takes longer than the window may stand still, so it is laid out
// beside the work that made the text, on any thread.
struct PaneText {
  QString text;
  QVector<qsizetype> lineStarts;
  int widestColumns = 0;  // in half-width cells, full-width characters counting two
};
PaneText LayOutPaneText(const QString& text);

// Read-only, unwrapped, monospace text pane for the report and the diagnostic log.
// It keeps the text as one string plus the start of every line and paints only the lines on
// screen, so a report of a million lines shows at once (a text document would build a block
// per line first, which takes seconds). Whole lines can be selected with the mouse or the
// keyboard and copied; Ctrl+A selects all.
class TextPane : public QAbstractScrollArea {
  Q_OBJECT
 public:
  TextPane(const QString& objectName, double pointSize, QWidget* parent = nullptr);

  void setPlainText(const QString& text) { setPaneText(LayOutPaneText(text)); }
  void setPaneText(PaneText laidOut);
  const QString& toPlainText() const { return text_; }
  int lineCount() const { return static_cast<int>(lineStarts_.size()); }
  QString line(int index) const;
  // The selected lines joined by LF, or empty.
  QString selectedText() const;
  void selectAll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateScrollBars();
  int lineAt(int y) const;
  int lineHeight() const;
  QString displayLine(int index) const;

  QString text_;
  QVector<qsizetype> lineStarts_;
  int widestColumns_ = 0;
  int anchor_ = -1;
  int cursor_ = -1;
};

}  // namespace orvane::app
