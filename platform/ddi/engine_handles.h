// A table of the engine's objects behind 32-bit handles (internal to
// platform): palettes, surfaces and devices each keep one, in a handle range
// of their own, so one kind is never taken for another or for a drawing-layer
// object. Tables live until exit: drivers may free objects from atexit code.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace lumaro::ddi {

template <class T>
class EngineHandles {
 public:
  explicit EngineHandles(uint32_t first) : next_(first) {}

  uint32_t Add(T value) {
    std::lock_guard lock(mutex_);
    uint32_t handle = next_++;
    values_.emplace(handle, std::move(value));
    return handle;
  }
  // Calls fn with the value of a handle, or null, under the table's lock.
  template <class F>
  auto With(uint32_t handle, F&& fn) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(handle);
    return fn(it == values_.end() ? nullptr : &it->second);
  }
  std::optional<T> Remove(uint32_t handle) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(handle);
    if (it == values_.end()) return std::nullopt;
    std::optional<T> value(std::move(it->second));
    values_.erase(it);
    return value;
  }

 private:
  std::mutex mutex_;
  uint32_t next_;
  std::unordered_map<uint32_t, T> values_;
};

}  // namespace lumaro::ddi
