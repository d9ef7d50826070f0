// Window properties as the window table keeps them (internal to platform): a
// pool of records beside the windows' slots in the table's shared object,
// each naming its window by handle (slot and generation), so a record of a
// window that has gone never answers for a later window in its slot. The
// caller holds the table's mutex around every call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumaro::user {

inline constexpr std::size_t kPropNameMax = 127;
inline constexpr std::uint32_t kPropCount = 2048;

struct PropRecord {
  std::uint32_t hwnd;   // the window's handle value; 0 for a free record
  std::uint32_t value;  // the property's handle value
  char name[kPropNameMax + 1];
};

class PropArea {
 public:
  // `used` is the pool's mark in the table's header: no record from there
  // on has held a property, so a window's end looks at the used part only.
  PropArea(PropRecord* records, std::uint32_t* used) : records_(records), used_(used) {}

  // Sets or replaces a property. When the pool is full, the records of
  // windows for which `live` answers false are taken back first; false when
  // no record is free even then.
  bool Set(std::uint32_t hwnd, const std::string& name, std::uint32_t value,
           const std::function<bool(std::uint32_t hwnd)>& live);
  std::optional<std::uint32_t> Get(std::uint32_t hwnd, const std::string& name) const;
  // Removes the property and answers its value.
  std::optional<std::uint32_t> Remove(std::uint32_t hwnd, const std::string& name);
  // A window's properties, in the pool's order.
  std::vector<std::pair<std::string, std::uint32_t>> List(std::uint32_t hwnd) const;
  // Drops every property of a window that has gone.
  void Forget(std::uint32_t hwnd);

 private:
  std::uint32_t Used() const;
  PropRecord* Find(std::uint32_t hwnd, const std::string& name) const;

  PropRecord* records_;
  std::uint32_t* used_;
};

}  // namespace lumaro::user
