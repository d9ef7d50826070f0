// The product section through basekit's store.
#include "printing/toolbox/carepanel/product_settings.h"

#include <vector>

#include "printing/common/per_cis.h"

namespace carepanel {

// Opens the product section anew in each call through a local PerProduct, and checks both the
// constructor's error and IsValid before touching a value. The writers report a failure as false,
// the string reader leaves its output untouched on failure, and the word reader falls back to the
// caller's default.
bool StoreProductString(const char16_t* key, const std::u16string& text) {
  std::int32_t error = 0;
  PerProduct product(&error);
  return error == 0 && product.IsValid() && product.StoreStr(key, text.c_str()) == 0;
}

bool RetrieveProductString(const char16_t* key, std::u16string* text, std::uint32_t capacity) {
  std::int32_t error = 0;
  PerProduct product(&error);
  if (error != 0 || !product.IsValid()) return false;
  // One element more than the capacity, for the terminating zero: a capacity of 12 gives a buffer
  // of 13.
  std::vector<char16_t> buffer(capacity + 1, 0);
  if (product.RetrieveStr(key, buffer.data(), capacity + 1) != 0) return false;
  *text = buffer.data();
  return true;
}

bool StoreProductWord(const char16_t* key, std::uint16_t value) {
  std::int32_t error = 0;
  PerProduct product(&error);
  return error == 0 && product.IsValid() && product.StoreWord(key, value) == 0;
}

std::uint16_t RetrieveOrStoreProductWord(const char16_t* key, std::uint16_t defaultValue) {
  std::int32_t error = 0;
  PerProduct product(&error);
  if (error != 0 || !product.IsValid()) return defaultValue;
  return product.RetrieveOrStoreWord(key, defaultValue);
}

}  // namespace carepanel
