#include "printing/common/cs_string_list.h"

#include <new>

#include "printing/common/cs_strings.h"

CISStringList::CISStringList() = default;

CISStringList::~CISStringList() { Clear(); }

bool CISStringList::Add(const char16_t* text) {
  if (text == nullptr || count_ == 255) return false;
  if (count_ == capacity_) {
    std::uint8_t grown = capacity_ == 0 ? 8 : (capacity_ > 127 ? 255 : capacity_ * 2);
    auto** items = new (std::nothrow) char16_t*[grown];
    if (items == nullptr) return false;
    for (std::uint8_t i = 0; i < count_; ++i) items[i] = items_[i];
    delete[] items_;
    items_ = items;
    capacity_ = grown;
  }
  auto* copy = new (std::nothrow) char16_t[CSiStrlen(text) + 1];
  if (copy == nullptr) return false;
  items_[count_++] = CSiStrcpy(copy, text);
  return true;
}

const char16_t* CISStringList::Find(std::uint8_t position) const {
  if (position == 0 || position > count_) return nullptr;
  return items_[position - 1];
}

void CISStringList::Clear() {
  for (std::uint8_t i = 0; i < count_; ++i) delete[] items_[i];
  delete[] items_;
  items_ = nullptr;
  count_ = capacity_ = 0;
}
