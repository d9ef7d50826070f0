// The job directory deletion of log_images.h.
#include "fax/control/faxflow/logs/log_images.h"

#include "fax/control/faxflow/logs/log_paths.h"
#include "platform/windows.h"

namespace faxflow {
namespace {

void DeleteTree(const std::string& dir) {
  WIN32_FIND_DATA data;
  HANDLE search = FindFirstFile((dir + "\\*").c_str(), &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::string name = data.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = dir + "\\" + name;
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        DeleteTree(path);
      else
        DeleteFile(path.c_str());
    } while (FindNextFile(search, &data));
    FindClose(search);
  }
  RemoveDirectory(dir.c_str());
}

}  // namespace

void DeleteJobDirectory(const std::string& image_name) {
  std::string stem = ImageJobStem(image_name);
  std::string images = FaxImageDirectory();
  if (!PlainImageName(image_name) || !PlainImageName(stem) || images.empty()) return;
  DeleteTree(images + stem);
}

}  // namespace faxflow
