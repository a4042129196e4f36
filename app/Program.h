#pragma once

namespace quendral {

// The whole run of the program, as main() starts it: the answers that need no display, then
// the application, its start-up, its event loop and its exit. Returns the exit status.
// Kept apart from main() so that tests can run the very same sequence in a process of their
// own, with their own answers to its modal windows.
int RunProgram(int argc, char* argv[]);

} // namespace quendral
