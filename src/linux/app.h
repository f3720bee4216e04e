#pragma once
// The program's life: the X server check, start-up, the event loop and shut-down.

namespace yx::qt {

// Returns the process's exit code. Without a reachable X server it says so on stderr
// and returns 1.
int runStrip(int argc, char** argv);

}  // namespace yx::qt
