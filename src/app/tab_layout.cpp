/*
 * Names every tab page with its caption and gives the field order of the tab strip in the basic or
 * the detailed mode. AllTabPages is the single caption list. TabStripOrder starts from the basic
 * strip, appends the release and story pages, then slots the asset and tracking pages in at set
 * positions, so the detailed strip lists the same fields in the same order as AllTabPages.
 */
#include "app/tab_layout.h"

#include <utility>

namespace orvane::app {

const QVector<TabPageInfo>& AllTabPages() {
  // Built once on the first call as a function-local static, which C++ initialises only once even
  // across threads, and handed out by reference so every caller reads the same list.
  static const QVector<TabPageInfo> pages = {
      {"publicRcPageV80", "スタート"},
      {"homePageV45", "ホーム"},
      {"assetIndexPageV22", "素材参照"},
      {"assetCatalogPageV24", "素材台帳"},
      {"refMatrixPageV25", "参照照合"},
      {"usageLedgerPageV26", "使用状況"},
      {"refTracePageV27", "参照履歴"},
      {"assetIntelPageV28", "素材分析"},
      {"cleanupPageV29", "整理候補"},
      {"storageAuditPageV30", "容量・衝突"},
      {"deepAuditPageV31", "大容量・完全重複"},
      {"optimizePageV32", "最適化センター"},
      {"actionPlanPageV33", "対応プラン"},
      {"healthPageV37", "健康度"},
      {"qaLedgerPageV41", "QA台帳"},
      {"trendPageV42", "品質推移"},
      {"problemsPage", "問題一覧"},
      {"summaryPage", "結果サマリー"},
      {"regressionPageV35", "差分監査"},
      {"historyPageV36", "解析履歴"},
      {"publicGuidePageV78", "公開版ガイド"},
      {"releasePrepPageV79", "公開前チェック"},
      {"reportPage", "詳細レポート"},
      {"errorPage", "診断ログ"},
      {"guidePage", "使い方"},
      {"settingsPage", "設定"},
      {"releaseCenterPageV66", "完成センター"},
      {"repairSessionPageV69", "修正セッション"},
      {"finalLaunchPageV72", "最終工程"},
      {"qaControlPageV73", "品質管制"},
      {"releaseControlPageV73", "リリース管制"},
      {"releaseCandidatePageV74", "RC確定"},
      {"rcFreezePageV75", "RC封印"},
      {"releaseLedgerPageV76", "リリース台帳"},
      {"releaseArchivePageV77", "完成アーカイブ"},
      {"baselinePageV43", "基準差分"},
      {"releaseGatePageV34", "リリース判定"},
      {"releaseAuditPageV48", "最終監査"},
      {"shipPageV49", "出荷チェック"},
      {"storyMapPage", "ストーリーマップ"},
      {"scriptPage", "台本"},
  };
  return pages;
}

QStringList TabStripOrder(bool detailed) {
  // Basic mode shows these eight pages only, in this order.
  QStringList strip = {"publicRcPageV80",    "homePageV45",        "problemsPage", "summaryPage",
                       "publicGuidePageV78", "releasePrepPageV79", "guidePage",    "settingsPage"};
  if (!detailed) return strip;
  // The fifteen release and story pages go on the end first, so every insert below lands before
  // them.
  strip << "releaseCenterPageV66"
        << "repairSessionPageV69"
        << "finalLaunchPageV72"
        << "qaControlPageV73"
        << "releaseControlPageV73"
        << "releaseCandidatePageV74"
        << "rcFreezePageV75"
        << "releaseLedgerPageV76"
        << "releaseArchivePageV77"
        << "baselinePageV43"
        << "releaseGatePageV34"
        << "releaseAuditPageV48"
        << "shipPageV49"
        << "storyMapPage"
        << "scriptPage";
  // Each position counts the strip as it stands after the insertions before it.
  const std::pair<const char*, int> inserts[] = {
      {"assetIndexPageV22", 2}, {"assetCatalogPageV24", 3}, {"refMatrixPageV25", 4},   {"usageLedgerPageV26", 5},
      {"refTracePageV27", 6},   {"assetIntelPageV28", 7},   {"cleanupPageV29", 8},     {"storageAuditPageV30", 9},
      {"deepAuditPageV31", 10}, {"optimizePageV32", 11},    {"actionPlanPageV33", 12}, {"healthPageV37", 13},
      {"qaLedgerPageV41", 14},  {"trendPageV42", 15},       {"regressionPageV35", 18}, {"historyPageV36", 19},
      {"reportPage", 22},       {"errorPage", 23},
  };
  // Worked through: assetIndexPageV22 at 2 lands between homePageV45 and problemsPage. After the
  // fourteen asset inserts, problemsPage sits at 16 and summaryPage at 17, so regressionPageV35 at
  // 18 and historyPageV36 at 19 follow summaryPage. reportPage at 22 and errorPage at 23 follow
  // releasePrepPageV79. Reordering the array shifts every later position.
  for (const auto& [field, at] : inserts) strip.insert(at, QString::fromLatin1(field));
  return strip;
}

}  // namespace orvane::app
