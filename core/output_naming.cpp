/*
 * Decides where a processed file's output goes and prepares its backup. PlanOutput converts the
 * path to slashes, splits it into folder, name and extension, and picks an output name, a folder
 * to create and a backup copy target for the backup method. MakeOutputName then creates that
 * folder and makes that copy, and reports whether both steps worked along with the output name.
 */
#include "core/output_naming.h"

#include <filesystem>
#include <system_error>

#include "core/path_text.h"

namespace {

bool CopyReplacing(const std::string& from, const std::string& to) {
  std::error_code error;
  const bool copied = std::filesystem::copy_file(
      from, to, std::filesystem::copy_options::overwrite_existing, error);
  return copied && !error;
}

bool EnsureFolder(const std::string& folder) {
  std::error_code error;
  // The folder is checked again after create_directory, so a plain file already at that name
  // counts as failure.
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directory(folder, error);
  return !error && std::filesystem::is_directory(folder, error);
}

}  // namespace

OutputPlan PlanOutput(std::string_view fileName, std::uint8_t method) {
  const std::string path = ToSlashes(fileName);
  const std::size_t directoryLength = DirectoryPartLength(path);
  const std::string directory = path.substr(0, directoryLength);
  const std::string name = path.substr(directoryLength);
  const std::size_t dot = name.find_last_of('.');
  // The dot is searched for only in the name, so a dot in a folder name never splits. With no dot
  // the extension is empty: "a.b/c" with CopyToBak backs up to "a.b/c.bak".
  const std::size_t baseLength = dot == std::string::npos ? path.size() : directoryLength + dot;
  const std::string base = path.substr(0, baseLength);
  const std::string extension = path.substr(baseLength);

  // A method number outside the enumeration falls to the default, which overwrites in place with
  // no backup.
  switch (static_cast<BackupMethodId>(method)) {
    case BackupMethodId::CopyToBak:
      return {path, {}, base + ".bak"};
    case BackupMethodId::NewSuffix:
      return {base + "(New)" + extension, {}, {}};
    case BackupMethodId::CopyIntoOld:
      // "music/song.wav" gives the folder "music/Old" and the copy "music/Old/song.wav", and
      // output overwrites the original.
      return {path, directory + "Old", directory + "Old/" + name};
    case BackupMethodId::SaveIntoNew:
      return {directory + "New/" + name, directory + "New", {}};
    case BackupMethodId::OverwriteInPlace:
    default:
      return {path, {}, {}};
  }
}

NamedOutput MakeOutputName(std::string_view fileName, std::uint8_t method) {
  OutputPlan plan = PlanOutput(fileName, method);
  // The copy is attempted only once the folder exists; a failed folder leaves made false and skips
  // the copy.
  bool made = plan.folderToMake.empty() || EnsureFolder(plan.folderToMake);
  // The entry names an existing file as it stands, so the copy reads it unchanged.
  if (made && !plan.backupCopy.empty())
    made = CopyReplacing(std::string(fileName), plan.backupCopy);
  return {std::move(plan.outputName), made};
}
