/*
 * Loads and saves the program's settings through a profile file of sections and keys. LoadSettings
 * reads the whole file as text and wraps it in a reader that falls back to a given default for a
 * missing value. Stored choices are 1-based and become clamped 0-based positions. SaveSettings
 * starts from the existing file's text, writes its own keys over it and writes the whole text
 * back. The last-folder helpers turn backslashes into slashes and manage the trailing slash;
 * saving also shortens a path under the base folder to "./".
 */
#include "core/app_settings.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "core/path_text.h"
#include "core/profile_file.h"
#include "core/safe_file.h"
#include "core/text_codec.h"

namespace {

constexpr std::string_view kSystem = "System";
constexpr std::string_view kFont = "Font";

// Reads the values of one profile file with the defaults of their form.
class SettingsReader {
 public:
  explicit SettingsReader(const ProfileFile& file) : file_(file) {}

  // A missing key gives nullopt; present text is handed to ParseProfileInteger.
  std::optional<int> Integer(std::string_view section, std::string_view key) const {
    const auto text = file_.Read(section, key);
    if (!text) return std::nullopt;
    return ParseProfileInteger(*text);
  }
  int Integer(std::string_view section, std::string_view key, int fallback) const {
    return Integer(section, key).value_or(fallback);
  }
  // Any nonzero integer counts as on, so "2" reads as true and "0" as false.
  bool Flag(std::string_view section, std::string_view key, bool fallback) const {
    return Integer(section, key, fallback ? 1 : 0) != 0;
  }
  // Timings are always read from the System section; the text is taken as seconds and turned into
  // milliseconds, with the fallback when the key is missing or the parse fails.
  int Milliseconds(std::string_view key, int fallback) const {
    const auto text = file_.Read(kSystem, key);
    if (!text) return fallback;
    return ParseSecondsAsMilliseconds(*text).value_or(fallback);
  }
  std::string Text(std::string_view section, std::string_view key, std::string fallback) const {
    return file_.Read(section, key).value_or(std::move(fallback));
  }

 private:
  const ProfileFile& file_;
};

// A stored 1-based choice given to a control that keeps it within [low, high].
int StoredChoice(int stored, int low, int high) {
  // Computed wide so that the smallest integer minus one cannot overflow.
  const long long index = static_cast<long long>(stored) - 1;
  // Example: stored 0 gives index -1, which Open Method (low -1) keeps; stored 9 for Compress
  // Level gives 8, clamped to 7.
  return static_cast<int>(std::clamp<long long>(index, low, high));
}

void ReplaceAll(std::string& text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
}

std::string Flag(bool on) {
  return on ? "1" : "0";
}

}  // namespace

