#pragma once

namespace grove {

// SIGTERM, SIGINT and SIGHUP as a request to stop: once installed, each signal is only noted, and
// the main loop ends the app cleanly (scenes end, files closed) and exits with 128 + the
// signal's number. Blocking reads are interrupted rather than restarted, so a run waiting for
// input ends too.
namespace stopsignals {

void install();
// The signal that asked the app to stop, or 0.
int received();
// The exit code for a stop by `signal`: 129 for SIGHUP, 130 for SIGINT, 143 for SIGTERM.
inline int exitCode(int signal) { return 128 + signal; }

}  // namespace stopsignals
}  // namespace grove
