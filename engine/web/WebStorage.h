// Implements no engine interface: a writable directory (FileUtils' writable path) that outlives the
// tab.
// Lacks: nothing; the desktop's writable directory is a plain directory.
//
// WebStorage: the game's writable directory kept in the browser's persistent storage
// (IndexedDB, through emscripten's file system), so settings and a saved game survive a
// reload or a closed tab. Used by the browser executable before it launches the game.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Mounts the persistent storage at `dir` (an absolute path, created when missing), reads
// back what an earlier visit saved there and then calls `ready` once, from a later browser
// task. From then on every file FileUtils::writeFileAtomically puts in place (each settings
// flush, each saved game) is followed by a save of the whole directory to the storage; saves
// run one at a time and requests made during one are folded into a single next save.
//
// When the browser refuses the storage (a private window, storage switched off), `ready` is
// still called: the directory then lives in memory for this visit only, and the page's log
// says so. Call once per page, before anything reads the directory.
void openBrowserStorage(const std::string& dir, std::function<void()> ready);

} // namespace eng
