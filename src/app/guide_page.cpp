/*
 * Builds the usage page: one read-only plain-text box filling a margin-less page, showing the
 * fixed text that GuideText returns.
 */
#include "app/guide_page.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/app_fonts.h"

namespace orvane::app {

QString GuideText() {
  // The text is stored with CRLF breaks. MakeGuidePage turns them into LF before showing it.
  return QStringLiteral(
      "【このアプリの目的】\r\nティラノスクリプト制作中の .ks "
      "を静的解析し、見落としやすい問題を早めに見つけます。\r\n\r\n"
      "【主な検査】\r\n・未登録/不正タグ候補\r\n・playse / se / playbgm / bgm の参照ファイル\r\n"
      "・配列アクセスなど要確認記述\r\n・未使用SE/BGM（設定により削除可能）\r\n\r\n"
      "【記号】\r\n■ 不正タグ候補　□ SE/BGM参照不足　◆ 静的素材/遷移\r\n\r\n"
      "【注意】\r\n変数で動的に生成されるファイル名などは静的解析だけでは確定できません。\r\n"
      "解析設定は「設定」タブから変更できます。プロジェクトルートと設定内容は自動保存され、次回起動時に復元されます。");
}

QWidget* MakeGuidePage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("guidePage"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* text = new QPlainTextEdit(page);
  text->setObjectName(QStringLiteral("txtGuide"));
  text->setReadOnly(true);
  text->setFont(UiFont(10.5));
  // Forces a white background so the read-only box looks like a page of text.
  text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; }"));
  QString shown = GuideText();
  // Every CRLF becomes a single LF, so the box gets one newline per break.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text->setPlainText(shown);
  layout->addWidget(text);
  return page;
}

}  // namespace orvane::app
