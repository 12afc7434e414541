#pragma once

#include <QString>
#include <functional>

namespace orvane::problems {

// What the window remembers between runs: the project root and the scan options.
struct AppSettings {
  QString projectRoot;        // as shown in the root box
  bool scanAll = true;        // chkScanAll
  bool deleteUnused = false;  // chkDeleteUnused
  int keepReports = 0;        // spnKeepReports: the newest reports kept after a scan; 0 keeps all
  friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// "settings.txt" in the state folder.
QString DefaultSettingsPath();

// Applies the settings file line by line onto settings. A "ProjectRoot" line counts only when
// that folder exists. Each change of an option calls optionChanged with the settings as they
// stand at that moment, the way ticking a box saves the file in the window. Any read failure
// leaves what was applied so far; nothing is reported.
void LoadAppSettings(const QString& path, AppSettings* settings,
                     const std::function<void(const AppSettings&)>& optionChanged = {});

// The file text: four lines ProjectRoot/ScanAll/DeleteUnused/KeepReports, TAB-separated, CR LF
// ends. A file written before KeepReports existed lacks its line and keeps every report.
QString SettingsFileText(const AppSettings& settings);

// Writes the file (UTF-8 with byte-order mark) atomically; failures are swallowed and only
// reported by the return value.
bool SaveAppSettings(const QString& path, const AppSettings& settings);

}  // namespace orvane::problems
