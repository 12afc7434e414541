#pragma once

#include <QString>

namespace orvane::common {

// Environment variable that moves the state folder elsewhere (tests, portable installs).
inline constexpr const char* kStateFolderEnv = "ORVANE_STATE_DIR";

// The per-user state folder: the user's local application-data folder joined with "Orvane",
// or the folder named by ORVANE_STATE_DIR when that variable is set and not empty.
// The folder is not created here; each owner creates it when it writes.
QString StateFolder();

// A file directly in the state folder.
QString StateFilePath(const QString& fileName);

}  // namespace orvane::common
