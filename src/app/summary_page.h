#pragma once

#include <QWidget>

class QLabel;

namespace orvane::app {

// "結果サマリー": three result cards, the summary text, the audit bar and the metrics bar.
class SummaryPage : public QWidget {
  Q_OBJECT
 public:
  explicit SummaryPage(QWidget* parent = nullptr);

  QLabel* cardInvalid = nullptr;
  QLabel* cardMissing = nullptr;
  QLabel* cardReview = nullptr;
  QLabel* lblSummary = nullptr;
  QLabel* lblAuditState = nullptr;
  QLabel* lblVisible = nullptr;
  QLabel* lblAuditDensity = nullptr;
  QLabel* lblScenarioFiles = nullptr;
  QLabel* lblTagsScanned = nullptr;
  QLabel* lblDynamicSkipped = nullptr;
  QLabel* lblScenarioIndex = nullptr;
};

// Label texts keep the CR LF line ends of the texts they show; a label wants LF only.
QString DisplayText(const QString& text);

}  // namespace orvane::app
