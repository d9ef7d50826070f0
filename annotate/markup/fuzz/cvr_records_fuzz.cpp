// Fuzz target: the CVR record reader must refuse or bound every input; an
// accepted file's blocks are read in full, as terminated strings too, and it
// encodes again within the format, no longer than what was read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "annotate/markup/cvr_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> exact(data, data + size);
  markup::templatelist list;
  if (markup::DecodeCvrRecords(exact, list) != markup::kCvrRead) {
    if (!list.records.empty()) std::abort();  // a failure returns nothing
    return 0;
  }
  volatile size_t sum = 0;
  for (const markup::CvrRecord& r : list.records) {
    for (int i = 0; i < 3; ++i) sum = sum + std::strlen(r.BlockText(i)) + r.BlockLength(i);
  }
  std::vector<uint8_t> again;
  if (markup::EncodeCvrRecords(list, again) != markup::kCvrWritten) std::abort();
  // Slots and the reserved fields are written afresh, trailing bytes dropped.
  if (again.size() > exact.size() || std::memcmp(again.data(), exact.data(), 20) != 0) std::abort();
  return 0;
}
