// Records to and from packed DIBs in movable global blocks (the clipboard's
// and the scanner's form): a 40-byte header, the colour table, bottom-up rows.
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/imagekit/codecs.h"
#include "platform/imagekit/record.h"
#include "platform/kernel/global_memory.h"

using namespace lumaro::kit;

extern "C" {

int KitFromPackedDib(KitBitmap* bitmap, HGLOBAL dib) {
  return Guarded([&] {
    if (!ValidRecord(bitmap) || dib == nullptr) return kKitBadArgument;
    size_t size = GlobalSize(dib);
    auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
    if (bytes == nullptr) return kKitBadArgument;
    KitBitmap out;
    KitInitBitmap(&out);
    int rc = DibLoad(bytes, size, &out);
    GlobalUnlock(dib);
    if (rc != kKitSuccess) return rc;
    KitFreeBitmap(bitmap);
    *bitmap = out;
    return kKitSuccess;
  });
}

int KitToPackedDib(const KitBitmap* bitmap, HGLOBAL* dib) {
  return Guarded([&] {
    if (!HasPixels(bitmap) || dib == nullptr) return kKitBadArgument;
    // The BMP writer's bytes without their 14-byte file header.
    Bytes file;
    int rc = BmpSave(bitmap, file);
    if (rc != kKitSuccess) return rc;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, file.size() - 14);
    if (block == nullptr) return kKitNoMemory;
    void* p = GlobalLock(block);
    std::memcpy(p, file.data() + 14, file.size() - 14);
    GlobalUnlock(block);
    *dib = block;
    return kKitSuccess;
  });
}

}  // extern "C"
