/*
 * Lays out the summary page: three boxed card labels across the top, a word-wrapped selectable
 * summary label beneath them, and two fixed-height status bars at the bottom. The file only builds
 * and names these labels; the public pointers are filled here and their texts are set elsewhere.
 * DisplayText turns Windows line endings into plain newlines for display.
 */
#include "app/summary_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_fonts.h"

namespace orvane::app {
namespace {

// Cards expand sideways; the equal column stretch in the constructor gives each a third of the
// width.
QLabel* MakeCard(const QString& name, QWidget* parent) {
  auto* card = new QLabel(parent);
  card->setObjectName(name);
  card->setAlignment(Qt::AlignCenter);
  card->setFrameShape(QFrame::Box);
  card->setFont(UiFont(11, true));
  card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return card;
}

// Each pair holds the address of a member pointer and an object name; the new label is written
// through that address, so the member is set when this returns.
QWidget* MakeBar(QWidget* parent, std::initializer_list<std::pair<QLabel**, QString>> labels) {
  auto* bar = new QWidget(parent);
  bar->setFixedHeight(34);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 5, 8, 3);
  row->setSpacing(0);
  bool first = true;
  for (const auto& [field, name] : labels) {
    auto* label = new QLabel(bar);
    label->setObjectName(name);
    // Spacing is 0, so a 28-pixel left margin separates each label after the first from the one
    // before it.
    if (!first) label->setContentsMargins(28, 0, 0, 0);
    first = false;
    row->addWidget(label);
    *field = label;
  }
  // The trailing stretch keeps the labels packed to the left.
  row->addStretch(1);
  return bar;
}

}  // namespace

// Only CR LF pairs change: "a\r\nb" becomes "a\nb", while a lone carriage return is left as it is.
QString DisplayText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

SummaryPage::SummaryPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("summaryPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* grid = new QGridLayout();
  grid->setContentsMargins(12, 12, 12, 12);
  cardInvalid = MakeCard(QStringLiteral("cardInvalid"), this);
  cardMissing = MakeCard(QStringLiteral("cardMissing"), this);
  cardReview = MakeCard(QStringLiteral("cardReview"), this);
  // Fixed heights keep the cards the same size however tall the page grows.
  for (QLabel* card : {cardInvalid, cardMissing, cardReview}) card->setFixedHeight(120 - 12);
  grid->addWidget(cardInvalid, 0, 0);
  grid->addWidget(cardMissing, 0, 1);
  grid->addWidget(cardReview, 0, 2);
  lblSummary = new QLabel(this);
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  lblSummary->setFont(UiFont(11));
  lblSummary->setContentsMargins(12, 12, 12, 12);
  lblSummary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblSummary->setWordWrap(true);
  lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grid->addWidget(lblSummary, 1, 0, 1, 3);
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  // Row 1 takes all spare height, so the summary label grows while the cards stay fixed.
  grid->setRowStretch(1, 1);
  outer->addLayout(grid, 1);

  // The bars are added after the grid, whose stretch factor of 1 pins them to the bottom of the
  // page.
  outer->addWidget(MakeBar(this, {{&lblAuditState, QStringLiteral("lblAuditStateV19")},
                                  {&lblVisible, QStringLiteral("lblVisibleV19")},
                                  {&lblAuditDensity, QStringLiteral("lblAuditDensityV21")}}));
  outer->addWidget(MakeBar(this, {{&lblScenarioFiles, QStringLiteral("lblScenarioFilesV20")},
                                  {&lblTagsScanned, QStringLiteral("lblTagsScannedV20")},
                                  {&lblDynamicSkipped, QStringLiteral("lblDynamicSkippedV20")},
                                  {&lblScenarioIndex, QStringLiteral("lblScenarioIndexV21")}}));
}

}  // namespace orvane::app
