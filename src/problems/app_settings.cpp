/*
 * Reads and writes the window's remembered settings as TAB-separated key and value lines. Loading
 * folds every line end to LF and applies each known key over the given settings, calling back for
 * each option that actually changes; unknown keys are skipped. Saving writes SettingsFileText
 * atomically as UTF-8 with byte-order mark.
 */
#include "problems/app_settings.h"

#include <QDir>
#include <QFileInfo>

#include "common/state_folder.h"
#include "common/text_file.h"

namespace orvane::problems {

QString DefaultSettingsPath() { return common::StateFilePath(QStringLiteral("settings.txt")); }

void LoadAppSettings(const QString& path, AppSettings* settings,
                     const std::function<void(const AppSettings&)>& optionChanged) {
  // The folder is created even when the file is then missing, so a later save has somewhere to
  // write.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QString text;
  if (!QFileInfo::exists(path) || !common::ReadTextFile(path, &text)) return;
  // Any of CR LF, LF or a lone CR ends a line.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Runs after the CR LF pass so a CR LF becomes one line end, not a line end followed by an empty
  // line.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // A tab at position 0 is an empty key and -1 means no tab; both lines are skipped. The value
    // is everything after the first tab.
    if (tab <= 0) continue;
    const QString key = line.left(tab);
    const QString value = line.mid(tab + 1);
    if (key == QStringLiteral("ProjectRoot")) {
      if (QFileInfo(value).isDir()) settings->projectRoot = value;
    } else if (key == QStringLiteral("ScanAll") || key == QStringLiteral("DeleteUnused")) {
      bool& option = key == QStringLiteral("ScanAll") ? settings->scanAll : settings->deleteUnused;
      // Only "1" ticks the box; any other value, blank included, clears it.
      const bool ticked = value == QStringLiteral("1");
      if (option != ticked) {
        option = ticked;
        if (optionChanged) optionChanged(*settings);
      }
    } else if (key == QStringLiteral("KeepReports")) {
      bool ok = false;
      const int keep = value.toInt(&ok);
      // A non-number or negative count leaves keepReports as it was.
      if (ok && keep >= 0 && keep != settings->keepReports) {
        settings->keepReports = keep;
        if (optionChanged) optionChanged(*settings);
      }
    }
  }
}

QString SettingsFileText(const AppSettings& settings) {
  const QString crlf = QStringLiteral("\r\n");
  return QStringLiteral("ProjectRoot\t") + settings.projectRoot.trimmed() + crlf + QStringLiteral("ScanAll\t") +
         (settings.scanAll ? QLatin1Char('1') : QLatin1Char('0')) + crlf + QStringLiteral("DeleteUnused\t") +
         (settings.deleteUnused ? QLatin1Char('1') : QLatin1Char('0')) + crlf + QStringLiteral("KeepReports\t") +
         QString::number(settings.keepReports) + crlf;
}

bool SaveAppSettings(const QString& path, const AppSettings& settings) {
  return common::WriteFileAtomically(path, common::EncodeUtf8(SettingsFileText(settings), common::Bom::With));
}

}  // namespace orvane::problems
