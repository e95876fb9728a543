#pragma once

#include <string>

// The data folder of a run given no --data-dir: "$XDG_DATA_HOME/gunsim", then "~/.local/share/gunsim".
std::string DefaultDataDir();
// The folder the tour plays in when neither a data folder nor a scenario is given: "tour" in the default
// one. The tour is a first launch, so it is emptied before every run.
std::string TourDataDir();

// For an output a user names (a trace, an exported picture): empty when path is none of the game's own
// files in dataDir; otherwise why it must not be written. The game's own files are the player file, the
// SDK settings, the stores with their journals and kept-aside copies, the notification, remote-config and
// analytics files, the settings overrides, the lock, the leftovers of interrupted writes and every file of
// the picture folder, named as they are or reached by another name for the same file. A new file of another
// name in the data folder is allowed.
std::string RefusedOwnFile(const std::string& path, const std::string& dataDir);
