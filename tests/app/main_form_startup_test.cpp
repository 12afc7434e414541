/*
 * Checks the window as it opens: basic mode with eight tabs on Home, switching to the detailed
 * tabs and back, exact caption matching in SelectTabByText, button minimum sizes, and the settings
 * file in the state folder. That file is read at startup, rewritten when an option changes, and
 * written with the typed root only when an option changes or the window closes. The last test
 * compares the full header with the one-line header that replaces it once a project is chosen.
 */
#include <QCoreApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableView>
#include "app/text_pane.h"

#include "common/text_file.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

using StartupTest = WindowTest;

TEST_F(StartupTest, StartsInBasicModeOnHomeWithFrameTexts) {
  Open();
  // The version the package carries, from the one place the build defines it.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvane " ORVANE_PACKAGE_VERSION));
  EXPECT_EQ(TabCaptions(), QStringList({"スタート", "ホーム", "問題一覧", "結果サマリー", "公開版ガイド",
                                        "公開前チェック", "使い方", "設定"}));
  EXPECT_EQ(CurrentTab(), QStringLiteral("ホーム"));
  EXPECT_FALSE(Find<QCheckBox>("chkDetailedTabsV45")->isChecked());
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("準備完了"));
  EXPECT_EQ(Find<QLabel>("lblElapsed")->text(), QStringLiteral("経過時間 00:00"));
  EXPECT_FALSE(Find<QPushButton>("btnOpenReport")->isEnabled());
  EXPECT_EQ(Find<QPushButton>("btnScan")->text(), QStringLiteral("▶ 解析開始"));
  EXPECT_EQ(Find<QLabel>("cardInvalid")->text(), QStringLiteral("■ 不正タグ候補\n0"));
  EXPECT_EQ(Find<QLabel>("lblSummary")->text(), QStringLiteral("プロジェクトを選択して「解析開始」を押してください。"));
  EXPECT_EQ(Find<QLabel>("lblAuditStateV19")->text(), QStringLiteral("監査状態: 待機"));
  // Every page exists from the start, shown or not.
  for (const char* page :
       {"publicRcPageV80", "assetIndexPageV22", "healthPageV37", "reportPage", "errorPage", "shipPageV49"}) {
    EXPECT_NE(window->findChild<QWidget*>(page), nullptr) << page;
  }
  EXPECT_EQ(Find<app::TextPane>("txtReport")->toPlainText(), QString());
  // The error pane counts one line even though it starts empty, while the report pane's text is
  // empty.
  EXPECT_EQ(Find<app::TextPane>("txtError")->lineCount(), 1);
}

TEST_F(StartupTest, ModeSwitchKeepsShownPageOrFallsBackToHome) {
  Open();
  auto* detailed = Find<QCheckBox>("chkDetailedTabsV45");
  window->tabs()->setCurrentWidget(Find<QWidget>("problemsPage"));
  detailed->setChecked(true);
  // Detailed mode shows 41 tabs; the problems page stays selected and now sits at index 16, so
  // selection follows the page, not its index.
  EXPECT_EQ(window->tabs()->count(), 41);
  EXPECT_EQ(window->tabs()->currentIndex(), 16);
  EXPECT_EQ(CurrentTab(), QStringLiteral("問題一覧"));
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("詳細監査モードを表示しました。"));

  window->SelectTabByText(QStringLiteral("健康度"));
  EXPECT_EQ(CurrentTab(), QStringLiteral("健康度"));
  // The health page exists only in detailed mode, so leaving that mode falls back to Home.
  detailed->setChecked(false);
  EXPECT_EQ(CurrentTab(), QStringLiteral("ホーム"));
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("通常モードに戻しました。"));
}

