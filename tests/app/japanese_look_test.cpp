/*
 * Checks that ApplyJapaneseLook gives Qt's standard message-box buttons Japanese captions, and
 * that UiFont resolves to an installed family that supports the Japanese writing system.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "app/app_fonts.h"

namespace orvane::app {
namespace {

TEST(JapaneseLook, StandardButtonsSpeakJapanese) {
  ApplyJapaneseLook(qobject_cast<QApplication*>(QCoreApplication::instance()));
  // The texts Qt puts on the Yes/No/OK/Cancel buttons of message boxes.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(), "はい(&Y)");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No").toStdString(), "いいえ(&N)");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "キャンセル");
}

// QFontInfo reports the family actually matched on this machine, not the one requested, so the
// check fails if the font falls back to a family without Japanese glyphs.
TEST(JapaneseLook, UiFontHasJapaneseGlyphs) {
  const QString family = QFontInfo(UiFont(10)).family();
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) << family.toStdString();
}

}  // namespace
}  // namespace orvane::app
