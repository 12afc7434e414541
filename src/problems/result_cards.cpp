/*
 * Fills the three result-card texts of SummaryTexts for each state of a scan: idle, running,
 * counted, no report and failed. Every state except failure goes through SetCards, which joins the
 * fixed card title, CR LF and that state's value, so the titles read the same in each of those
 * states.
 */
#include "problems/result_cards.h"

namespace orvane::problems {
namespace {

const QString kInvalidTitle = QStringLiteral("■ 不正タグ候補");
const QString kMissingTitle = QStringLiteral("□ 不足SE/BGM（素材数）");
const QString kReviewTitle = QStringLiteral("◆ 静的素材/遷移");
const QString kCrLf = QStringLiteral("\r\n");

void SetCards(SummaryTexts* s, const QString& invalid, const QString& missing, const QString& review) {
  s->cardInvalid = kInvalidTitle + kCrLf + invalid;
  s->cardMissing = kMissingTitle + kCrLf + missing;
  s->cardReview = kReviewTitle + kCrLf + review;
}

// For example, a count of 12 reads "12 件".
QString Count(int n) { return QStringLiteral("%1 件").arg(n); }

}  // namespace

void SetCardsIdle(SummaryTexts* s) {
  const QString zero = QStringLiteral("0");
  SetCards(s, zero, zero, zero);
}

void SetCardsRunning(SummaryTexts* s) {
  const QString running = QStringLiteral("解析中");
  SetCards(s, running, running, running);
}

void SetCardsCounted(SummaryTexts* s, const ProblemCounts& counts) {
  SetCards(s, Count(counts.invalid), Count(counts.missing), Count(counts.review));
}

void SetCardsNoReport(SummaryTexts* s) {
  const QString dash = QStringLiteral("－");  // full-width: the card says "unknown", not "minus"
  SetCards(s, dash, dash, dash);
}

void SetCardsFailed(SummaryTexts* s) {
  // A failure replaces the titles themselves, so it writes whole texts here instead of going
  // through SetCards.
  s->cardInvalid = QStringLiteral("■ 解析失敗\r\n結果なし");
  s->cardMissing = QStringLiteral("□ 解析失敗\r\n結果なし");
  s->cardReview = QStringLiteral("◆ 解析失敗\r\n診断ログを確認");
}

}  // namespace orvane::problems
