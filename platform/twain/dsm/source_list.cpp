/*
 * Finds source files on the host's disk and asks each one who it is. SourcePaths gathers Windows
 * paths, and ListSources loads each module just long enough to call its entry. The manager loads
 * the chosen file again by its path when it opens it, through the same SourceEntry lookup.
 */
#include "platform/twain/dsm/source_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"

namespace lumaro::twain {
namespace {

bool IsSourceFile(const std::filesystem::directory_entry& entry) {
  if (!entry.is_regular_file()) return false;  // follows links, as the loader does
  std::string ext = entry.path().extension().string();
  // Lower-cased so that "SCAN.DS" matches too.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".ds";
}

// The Windows paths of the source files, the folder's own and one level below.
std::vector<std::string> SourcePaths() {
  std::vector<std::string> paths;
  std::error_code ec;
  std::filesystem::path folder = HostPathOf(kSourceFolder);
  // A folder that cannot be opened sets the error code and gives no entries, so the list is empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (IsSourceFile(entry)) {
      paths.push_back(std::string(kSourceFolder) + "\\" + name);
    } else if (entry.is_directory(ec)) {
      std::error_code inner;
      for (const auto& file : std::filesystem::directory_iterator(entry.path(), inner))
        if (IsSourceFile(file)) paths.push_back(std::string(kSourceFolder) + "\\" + name + "\\" + file.path().filename().string());
    }
  }
  // Directory order is unspecified; sorting keeps the first source, which the manager takes as its
  // default, stable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

DSENTRYPROC SourceEntry(HMODULE module) {
  return module ? reinterpret_cast<DSENTRYPROC>(GetProcAddress(module, "DS_Entry")) : nullptr;
}

std::vector<SourceFile> ListSources(TW_IDENTITY* asker) {
  std::vector<SourceFile> sources;
  for (const std::string& path : SourcePaths()) {
    HMODULE module = LoadLibrary(path.c_str());
    DSENTRYPROC entry = SourceEntry(module);
    SourceFile source{path, {}};
    // A module that failed to load has a null entry and is skipped here.
    if (entry && entry(asker, DG_CONTROL, DAT_IDENTITY, MSG_GET, &source.identity) == TWRC_SUCCESS)
      sources.push_back(source);
    if (module) FreeLibrary(module);
  }
  return sources;
}

}  // namespace lumaro::twain
