#include "viewer/docscope/document/save_target.h"

#include "platform/windows.h"

namespace docscope {

SaveTarget::SaveTarget(std::string target) : target_(std::move(target)) {
  const std::size_t slash = target_.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string(".") : target_.substr(0, slash);
  char name[MAX_PATH] = {};
  // The temporary file keeps the target's extension: the kit picks DCX over
  // PCX by the name it writes.
  // The name made here stays reserved (and empty) while the save runs.
  if (GetTempFileNameA(folder.c_str(), "vsv", 0, name) == 0) return;
  reserved_ = name;
  const std::size_t dot = target_.find_last_of('.');
  temp_ = name;
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) temp_ += target_.substr(dot);
}

SaveTarget::~SaveTarget() {
  if (!committed_ && !temp_.empty()) DeleteFile(temp_.c_str());
  if (!reserved_.empty() && reserved_ != temp_) DeleteFile(reserved_.c_str());
}

bool SaveTarget::Commit() {
  if (temp_.empty() || IsReadOnlyFile(target_.c_str())) return false;
  committed_ = MoveFileEx(temp_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
  return committed_;
}

bool IsReadOnlyFile(const char* path) {
  const DWORD attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace docscope
