/*
 * Binds three entry points of a halftoning library on construction and forwards calls through
 * them. Without all three, Open gives null, Row an error code and Close does nothing. A dither
 * from Open has to be closed while its Halftoner lives, since the destructor frees the library
 * whose code closes it.
 */
#include "printing/printcore/halftoner.h"

#include "printing/common/cs_library.h"

namespace printcore_internal {

Halftoner::Halftoner() {
  if (CSLoadLibrary(u"tonemill.dll", &module_) != 0) {
    module_ = nullptr;
    return;
  }
  CSProc open = nullptr, row = nullptr, close = nullptr;
  if (CSGetProcAddress(module_, "HTOpenDither", &open) != 0 || CSGetProcAddress(module_, "HTDitherRow", &row) != 0 ||
      CSGetProcAddress(module_, "HTCloseDither", &close) != 0) {
    // The members are set only once all three are found, so ready() stays false here; module_ is
    // kept for the destructor to free.
    return;  // not the library this interface names: treated as missing
  }
  open_ = reinterpret_cast<HTOpenDitherProc>(open);
  row_ = reinterpret_cast<HTDitherRowProc>(row);
  close_ = reinterpret_cast<HTCloseDitherProc>(close);
}

Halftoner::~Halftoner() {
  if (module_ != nullptr) CSFreeLibrary(module_);
}

HTDither* Halftoner::Open(std::uint16_t plane, std::uint16_t xResolution, std::uint16_t yResolution) const {
  if (!ready()) return nullptr;
  HTDitherSetup setup{sizeof(HTDitherSetup), plane, xResolution, yResolution};
  HTDither* dither = nullptr;
  return open_(&setup, &dither) == HT_OK ? dither : nullptr;
}

std::int32_t Halftoner::Row(HTDither* dither, const std::uint8_t* samples, std::uint32_t count, std::int32_t x,
                            std::uint32_t y, std::uint8_t* dots, std::uint32_t dotBytes) const {
  return ready() ? row_(dither, samples, count, x, y, dots, dotBytes) : HT_BAD_ARGUMENT;
}

void Halftoner::Close(HTDither* dither) const {
  if (ready() && dither != nullptr) close_(dither);
}

}  // namespace printcore_internal
