#pragma once

// Converts the one file named by "eduvodaza <input> <output> [level 1..8]" and tells the
// outcome. Returns false, touching nothing, when fewer than two arguments are given: the
// windowed program is to start. Otherwise sets the process exit status and returns true.
[[nodiscard]] bool RunCommandLine(int argc, char** argv, int& exitStatus);
