// The root's hook table (internal to platform): one record per hook set by
// any process of the root, in a shared object below the root changed under a
// named mutex. A record whose process has ended counts as removed.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace lumaro::user {

struct HookRecord {
  HHOOK handle;
  int type = 0;
  pid_t pid = 0;                    // the process that set it
  std::uint64_t process_start = 0;  // and its start time
  std::string module;               // the Windows file name of the procedure's module
  std::uint64_t offset = 0;         // the procedure's offset from the module's base
  std::int64_t order = 0;           // later hooks have higher numbers
};

struct HookTableVersion {
  std::uint64_t mapping = 0;  // which root's table, counted per switch of roots (0: none mapped)
  std::uint64_t changes = 0;  // every change of the table
  bool operator==(const HookTableVersion&) const = default;
};

class HookTable {
 public:
  // Adds a hook of the calling process; null when the table is full or
  // cannot be had.
  static HHOOK Add(int type, const std::string& module, std::uint64_t offset);
  // False when no such hook is set.
  static bool Remove(HHOOK hook);
  // The hooks set now, later ones first; records of ended processes are
  // dropped on the way.
  static std::vector<HookRecord> List();
  // Where the table stands, read without the mutex: what a process read
  // holds while this stays the same.
  static HookTableVersion Version();
  // Drops the records of the process `pid` that started at `start`, which
  // has ended.
  static void DropProcess(pid_t pid, std::uint64_t start);
};

}  // namespace lumaro::user
