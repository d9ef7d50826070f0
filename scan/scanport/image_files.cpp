/*
 * Composes numbered image paths for two jobs: finding an unused number and deleting an
 * acquisition's files. Both go through one name builder, which refuses a path that does not fit.
 * Picking takes its directory from the caller, while deleting a numbered series looks it up in the
 * registry.
 */
#include "scan/scanport/image_files.h"

#include <cstdio>
#include <cstring>

#include "foundation/modelbase/modelbase.h"

namespace scanport {
namespace {

constexpr WORD kImageDirFlags = 0x3C00;

// Whether the name of `number` fits, and the name in `path` when it does.
bool ImageName(LPCSTR directory, DWORD number, LPCSTR extension, char (&path)[kImagePathSize]) {
  std::size_t length = std::strlen(directory);
  // The length test keeps an empty directory from being read before its start. "C:\" gets no
  // second backslash, while "C:\img" gets one, as in "C:\img\qxlm7.tif".
  const char* separator = length > 0 && directory[length - 1] == '\\' ? "" : "\\";
  int written = std::snprintf(path, sizeof path, "%s%sqxlm%lu.%s", directory, separator,
                              static_cast<unsigned long>(number), extension);
  return written > 0 && static_cast<std::size_t>(written) < sizeof path;
}

}  // namespace

bool ReadImageDirectory(char (&directory)[kImagePathSize]) {
  directory[0] = '\0';
  return GetRegStringEx(kRegModelEnv, 0, "ImageDir", directory, static_cast<SHORT>(sizeof directory),
                        kImageDirFlags) > 0 &&
         directory[0] != '\0';
}

bool PickFreeImageName(LPCSTR directory, LPCSTR extension, char (&path)[kImagePathSize], DWORD* number) {
  // A directory too long for the last name would give a cut path, which
  // names some other file.
  if (!ImageName(directory, kMaxImageNumber, extension, path)) return false;
  for (DWORD n = 1; n <= kMaxImageNumber; ++n) {
    // The result needs no test, since no number here has more digits than the 999 checked above.
    ImageName(directory, n, extension, path);
    // CREATE_NEW refuses an existing file, so a valid handle shows that the name was free and the
    // directory writable.
    HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    CloseHandle(file);
    DeleteFile(path);
    *number = n;
    return true;
  }
  path[0] = '\0';
  return false;
}

void DeleteImageFiles(const ScanClient& client) {
  if (client.lastImageNumber != 0) {
    char directory[kImagePathSize];
    if (!ReadImageDirectory(directory)) return;
    char path[kImagePathSize];
    // First 3 and last 5 delete numbers 3, 4 and 5; a last number below the first deletes nothing.
    for (DWORD n = client.firstImageNumber; n <= client.lastImageNumber; ++n)
      if (ImageName(directory, n, "tif", path)) DeleteFile(path);
    return;
  }
  if (client.imageFileName[0]) DeleteFile(client.imageFileName);
}

}  // namespace scanport
