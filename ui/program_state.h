#pragma once

#include <string>

#include "core/wave.h"

// State shared by the main window, its commands, the searches and the jobs.
// Filled at start-up; lives as long as the program. UI thread only, except MainWave
// (see the job guard in the main window).
struct ProgramState {
  std::string BaseDir;          // current directory at start, "/"-terminated
  std::string IniFileName;      // BaseDir + executable name + ".ini"
  std::string ListFileName;     // ... ".lst"
  std::string ZopLogFileName;   // ... ".zpl"
  std::string CutLogFileName;   // ... ".csl"
  std::string ExtensionPatterns = "*.wav";  // "|"-separated
  std::string LastDir;
  bool SetFooter = true;
  bool StayFront = false;
  int LogoTime = 0;  // milliseconds
  TWave MainWave;
};

ProgramState& programState();
