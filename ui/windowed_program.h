#pragma once

// Starts the windowed program: application title, the three windows in order, the
// message loop. Returns the process exit status.
int RunWindowedProgram(int& argc, char** argv);
