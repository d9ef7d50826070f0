// The model's pointer tables, built once over the trained tables.
#include "printing/plugins/upscaler/trained_model.h"

namespace upscaler {
namespace {

ClassPointers BuildPointers() {
  ClassPointers p{};
  for (int k = 0; k < kClassCount; ++k) {
    p.centroid[k] = kCentroids[k];
    p.record[k] = kClassRecords[k];
    for (int j = 0; j < kWindowCount; ++j) p.filterRow[k][j] = kFilters[k][j];
  }
  return p;
}

}  // namespace

const ClassPointers& ModelPointers() {
  static const ClassPointers pointers = BuildPointers();  // initialised once, thread-safe
  return pointers;
}

}  // namespace upscaler
