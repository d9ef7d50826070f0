// The trained model of resolution synthesis: 96 classes of neighbourhood
// shape, each with its centroid in feature space, its class record (four
// output offsets, then the 25 neighbourhood means of a 5 x 5 window, row by
// row) and its 5 x 5 x 4 linear filter. The values are made by
// tools/train_model.cpp and written to trained_model_tables.cpp.
#pragma once

namespace upscaler {

inline constexpr int kClassCount = 96;
inline constexpr int kFeatureCount = 8;
inline constexpr int kWindowCount = 25;   // 5 x 5 neighbourhood positions
inline constexpr int kOutputCount = 4;    // top left, top right, bottom left, bottom right
inline constexpr int kClassRecordCount = kOutputCount + kWindowCount;

extern const float kCentroids[kClassCount][kFeatureCount];
extern const float kClassRecords[kClassCount][kClassRecordCount];
extern const float kFilters[kClassCount][kWindowCount][kOutputCount];

// Per-class pointers over the tables, built once for the process (the
// spooler may double images of two jobs on two threads at once).
struct ClassPointers {
  const float* centroid[kClassCount];
  const float* record[kClassCount];
  const float* filterRow[kClassCount][kWindowCount];
};
const ClassPointers& ModelPointers();

// The class whose centroid is nearest to the normalised features: the
// distance over the first three features decides whether the other five are
// added, and a class nearer than 2.0 ends the search.
int NearestClass(const ClassPointers& model, const float features[kFeatureCount]);

}  // namespace upscaler
