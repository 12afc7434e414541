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
  QLabel* lblAuditStateV19 = nullptr;
  QLabel* lblVisibleV19 = nullptr;
  QLabel* lblAuditDensityV21 = nullptr;
  QLabel* lblScenarioFilesV20 = nullptr;
  QLabel* lblTagsScannedV20 = nullptr;
  QLabel* lblDynamicSkippedV20 = nullptr;
  QLabel* lblScenarioIndexV21 = nullptr;
};

// Label texts keep the CR LF line ends of the texts they show; a label wants LF only.
QString DisplayText(const QString& text);

}  // namespace orvane::app
