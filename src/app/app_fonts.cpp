/*
 * Sets up the application's fonts and language. UiFont and MonospaceFont build fonts from ordered
 * lists of family names. ApplyJapaneseLook sets a 10 pt UI font as the application default, makes
 * Japanese the default locale and loads Qt's own Japanese texts when they can be found.
 */
#include "app/app_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvane::app {

QFont UiFont(double pointSize, bool bold) {
  QFont font;
  // Qt tries these families in order and uses the first one that is installed.
  font.setFamilies({QStringLiteral("Yu Gothic UI"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                    QStringLiteral("IPAGothic")});
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

QFont MonospaceFont(double pointSize) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The system's own fixed-width family comes last, so a monospace font remains even when none of
  // the named ones exists.
  font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("Noto Sans Mono CJK JP"),
                    QStringLiteral("DejaVu Sans Mono"), font.family()});
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(pointSize);
  return font;
}

void ApplyJapaneseLook(QApplication* app) {
  QApplication::setFont(UiFont(10));
  // The whole interface is Japanese whatever the desktop's language, so Qt's dialogs are too.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  // The translator is a child of the app and lives as long as it does; it is deleted when the load
  // fails, since nothing would use it.
  auto* translator = new QTranslator(app);
  if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace orvane::app