TEST_F(StartupTest, SelectTabByTextIgnoresHiddenBlankAndUnknownCaptions) {
  Open();
  // These are a tab hidden in basic mode, an empty caption, spaces only, a different spelling and
  // a trailing space; each leaves Home selected, so matching is exact, untrimmed and limited to
  // shown tabs.
  const QString cases[] = {"健康度", "", "   ", "ほーむ", "問題一覧 "};
  for (const QString& text : cases) {
    window->SelectTabByText(text);
    EXPECT_EQ(CurrentTab(), QStringLiteral("ホーム")) << text.toStdString();
  }
  window->SelectTabByText(QStringLiteral("設定"));
  EXPECT_EQ(CurrentTab(), QStringLiteral("設定"));
}

TEST_F(StartupTest, NormalisedButtonsHaveMinimumSizes) {
  Open();
  window->show();
  auto* hold = Find<QPushButton>("btnIssueHoldV39");
  // Only lower bounds are checked, so larger minimum sizes still pass.
  EXPECT_GE(hold->minimumWidth(), 88);
  EXPECT_GE(hold->minimumHeight(), 32);
  EXPECT_GE(Find<QPushButton>("btnScan")->minimumHeight(), 30);
}

// An empty file means no settings file is written; keepReports defaults to 0 when a case leaves it
// out.
struct SettingsCase {
  const char* name;
  QByteArray file;  // empty: no file; %ROOT% is an existing folder
  QString root;     // %ROOT% or literal
  bool scanAll;
  bool deleteUnused;
  int keepReports = 0;
};

TEST_F(StartupTest, RestoresSettingsFromTheStateFolder) {
  const QString existing = projectDir.path();
  // With no file the defaults are scan-all on, delete off and keep 0; a root that no longer exists
  // loads as empty while the other keys still apply; only 1 turns an option on, so "true" reads as
  // off.
  const SettingsCase cases[] = {
      {"no file", "", "", true, false},
      {"all three", "\xEF\xBB\xBFProjectRoot\t%ROOT%\r\nScanAll\t0\r\nDeleteUnused\t1\r\n", "%ROOT%", false, true},
      {"deleted root", "ProjectRoot\t/nonexistent/orvane\r\nScanAll\t1\r\nDeleteUnused\t0\r\n", "", true, false},
      {"true is not 1", "ScanAll\ttrue\r\n", "", false, false},
      {"reports kept", "KeepReports\t12\r\n", "", true, false, 12},
  };
  for (const auto& c : cases) {
    // The previous case's file is removed so that each case reads only its own.
    QFile::remove(SettingsPath());
    if (!c.file.isEmpty()) {
      QByteArray bytes = c.file;
      // QByteArray::replace changes the bytes in place, hence the copy of the const case field.
      ASSERT_TRUE(common::WriteFileAtomically(SettingsPath(), bytes.replace("%ROOT%", existing.toUtf8())));
    }
    Open();
    EXPECT_EQ(Find<QLineEdit>("txtRoot")->text(), QString(c.root).replace("%ROOT%", existing)) << c.name;
    EXPECT_EQ(Find<QCheckBox>("chkScanAll")->isChecked(), c.scanAll) << c.name;
    EXPECT_EQ(Find<QCheckBox>("chkDeleteUnused")->isChecked(), c.deleteUnused) << c.name;
    EXPECT_EQ(Find<QSpinBox>("spnKeepReports")->value(), c.keepReports) << c.name;
  }
}

TEST_F(StartupTest, OptionChangeWritesTheFileAndTypedRootWaitsForATrigger) {
  Open();
  EXPECT_FALSE(QFile::exists(SettingsPath()));
  Find<QLineEdit>("txtRoot")->setText(QStringLiteral("  typed  "));
  // Typing a root writes nothing by itself.
  EXPECT_FALSE(QFile::exists(SettingsPath()));
  Find<QCheckBox>("chkDeleteUnused")->setChecked(true);
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(SettingsPath(), &bytes));
  // A change of option writes all four keys in a fixed order, with a byte order mark, CRLF line
  // ends and the root trimmed from "  typed  " to "typed".
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFProjectRoot\ttyped\r\nScanAll\t1\r\nDeleteUnused\t1\r\nKeepReports\t0\r\n"));
  Find<QSpinBox>("spnKeepReports")->setValue(3);
  ASSERT_TRUE(common::ReadFileBytes(SettingsPath(), &bytes));
  EXPECT_TRUE(bytes.endsWith("KeepReports\t3\r\n"));
  Find<QLineEdit>("txtRoot")->setText(QStringLiteral("other"));
  // Closing writes the root that was typed without any option change after it.
  window->close();
  ASSERT_TRUE(common::ReadFileBytes(SettingsPath(), &bytes));
  EXPECT_TRUE(bytes.contains("ProjectRoot\tother\r\n"));
}

