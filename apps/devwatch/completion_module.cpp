#include "apps/devwatch/completion_module.h"

#include <algorithm>
#include <cctype>

namespace devwatch {
namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

bool IsRooted(const std::string& name) {
  return (name.size() >= 2 && name[1] == ':') || (!name.empty() && (name[0] == '\\' || name[0] == '/'));
}

}  // namespace

std::string ResolveCompletionModule(const std::string& name, const std::string& program_directory) {
  if (name.empty()) return {};
  std::string directory = lumaro::FullWindowsPath(program_directory);
  if (directory.empty()) return {};
  std::string full = lumaro::FullWindowsPath(IsRooted(name) ? name : directory + "\\" + name);
  // "." and ".." are resolved: what remains must lie below the directory.
  std::string prefix = directory.back() == '\\' ? directory : directory + "\\";
  if (full.size() <= prefix.size() || !StartsWithNoCase(full, prefix)) return {};
  return full;
}

bool CallCompletionEntry(ScanJob& job, int pages, LONG status, const std::string& program_directory) {
  std::string path = ResolveCompletionModule(job.Module(), program_directory);
  if (path.empty()) return false;
  HMODULE module = LoadLibrary(path.c_str());
  if (!module) return false;
  auto entry = reinterpret_cast<ScanDoneEntry>(GetProcAddress(module, job.Entry().c_str()));
  if (entry) {
    std::string file = job.File();
    entry(job.extra.empty() ? nullptr : job.extra.data(), static_cast<WORD>(job.extra.size()), pages, file.c_str(),
          status);
  }
  FreeLibrary(module);
  return entry != nullptr;
}

}  // namespace devwatch
