// The binders of this process, for the trap multiplexer: mgmtio's
// notification names no registration, so each binder reads its own.
#pragma once

#include <cstdint>

class PMLBinder;

namespace printcore_internal {

class BinderList {
 public:
  static void Add(PMLBinder* binder);
  static void Remove(PMLBinder* binder);
  // Hands the notification to every binder, under the list's lock, so that
  // none is deleted meanwhile.
  static void ReadTraps(std::uint16_t notification);
};

}  // namespace printcore_internal