TEST_F(StartupTest, BrowseSavesChosenFolderAndCancelChangesNothing) {
  Open();
  // With no chosen folder the first click acts as a cancelled dialog: no file is written.
  Find<QPushButton>("btnBrowse")->click();
  EXPECT_FALSE(QFile::exists(SettingsPath()));
  ui.chosenFolder = projectDir.path();
  Find<QPushButton>("btnBrowse")->click();
  EXPECT_EQ(Find<QLineEdit>("txtRoot")->text(), projectDir.path());
  EXPECT_TRUE(QFile::exists(SettingsPath()));
}

// At 1280 x 800 the results get the height once a project is chosen: one line of folder, buttons
// and progress. Before that, and on the start page, the full header explains the steps.
TEST_F(StartupTest, TheHeaderIsOneLineOnceAProjectIsChosenAndFullOnTheStartPage) {
  const QString project = CopyProject(QStringLiteral(ORVANE_APP_FIXTURES "/mini-project"));
  Open();
  window->resize(1280, 800);
  window->show();
  QCoreApplication::processEvents();
  auto* full = Find<QWidget>("headerPanel");
  auto* compact = Find<QWidget>("compactHeader");
  // The top of the tab widget in window coordinates, which shows how much height the header takes.
  const auto tabsTop = [&] { return window->tabs()->mapTo(window.get(), QPoint(0, 0)).y(); };
  const auto selectTab = [&](const QString& caption) {
    window->tabs()->setCurrentIndex(TabCaptions().indexOf(caption));
    QCoreApplication::processEvents();
  };
  const auto problemRows = [&] {
    selectTab(QStringLiteral("問題一覧"));
    auto* grid = Find<QTableView>("gridProblems");
    // The number of whole rows that fit is the viewport height divided by the default row height.
    return grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
  };
  EXPECT_TRUE(full->isVisible());
  EXPECT_FALSE(compact->isVisible());
  const int fullTop = tabsTop();
  const int fullRows = problemRows();

  ui.chosenFolder = project;
  Find<QPushButton>("btnBrowse")->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(full->isVisible());
  EXPECT_TRUE(compact->isVisible());
  for (const char* control :
       {"txtRoot", "btnBrowse", "btnScan", "btnOpenReport", "btnOpenFolder", "progress", "lblElapsed"}) {
    auto* widget = Find<QWidget>(control);
    EXPECT_TRUE(widget->isVisible()) << control;
    EXPECT_EQ(widget->parentWidget(), compact) << control;
  }
  EXPECT_EQ(Find<QLineEdit>("txtRoot")->text(), project);
  // The one-line header must leave the tabs starting within 60 pixels of the window's top.
  EXPECT_LE(tabsTop(), 60) << "the full header ended at " << fullTop;
  const int compactRows = problemRows();
  // The compact header must give the problems list at least 8 more visible rows than the full
  // header did.
  EXPECT_GE(compactRows, fullRows + 8) << "rows of the problems list: " << fullRows << " -> " << compactRows;

  selectTab(QStringLiteral("スタート"));
  EXPECT_TRUE(full->isVisible());
  EXPECT_FALSE(compact->isVisible());
  // On the start page the controls move back into the full header, where the scan and report
  // buttons again share one parent.
  EXPECT_EQ(Find<QWidget>("btnScan")->parentWidget(), Find<QWidget>("btnOpenReport")->parentWidget());
  selectTab(QStringLiteral("ホーム"));
  EXPECT_TRUE(compact->isVisible());
}

}  // namespace
}  // namespace orvane::testing
