#pragma once
#include <string>

#include "app/CommandLine.hpp"

namespace grove {

// Runs the app headless on a virtual clock and executes a script line by line: the automation
// interface for tests, screenshots and demos. Every frame runs as in the window: events, the
// runtime's frame, a render of what changed. Returns the process exit code: 0 when the script
// ran to its end, 2 on a bad script line (unknown command, bad argument, a path that matches no
// node, a tap on a node that is hidden, off the screen or covered), 1 when the app could not start.
int runScript(const CommandLine& cl, const std::string& dataDir, const std::string& resourceDir);

}  // namespace grove
