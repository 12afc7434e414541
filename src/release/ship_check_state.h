#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "release/release_views.h"

namespace orvane::release {

// The ship checklist's state file "release_check_<project text key>.csv" in the state folder.
// This module is the only one that opens it. UTF-8 with byte-order mark, CR LF, rewritten whole
// through a temporary file and a rename.

using ShipTicks = std::array<bool, kShipItemCount>;

QString ShipStatePath(const QString& projectRoot);

// The keys of the five boxes in the file, in box order.
const std::array<QString, kShipItemCount>& ShipStateKeys();

QByteArray ShipStateBytes(const QString& projectRoot, const QDateTime& savedAt, const ShipTicks& ticks);

// The ticks a file text records for projectRoot. Each line with a comma is split at its first
// comma into key and trimmed value; a box is ticked exactly when its key's value is "1". Boxes
// whose key does not appear are unticked: only what was recorded counts as checked. Two roots
// can share a text key, so a file whose "project" line names another root (or none) records
// nothing for this one.
ShipTicks ParseShipState(const QString& text, const QString& projectRoot);

// The root a file text was saved for: the "project" value without its CSV quoting; empty
// without such a line.
QString ShipStateProjectRoot(const QString& text);

enum class ShipStateRead { Missing, Read, Unreadable };
// Reads the project's file; ticks are all unticked unless the file was read.
ShipStateRead ReadShipState(const QString& projectRoot, ShipTicks* ticks, QString* error);

bool WriteShipState(const QString& projectRoot, const QDateTime& savedAt, const ShipTicks& ticks, QString* error);

}  // namespace orvane::release
