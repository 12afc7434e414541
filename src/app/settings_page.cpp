/*
 * Builds the settings tab as one column: a title, the scan-all and delete-unused checkboxes, a row
 * choosing how many reports to keep, and a grey note. The constructor connects no signals; the
 * controls are exposed as public members.
 */
#include "app/settings_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_fonts.h"

namespace orvane::app {

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("settingsPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  auto* title = new QLabel(QStringLiteral("解析設定"), this);
  title->setFont(UiFont(14, true));
  title->setFixedHeight(48);
  layout->addWidget(title);
  chkScanAll = new QCheckBox(QStringLiteral("scenario 内のすべての .ks ファイルを解析する"), this);
  chkScanAll->setObjectName(QStringLiteral("chkScanAll"));
  // Scanning every file starts ticked; deletion is left unticked.
  chkScanAll->setChecked(true);
  chkScanAll->setFixedHeight(48);
  layout->addWidget(chkScanAll);
  chkDeleteUnused = new QCheckBox(QStringLiteral("未使用と判定された SE / BGM ファイルを削除する（危険）"), this);
  chkDeleteUnused->setObjectName(QStringLiteral("chkDeleteUnused"));
  chkDeleteUnused->setFixedHeight(70);
  layout->addWidget(chkDeleteUnused);
  // Every scan leaves a report in the project folder; a large game scanned often fills it.
  auto* keepRow = new QHBoxLayout;
  keepRow->addWidget(new QLabel(QStringLiteral("解析レポート (tag_report_*.txt) を新しいものから残す数:"), this));
  spnKeepReports = new QSpinBox(this);
  spnKeepReports->setObjectName(QStringLiteral("spnKeepReports"));
  // At 0, the range's minimum, QSpinBox shows the special text instead of the number, and that
  // value marks the keep-everything setting.
  spnKeepReports->setRange(0, 9999);
  spnKeepReports->setSpecialValueText(QStringLiteral("すべて残す"));
  spnKeepReports->setMinimumWidth(140);
  keepRow->addWidget(spnKeepReports);
  keepRow->addStretch(1);
  layout->addLayout(keepRow);
  auto* note = new QLabel(QStringLiteral("設定は自動保存されます。Orvane_config.csv の編集は不要です。"
                                         "削除を有効にした場合は解析開始時に確認します。"
                                         "残す数を決めると、解析のたびにそれより古いレポートを削除します。"),
                          this);
  note->setStyleSheet(QStringLiteral("color: dimgray;"));
  note->setWordWrap(true);
  note->setFixedHeight(45);
  layout->addWidget(note);
  // The trailing stretch keeps the rows at the top when the page is tall.
  layout->addStretch(1);
}

}  // namespace orvane::app
