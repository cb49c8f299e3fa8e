#pragma once

namespace app {

// SIGTERM and SIGINT end a run the way a quit does: the run loop sees the request at its next
// frame, and what the last round earned is saved before the program ends.
void InstallQuitSignalHandlers();
bool QuitSignalled();

}  // namespace app
