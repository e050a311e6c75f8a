// Implements no engine interface: the desktop host's memory upkeep.
// Lacks: nothing; the browser's memory is the page's.
//
// ReturnedMemory: hands the memory the game frees back to the system, so that the desktop
// game's footprint falls when a scene's pictures are let go instead of staying at its
// highest. Called by the SDL host (runWindowed): keepLargeBlocksApart once before anything
// is decoded, returnFreedMemory after a scene has left. Both do nothing where the C library
// offers no such control (anything but glibc).
#pragma once

namespace eng {

// Every block from kLargeBlockBytes up gets its own mapping, given back when it is freed.
// Without it glibc raises that bar to the largest block freed so far, and the decoded
// pictures' pixels then stay in the heap once freed.
inline constexpr int kLargeBlockBytes = 128 * 1024;
void keepLargeBlocksApart();

// Gives the free pages inside the heap back to the system.
void returnFreedMemory();

} // namespace eng
