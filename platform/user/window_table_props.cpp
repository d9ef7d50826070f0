// The pool of window properties in the window table's shared object.
#include "platform/user/window_table_props.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace lumaro::user {

std::uint32_t PropArea::Used() const { return std::min(*used_, kPropCount); }

PropRecord* PropArea::Find(std::uint32_t hwnd, const std::string& name) const {
  for (std::uint32_t i = 0, end = Used(); i < end; ++i) {
    PropRecord& r = records_[i];
    if (r.hwnd == hwnd && strncasecmp(r.name, name.c_str(), kPropNameMax + 1) == 0) return &r;
  }
  return nullptr;
}

bool PropArea::Set(std::uint32_t hwnd, const std::string& name, std::uint32_t value,
                   const std::function<bool(std::uint32_t)>& live) {
  if (hwnd == 0 || name.empty() || name.size() > kPropNameMax) return false;
  if (PropRecord* r = Find(hwnd, name)) {
    r->value = value;
    return true;
  }
  PropRecord* free = nullptr;
  for (std::uint32_t i = 0, end = Used(); i < end && !free; ++i)
    if (records_[i].hwnd == 0) free = &records_[i];
  if (!free && Used() < kPropCount) free = &records_[(*used_ = Used() + 1) - 1];
  // Full: a window whose owner was killed never dropped its records.
  for (std::uint32_t i = 0; i < kPropCount && !free; ++i)
    if (!live(records_[i].hwnd)) free = &records_[i];
  if (!free) return false;
  std::memset(free, 0, sizeof *free);
  free->hwnd = hwnd;
  free->value = value;
  std::memcpy(free->name, name.data(), name.size());
  return true;
}

std::optional<std::uint32_t> PropArea::Get(std::uint32_t hwnd, const std::string& name) const {
  if (const PropRecord* r = Find(hwnd, name)) return r->value;
  return std::nullopt;
}

std::optional<std::uint32_t> PropArea::Remove(std::uint32_t hwnd, const std::string& name) {
  PropRecord* r = Find(hwnd, name);
  if (!r) return std::nullopt;
  std::uint32_t value = r->value;
  r->hwnd = 0;
  return value;
}

std::vector<std::pair<std::string, std::uint32_t>> PropArea::List(std::uint32_t hwnd) const {
  std::vector<std::pair<std::string, std::uint32_t>> out;
  for (std::uint32_t i = 0, end = Used(); i < end; ++i) {
    const PropRecord& r = records_[i];
    if (r.hwnd == hwnd) out.emplace_back(std::string(r.name, strnlen(r.name, kPropNameMax + 1)), r.value);
  }
  return out;
}

void PropArea::Forget(std::uint32_t hwnd) {
  for (std::uint32_t i = 0, end = Used(); i < end; ++i)
    if (records_[i].hwnd == hwnd) records_[i].hwnd = 0;
}

}  // namespace lumaro::user
