#pragma once

#include <string>
#include <string_view>

#include "core/wave.h"

// The application title; captions and the about text are built from it.
inline constexpr char kApplicationTitle[] = "「DER Eduvodaza」";
inline constexpr char kProgramVersion[] = "1.11";
inline constexpr char kReleaseDate[] = "2001-3/18";

// State shared by the main window, its commands, the searches and the jobs.
// Filled at start-up; lives as long as the program. UI thread only, except MainWave
// (see the job guard in the main window).
struct ProgramState {
  std::string BaseDir;                      // current directory at start, "/"-terminated
  std::string IniFileName;                  // BaseDir + executable name + ".ini"
  std::string ListFileName;                 // ... ".lst"
  std::string ZopLogFileName;               // ... ".zpl"
  std::string CutLogFileName;               // ... ".csl"
  std::string ExtensionPatterns = "*.wav";  // "|"-separated
  std::string LastDir;
  bool SetFooter = true;
  bool StayFront = false;
  int LogoTime = 0;  // milliseconds
  TWave MainWave;
};

ProgramState& programState();

// `name` with its extension (from the last dot that is not the first character) replaced
// by `extension`, or with `extension` appended when it has none.
[[nodiscard]] std::string ChangeFileExt(std::string_view name, std::string_view extension);

// BaseDir and the four file names from the start-up directory and the program file's
// name (name part only).
void SetProgramFileNames(ProgramState& state, std::string_view currentDir,
                         std::string_view programFileName);
