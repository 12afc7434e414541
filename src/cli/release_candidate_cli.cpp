/*
 * Seals or verifies the release candidate after a finished scan. It gathers the facts the
 * candidate module needs (the project root, the report, how many problem rows the report yields,
 * whether every ship-check tick is set), hands them to RcSeal or RcVerify, and prints the outcome
 * as text.
 */
#include "cli/release_candidate_cli.h"

#include <QDateTime>
#include <QString>

#include <algorithm>

#include "candidate/release_candidate.h"
#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "problems/report_parser.h"
#include "release/ship_check_state.h"

namespace orvane::cli {

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

// Prints the verification state, then its detail, then each grid row as tab-separated cells, one
// line per row.
void PrintVerification(const candidate::RcVerification& v, std::ostream& out) {
  out << Utf8(v.state) << "\n" << Utf8(v.detail) << "\n";
  for (int r = 0; r < v.grid.rowCount(); ++r) {
    out << Utf8(v.grid.row(r).cells.join(QLatin1Char('\t'))) << "\n";
  }
}

}  // namespace

int RunReleaseCandidate(RcAction action, const std::string& projectRoot, const std::string& reportPath,
                        std::ostream& out, std::ostream& err) {
  candidate::RcFacts facts;
  facts.projectRoot = QString::fromStdString(projectRoot);
  facts.lastReport = QString::fromStdString(reportPath);
  QByteArray text;
  QString error;
  if (!common::ReadUtf8TextFile(facts.lastReport, &text, &error)) {
    err << "orvane-scan: レポートを読み込めません: " << Utf8(error) << "\n";
    return 1;
  }
  problems::Table problems = problems::MakeProblemsTable();
  // The problem count is the number of rows FillProblemRows builds from the report text.
  problems::FillProblemRows(text, &problems);
  facts.problemCount = problems.rowCount();
  release::ShipTicks ticks{};
  // An unreadable ship state is reported but does not stop the run; the check goes on with the
  // ticks as they stand.
  if (release::ReadShipState(facts.projectRoot, &ticks, &error) == release::ShipStateRead::Unreadable) {
    err << "orvane-scan: 出荷チェックの状態を読み込めません: " << Utf8(error) << "\n";
  }
  facts.shipAllChecked = std::all_of(ticks.begin(), ticks.end(), [](bool t) { return t; });

  if (action == RcAction::Seal) {
    const candidate::SealOutcome sealed = candidate::RcSeal(facts, QDateTime::currentDateTime());
    if (!sealed.sealed) {
      err << "orvane-scan: " << Utf8(sealed.caption) << ": " << Utf8(sealed.message) << "\n";
      return 1;
    }
    out << Utf8(candidate::kRcSealedStatus) << "\n";
    if (!sealed.ledgerAppended) err << "orvane-scan: リリース台帳に世代を記録できませんでした。\n";
  }
  // Verification also runs after a successful seal, so --seal prints the same rows as --verify,
  // and the return value follows verification, not sealing.
  const candidate::RcVerification verification = candidate::RcVerify(facts);
  PrintVerification(verification, out);
  return verification.sealed() ? 0 : 1;
}

}  // namespace orvane::cli
