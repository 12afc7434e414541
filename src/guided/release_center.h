#pragma once

#include <QByteArray>
#include <QString>

#include "common/user_interaction.h"
#include "guided/guided_workspace.h"
#include "guided/page_names.h"

namespace orvane::guided {

// The four gates of the release centre and what they make.
struct ReleaseGates {
  bool scanned = false;   // a current report exists
  int count = 0;          // problem rows of every work state
  bool baseline = false;  // the fixed baseline file exists
  bool shipped = false;   // every device check done

  bool clean() const { return scanned && count == 0; }
  int passed() const { return int(scanned) + int(clean()) + int(baseline) + int(shipped); }
  int completion() const { return passed() * 25; }
  // "READY", "BLOCKED" or "CHECK".
  QString verdictWord() const;
};

ReleaseGates GatherReleaseGates(const GuidedWorkspace& ws);
ReleaseCenterTexts ComputeReleaseCenter(const ReleaseGates& gates);

// Refreshes the fix sprint, then the centre's lines.
void UpdateReleaseCenter(GuidedWorkspace* ws);

// "状態をコピー"'s block; the device checks are read again first.
QString ReleaseCenterText(GuidedWorkspace* ws);

// Orvane_release_center.txt: completion, the four gate lines, verdict and the fix-sprint
// line; UTF-8 with BOM, CR LF.
inline const QString kReleaseCenterExportFileName = QStringLiteral("Orvane_release_center.txt");
QByteArray ReleaseCenterExportBytes(const GuidedWorkspace& ws);

// "▶ 次の未完了へ": the first unfinished gate's page, a new scan, or the final wizard.
GuidedResult ReleaseCenterNext(GuidedWorkspace* ws, common::UserInteraction& ui);
void ReleaseCenterProblems(GuidedWorkspace* ws);
void ReleaseCenterBaseline(GuidedWorkspace* ws);
void ReleaseCenterShip(GuidedWorkspace* ws);
GuidedResult ReleaseCenterAudit(GuidedWorkspace* ws, common::UserInteraction& ui);
void ReleaseCenterSnapshot(GuidedWorkspace* ws, common::UserInteraction& ui);
void ReleaseCenterCopy(GuidedWorkspace* ws, common::UserInteraction& ui);

}  // namespace orvane::guided
