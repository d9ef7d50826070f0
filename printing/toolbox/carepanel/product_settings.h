// Typed access to the printing system's product section ("QXL05"), the
// section opened for each call.
#pragma once

#include <cstdint>
#include <string>

namespace carepanel {

bool StoreProductString(const char16_t* key, const std::u16string& text);
// At most `capacity` characters; false when absent or the store cannot be read.
bool RetrieveProductString(const char16_t* key, std::u16string* text, std::uint32_t capacity);
bool StoreProductWord(const char16_t* key, std::uint16_t value);
// The stored value; the default is stored when the key is absent, and
// returned when the section cannot be opened.
std::uint16_t RetrieveOrStoreProductWord(const char16_t* key, std::uint16_t defaultValue);

}  // namespace carepanel
