// A list of UTF-16 strings that owns copies of them.
#pragma once

#include <cstdint>

#include "printing/common/basekit_api.h"

class BASEKIT_API CISStringList {
 public:
  CISStringList();
  virtual ~CISStringList();
  CISStringList(const CISStringList&) = delete;
  CISStringList& operator=(const CISStringList&) = delete;

  // Keeps a copy; false when no memory is left or the list is full (255).
  bool Add(const char16_t* text);
  std::uint8_t Count() const { return count_; }
  // Position counted from 1; null outside the list.
  const char16_t* Find(std::uint8_t position) const;
  void Clear();

 private:
  char16_t** items_ = nullptr;
  std::uint8_t count_ = 0;
  std::uint8_t capacity_ = 0;
};
