#include "app/command_line.h"
#include "ui/windowed_program.h"

int main(int argc, char** argv) {
  // A conversion named on the command line runs before any window or setting exists.
  if (int exitStatus = 0; RunCommandLine(argc, argv, exitStatus)) return exitStatus;
  return RunWindowedProgram(argc, argv);
}
