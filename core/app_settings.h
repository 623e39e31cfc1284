#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/colour_names.h"

// Everything the settings file holds, with the defaults a missing file or key gives.
// The radio groups and the level are kept as the window uses them: item index and
// track bar position, already within the controls' ranges.
struct AppSettings {
  // Section "System"
  std::optional<int> windowLeft;  // nullopt: centre the window on the screen
  std::optional<int> windowTop;
  std::string lastDir = ".";  // slash separators, no trailing slash
  int openMethodIndex = -1;   // -1 (none selected) to 2
  int backUpMethodIndex = 3;  // -1 (none selected) to 4
  int levelPosition = 1;      // 0 to 7, level position + 1 for the user
  bool deleteDone = true;
  bool stayFront = false;
  // Read only: the program never writes these.
  bool setFooter = true;
  std::string extensionPatterns = "*.wav";  // "|"-separated
  int beforeHintMs = 1000;
  int hintTimeMs = 5000;
  int logoTimeMs = 2000;  // 0 or less: no splash

  // Section "Font": the list's font
  std::string fontName = "ＦＡ ぽぽる";
  int fontSize = 10;  // points
  std::uint32_t fontColour = kWindowTextColour;
  bool fontBold = false;
  bool fontItalic = false;
  bool fontUnderline = false;
  bool fontStrikeOut = false;
};

struct LoadedSettings {
  AppSettings settings;
  // Set when "Color" is neither a colour name nor a number: start-up must stop through
  // the program-wide error handler. Says what was wrong.
  std::optional<std::string> error;
};

// Reads the settings file; a missing or unreadable file gives every default, and a key
// that is missing or not a number of its form gives that key's default.
[[nodiscard]] LoadedSettings LoadSettings(const std::string& iniPath);

// Writes the stored keys into the settings file, keeping every other line, through a
// temporary file renamed over the old one. `baseDir` (slash-terminated) is stored as
// "./" where the last directory starts with it. Returns the message to show when the
// file cannot be written: Can't save "<iniPath>".
[[nodiscard]] std::optional<std::string> SaveSettings(const std::string& iniPath,
                                                      const AppSettings& settings,
                                                      const std::string& baseDir);

// The "Last Directory" value as read, and as stored.
[[nodiscard]] std::string LastDirFromStored(std::string_view stored);
[[nodiscard]] std::string LastDirToStored(std::string_view lastDir, std::string_view baseDir);
