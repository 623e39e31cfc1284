/*
 * Holds the one program-wide state, built on first use, and derives the start-up file names: the
 * base directory gets forward slashes and one trailing slash, and the other three names come from
 * the ini name with a swapped extension.
 */
#include "ui/program_state.h"

#include <algorithm>

ProgramState& programState() {
  static ProgramState state;
  return state;
}

std::string ChangeFileExt(std::string_view name, std::string_view extension) {
  const auto nameStart = name.find_last_of('/') + 1;  // npos + 1 == 0
  const auto dot = name.find_last_of('.');
  // The dot must come after the name's first character, so "/d/.wav" with ".ini" gives
  // "/d/.wav.ini".
  if (dot != std::string_view::npos && dot > nameStart) name = name.substr(0, dot);
  return std::string(name) + std::string(extension);
}

void SetProgramFileNames(ProgramState& state, std::string_view currentDir,
                         std::string_view programFileName) {
  state.BaseDir = std::string(currentDir);
  std::replace(state.BaseDir.begin(), state.BaseDir.end(), '\\', '/');
  // The root folder already ends with its separator.
  if (state.BaseDir.empty() || state.BaseDir.back() != '/') state.BaseDir += '/';
  state.IniFileName = ChangeFileExt(state.BaseDir + std::string(programFileName), ".ini");
  state.ListFileName = ChangeFileExt(state.IniFileName, ".lst");
  state.ZopLogFileName = ChangeFileExt(state.IniFileName, ".zpl");
  state.CutLogFileName = ChangeFileExt(state.IniFileName, ".csl");
}
