/*
 * Checks which pages the main window's tab strip lists in detailed and in basic mode, and the
 * window's initial client size for a given working area. Detailed mode lists every page in
 * AllTabPages order, and basic mode lists a fixed set of eight.
 */
#include "app/tab_layout.h"

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "qt_print.h"

namespace orvane::app {
namespace {

TEST(TabStripOrder, DetailedModeIsTheFullPageOrder) {
  QStringList all;
  for (const TabPageInfo& page : AllTabPages()) all.append(page.field);
  // There are 41 pages, and detailed mode must list their fields in exactly this order.
  ASSERT_EQ(all.size(), 41);
  EXPECT_EQ(TabStripOrder(true), all);
  EXPECT_EQ(TabStripOrder(true).indexOf("problemsPage"), 16);
  EXPECT_EQ(TabStripOrder(true).last(), "scriptPage");  // "台本" closes the detailed strip
  EXPECT_EQ(TabStripOrder(true).indexOf("storyMapPage"), 39);
  // The script page appears only in detailed mode.
  EXPECT_FALSE(TabStripOrder(false).contains("scriptPage"));
}

TEST(TabStripOrder, BasicModeShowsEightPages) {
  EXPECT_EQ(TabStripOrder(false),
            QStringList({"publicRcPageV80", "homePageV45", "problemsPage", "summaryPage", "publicGuidePageV78",
                         "releasePrepPageV79", "guidePage", "settingsPage"}));
}

TEST(InitialClientSize, ClampsToTheWorkingArea) {
  struct Case {
    QSize area, client;
  } cases[] = {
      {{1000, 700}, {1024, 760}},
      {{2560, 1400}, {1280, 940}},
      {{1200, 900}, {1160, 860}},
  };
  // The expected sizes pin the results: a 2560x1400 area gives 1280x940, a 1200x900 area gives
  // 1160x860, and even a 1000x700 area gets 1024x760.
  for (const auto& c : cases) EXPECT_EQ(MainForm::InitialClientSize(c.area), c.client);
}

}  // namespace
}  // namespace orvane::app
