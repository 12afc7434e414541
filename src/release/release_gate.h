#pragma once

#include <QSet>
#include <QString>

#include "common/user_interaction.h"
#include "problems/table.h"
#include "release/release_workspace.h"

namespace orvane::release {

// "リリース判定": every problem blocks (BLOCKER, split by the fixed baseline into known and new),
// large files without a static reference call for a check (CHECK), identical files are listed
// for information (INFO). Nothing is stored.

struct GateInputs {
  const problems::Table* problems = nullptr;  // gridProblems, every row whatever its state
  bool baselineSet = false;                   // the fixed baseline file exists
  QSet<QString> baselineIds;
  const problems::Table* priority = nullptr;  // may be null: no CHECK rows
  const problems::Table* groups = nullptr;    // may be null: no INFO rows
};

struct GateResult {
  problems::Table table;
  QString state;
  QString counts;
  int blockers = 0;
  int newBlockers = 0;
  int knownBlockers = 0;
  int checks = 0;
  int infos = 0;
};

GateResult BuildReleaseGate(const GateInputs& inputs);

// Appends one row; the open path is kept as the row tag.
void AddReleaseGate(problems::Table* table, const QString& level, const QString& check, const QString& target,
                    const QString& evidence, const QString& next, const QString& openPath);

// Rebuilds the gate from the problems list, the fixed baseline and the optimisation grids.
void LoadReleaseGate(ReleaseWorkspace* ws);

// The items of the release filter drop-down.
QStringList ReleaseFilterItems();
void ApplyReleaseFilter(ReleaseWorkspace* ws);

// "判定CSV", "表示中をコピー", and a double click on a table row (or -1).
void ReleaseCsv(ReleaseWorkspace* ws, common::UserInteraction& ui);
void ReleaseCopy(ReleaseWorkspace* ws, common::UserInteraction& ui);
void ReleaseGateOpen(ReleaseWorkspace* ws, int rowIndex, common::UserInteraction& ui);

inline const QString kReleaseGateCsvFileName = QStringLiteral("Orvane_release_gate.csv");

}  // namespace orvane::release