// Only one trailing slash is dropped, so a stored "C:\music\" becomes "C:/music" and a stored "/"
// becomes empty.
std::string LastDirFromStored(std::string_view stored) {
  std::string dir(stored);
  ReplaceAll(dir, '\\', '/');
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

// Example: lastDir "/home/a/music" with baseDir "/home/a/" gains a trailing slash,
// "/home/a/music/", and is stored as "./music/".
std::string LastDirToStored(std::string_view lastDir, std::string_view baseDir) {
  std::string dir(lastDir);
  ReplaceAll(dir, '\\', '/');
  if (dir.empty() || dir.back() != '/') dir += '/';
  // Only a leading base folder becomes "./": the same text further in is part of
  // another path and must stay.
  if (!baseDir.empty() && dir.starts_with(baseDir)) dir = "./" + dir.substr(baseDir.size());
  return dir;
}

LoadedSettings LoadSettings(const std::string& iniPath) {
  LoadedSettings loaded;
  AppSettings& s = loaded.settings;
  // A file that is missing or cannot be read gives every default.
  const ProfileFile file = ProfileFile::FromText(ReadTextFile(iniPath).text);
  const SettingsReader read(file);

  s.fontBold = read.Flag(kFont, "Bold", false);
  s.fontItalic = read.Flag(kFont, "Italic", false);
  s.fontUnderline = read.Flag(kFont, "UnderLine", false);
  s.fontStrikeOut = read.Flag(kFont, "StrikeOut", false);
  s.windowLeft = read.Integer(kSystem, "Window Left");
  s.windowTop = read.Integer(kSystem, "Window Top");
  s.lastDir = LastDirFromStored(read.Text(kSystem, "Last Directory", "."));
  // The fallbacks are stored 1-based values: Open Method 0 becomes position -1, BackUp Method 4
  // becomes 3, Compress Level 2 becomes 1.
  s.openMethodIndex = StoredChoice(read.Integer(kSystem, "Open Method", 0), -1, 2);
  s.backUpMethodIndex = StoredChoice(read.Integer(kSystem, "BackUp Method", 4), -1, 4);
  s.levelPosition = StoredChoice(read.Integer(kSystem, "Compress Level", 2), 0, 7);
  s.deleteDone = read.Flag(kSystem, "Delete Done", true);
  s.stayFront = read.Flag(kSystem, "Stay Front", false);
  s.setFooter = read.Flag(kSystem, "Set Footer", true);
  s.fontName = read.Text(kFont, "Name", s.fontName);
  s.fontSize = read.Integer(kFont, "Size", 10);
  const std::string colour = read.Text(kFont, "Color", "clWindowText");
  // An unreadable colour ends loading with an error, so the extension patterns and the timings are
  // left as AppSettings sets them by default.
  if (const auto value = ColourFromText(colour)) {
    s.fontColour = *value;
  } else {
    loaded.error = "'" + colour + "' is not a valid colour value";
    return loaded;
  }
  s.extensionPatterns = read.Text(kSystem, "Extension", "*.wav");
  s.beforeHintMs = read.Milliseconds("Before Hint", 1000);
  s.hintTimeMs = read.Milliseconds("Hint Time", 5000);
  s.logoTimeMs = read.Milliseconds("Logo Time", 2000);
  return loaded;
}

std::optional<std::string> SaveSettings(const std::string& iniPath, const AppSettings& settings,
                                        const std::string& baseDir) {
  const std::string failure = "Can't save \"" + iniPath + "\"";
  const TextFile existing = ReadTextFile(iniPath);
  // A settings file that exists but cannot be read is not replaced: its other lines
  // would be lost. Something that is no file at all has no lines to keep.
  std::error_code error;
  if (existing.status == TextFile::Status::Unreadable &&
      std::filesystem::is_regular_file(iniPath, error)) {
    return failure;
  }
  // The old text, empty when there is no file, is the base, so keys not written below keep their
  // old values.
  ProfileFile file = ProfileFile::FromText(existing.text);

  // The window position is written only when known; an absent value leaves any old entry in place.
  if (settings.windowLeft) file.Write(kSystem, "Window Left", std::to_string(*settings.windowLeft));
  if (settings.windowTop) file.Write(kSystem, "Window Top", std::to_string(*settings.windowTop));
  file.Write(kSystem, "Last Directory", LastDirToStored(settings.lastDir, baseDir));
  // Positions go back to the 1-based form that StoredChoice reads.
  file.Write(kSystem, "Open Method", std::to_string(settings.openMethodIndex + 1));
  file.Write(kSystem, "BackUp Method", std::to_string(settings.backUpMethodIndex + 1));
  file.Write(kSystem, "Compress Level", std::to_string(settings.levelPosition + 1));
  file.Write(kSystem, "Delete Done", Flag(settings.deleteDone));
  file.Write(kSystem, "Stay Front", Flag(settings.stayFront));
  file.Write(kFont, "Name", settings.fontName);
  file.Write(kFont, "Size", std::to_string(settings.fontSize));
  file.Write(kFont, "Color", ColourToText(settings.fontColour));
  file.Write(kFont, "Bold", Flag(settings.fontBold));
  file.Write(kFont, "Italic", Flag(settings.fontItalic));
  file.Write(kFont, "UnderLine", Flag(settings.fontUnderline));
  file.Write(kFont, "StrikeOut", Flag(settings.fontStrikeOut));

  const std::string text = file.Text();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // The whole text replaces the file in one write; any result but Done is reported as the save
  // failure.
  if (WriteWholeFile(iniPath, {bytes, text.size()}) != WaveResult::Done) return failure;
  return std::nullopt;
}
