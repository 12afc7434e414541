/*
 * Reads and writes the per-project file that stores the five ship-check ticks. ShipStateBytes,
 * called by WriteShipState, produces a small CSV with a project line, a saved_at line and one
 * key,0/1 line per box. ReadShipState and ParseShipState read it back, and first compare the
 * project line with the root, so a file for another root that shares the same key gives no ticks.
 */
#include "release/ship_check_state.h"

#include <QFileInfo>

#include "common/csv_field.h"
#include "common/project_keys.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "tracking/state_files.h"

namespace orvane::release {

// The name embeds the project's text key, so each project gets its own file in the state folder.
QString ShipStatePath(const QString& projectRoot) {
  return tracking::StateFolderFile(QStringLiteral("release_check_") + common::ProjectTextKey(projectRoot) +
                                   QStringLiteral(".csv"));
}

const std::array<QString, kShipItemCount>& ShipStateKeys() {
  static const std::array<QString, kShipItemCount> keys = {QStringLiteral("boot"), QStringLiteral("route"),
                                                           QStringLiteral("media"), QStringLiteral("save_load"),
                                                           QStringLiteral("approved")};
  return keys;
}

QByteArray ShipStateBytes(const QString& projectRoot, const QDateTime& savedAt, const ShipTicks& ticks) {
  const QString crLf = QStringLiteral("\r\n");
  QString text = QStringLiteral("project,") + common::CsvEscape(projectRoot) + crLf;
  text += QStringLiteral("saved_at,") + common::CsvEscape(common::InFileTimeText(savedAt)) + crLf;
  // Boxes are written in ShipItem order under their fixed keys; e.g. ticks {1,1,0,0,0} give the
  // lines boot,1 route,1 media,0 save_load,0 approved,0.
  for (int i = 0; i < kShipItemCount; ++i) {
    text += ShipStateKeys()[i] + QLatin1Char(',') + (ticks[i] ? QLatin1Char('1') : QLatin1Char('0')) + crLf;
  }
  return common::EncodeUtf8(text, common::Bom::With);
}

QString ShipStateProjectRoot(const QString& text) {
  for (const QString& line : tracking::SplitLines(text)) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0 || line.left(comma) != QStringLiteral("project")) continue;
    QString value = line.mid(comma + 1).trimmed();
    // CSV quoting is undone only when the trimmed value is wrapped in quotes; e.g. "x""y" becomes
    // x"y, and an unquoted value is returned as trimmed. The first project line decides.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
      value = value.mid(1, value.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return value;
  }
  return {};
}

ShipTicks ParseShipState(const QString& text, const QString& projectRoot) {
  ShipTicks ticks{};
  // The whole file is ignored for any other root. When a key appears twice, the later line wins,
  // because every matching line reassigns its box.
  if (ShipStateProjectRoot(text) != projectRoot) return ticks;
  for (const QString& line : tracking::SplitLines(text)) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) continue;
    const QString key = line.left(comma);
    const QString value = line.mid(comma + 1).trimmed();
    for (int i = 0; i < kShipItemCount; ++i) {
      if (key == ShipStateKeys()[i]) ticks[i] = value == QStringLiteral("1");
    }
  }
  return ticks;
}

// The ticks are cleared before anything else, so Missing and Unreadable both leave every box
// unticked and no earlier project's ticks survive.
ShipStateRead ReadShipState(const QString& projectRoot, ShipTicks* ticks, QString* error) {
  *ticks = ShipTicks{};
  const QString path = ShipStatePath(projectRoot);
  if (!QFileInfo::exists(path)) return ShipStateRead::Missing;
  QString text;
  if (!common::ReadTextFile(path, &text, error)) return ShipStateRead::Unreadable;
  *ticks = ParseShipState(text, projectRoot);
  return ShipStateRead::Read;
}

bool WriteShipState(const QString& projectRoot, const QDateTime& savedAt, const ShipTicks& ticks, QString* error) {
  return common::WriteFileAtomically(ShipStatePath(projectRoot), ShipStateBytes(projectRoot, savedAt, ticks), error);
}

}  // namespace orvane::release
