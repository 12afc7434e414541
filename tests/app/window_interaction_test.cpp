#include "app/window_interaction.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>

#include "qt_print.h"

namespace orvane::app {
namespace {

// The write is checked by reading it back; a working clipboard must never be reported as
// refused, whatever line ends the copy carries.
TEST(WindowInteraction, ClipboardWriteIsConfirmedByReadingItBack) {
  WindowInteraction ui(nullptr);
  for (const QString& text : {QStringLiteral("素材\tfirst.ks (行 3)\r\n二行目\r\n"), QStringLiteral("x")}) {
    QString error = QStringLiteral("untouched");
    EXPECT_TRUE(ui.SetClipboardText(text, &error)) << error.toStdString();
    EXPECT_EQ(error, QStringLiteral("untouched"));
    QString back = QApplication::clipboard()->text();
    EXPECT_EQ(back.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

TEST(WindowInteraction, SaveFiltersShowTheirLabels) {
  EXPECT_EQ(WindowInteraction::QtFilter(QStringLiteral("CSV (*.csv)|*.csv")), QStringLiteral("CSV (*.csv)"));
}

}  // namespace
}  // namespace orvane::app
