// A file written in one piece: the writing goes to a temporary file in the
// target's folder, which replaces the target only when the whole file is
// written, so a save that fails (an unwritable format, a full disk, a page
// that cannot be read) leaves the file that was there as it was.
#pragma once

#include <string>

namespace docscope {

class SaveTarget {
 public:
  explicit SaveTarget(std::string target);
  ~SaveTarget();  // deletes the temporary file unless committed
  SaveTarget(const SaveTarget&) = delete;
  SaveTarget& operator=(const SaveTarget&) = delete;

  // The temporary file to write; empty when none could be named (the
  // target's folder does not exist).
  const std::string& temp() const { return temp_; }
  // Moves the temporary file over the target: true when it replaced it.
  bool Commit();

 private:
  std::string target_;
  std::string temp_;
  std::string reserved_;  // the unique name the temporary file is named after
  bool committed_ = false;
};

// True when `path` names an existing file whose attributes say read-only.
bool IsReadOnlyFile(const char* path);

}  // namespace docscope
