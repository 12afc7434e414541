#pragma once

#include <QByteArray>
#include <QString>

#include "common/user_interaction.h"
#include "release/page_names.h"
#include "release/workspace.h"

namespace orvane::release {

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

ReleaseGates GatherReleaseGates(const Workspace& ws);
ReleaseCenterTexts ComputeReleaseCenter(const ReleaseGates& gates);

// Refreshes the fix sprint, then the centre's lines.
void UpdateReleaseCenter(Workspace* ws);

// "状態をコピー"'s block; the device checks are read again first.
QString ReleaseCenterText(Workspace* ws);

// Orvane_release_center.txt: completion, the four gate lines, verdict and the fix-sprint
// line; UTF-8 with BOM, CR LF.
inline const QString kReleaseCenterExportFileName = QStringLiteral("Orvane_release_center.txt");
QByteArray ReleaseCenterExportBytes(const Workspace& ws);

// "▶ 次の未完了へ": the first unfinished gate's page, a new scan, or the final wizard.
GuidedResult ReleaseCenterNext(Workspace* ws, common::UserInteraction& ui);
void ReleaseCenterProblems(Workspace* ws);
void ReleaseCenterBaseline(Workspace* ws);
void ReleaseCenterShip(Workspace* ws);
GuidedResult ReleaseCenterAudit(Workspace* ws, common::UserInteraction& ui);
void ReleaseCenterSnapshot(Workspace* ws, common::UserInteraction& ui);
void ReleaseCenterCopy(Workspace* ws, common::UserInteraction& ui);

}  // namespace orvane::release
