#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The backup and output-naming methods, in the order the main window offers them.
// Any other value (255 when nothing is selected) behaves as OverwriteInPlace.
enum class BackupMethodId : std::uint8_t {
  OverwriteInPlace = 0,
  CopyToBak = 1,
  NewSuffix = 2,
  CopyIntoOld = 3,
  SaveIntoNew = 4,
};

// What one method asks of the disk before a file is read, and where the result goes.
// All paths use slashes only.
struct OutputPlan {
  std::string outputName;
  std::string folderToMake;  // "…/Old" or "…/New"; empty when the method needs no folder
  std::string backupCopy;    // where the source is copied; empty when no copy is made
};

// Pure path logic. Accepts slashes, backslashes or both; a colon is a separator only in a
// drive prefix ("C:") at the very start, since elsewhere it is an ordinary name character.
[[nodiscard]] OutputPlan PlanOutput(std::string_view fileName, std::uint8_t method);

struct NamedOutput {
  std::string name;
  bool backupMade = true;  // false when the method's folder or copy could not be made
};

// Plans the output and does the backup work the method asks for: the folder, then the
// copy (which replaces an earlier backup of the same name). Never throws.
[[nodiscard]] NamedOutput MakeOutputName(std::string_view fileName, std::uint8_t method);
