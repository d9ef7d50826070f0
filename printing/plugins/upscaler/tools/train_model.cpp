// Makes the trained model of resolution synthesis and writes it as the C++
// source of its three tables:
//   train_resyn_model <output .cpp>
// Pictures made at the doubled resolution are halved; every halved pixel that
// reaches the classification (as the doubling itself decides) becomes a
// sample of its normalised features, its 5 x 5 neighbourhood and the 2 x 2
// block it came from. The features are clustered into 96 classes by k-means,
// with classes 0 and 1 held at their given values, and each class's filter is
// fitted to its samples by least squares. Everything is seeded, so a run
// makes the same tables again.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "printing/plugins/upscaler/pixel_shape.h"
#include "printing/plugins/upscaler/tools/training_images.h"

using namespace upscaler;
using namespace upscaler::training;

namespace {

constexpr int kPictureSize = 384;
constexpr int kPicturesPerKind = 6;
constexpr int kRounds = 30;
constexpr int kFewestSamples = 200;

// Class 0 (flat) and class 1 keep their given centroids and offsets; class 0
// has its given means as well.
constexpr float kClass0Centroid[kFeatureCount] = {0.0065f, 0.0034f, 0.0014f, 0.0035f,
                                                  0.0054f, -0.0011f, 0.0060f, -0.0026f};
constexpr float kClass0Offset = -0.58f;
constexpr float kClass0Mean = 91.0f;
constexpr float kClass1Centroid[kFeatureCount] = {0.0617f, 1.5565f, 2.3349f, -0.1872f,
                                                  1.8913f, 0.0995f, -0.1820f, 0.3136f};
constexpr float kClass1Offsets[kOutputCount] = {-15.54f, 9.15f, -16.31f, -13.59f};

struct PlaneSample {
  std::array<std::uint8_t, kWindowCount> window;
  std::array<std::uint8_t, kOutputCount> target;
};

struct Sample {
  std::array<float, kFeatureCount> features;
  std::vector<PlaneSample> planes;  // the planes that are not flat
};

void Collect(const Picture& high, std::vector<Sample>* samples) {
  const Picture low = Halve(high);
  for (int r = kMargin; r < low.height - kMargin; ++r) {
    PlaneRows p[3];
    for (int k = 0; k < 3; ++k) {
      for (int dy = 0; dy < 5; ++dy) p[k].in[dy] = low.Row(k, r - 2 + dy);
    }
    for (int c = kMargin; c < low.width - kMargin; ++c) {
      bool flat[3];
      for (int k = 0; k < 3; ++k) flat[k] = IsFlat(p[k], c, k);
      if (flat[0] && flat[1] && flat[2]) continue;
      Sample s;
      if (ShapeOf(p, c, s.features.data()) != Shape::kClassify) continue;
      for (int k = 0; k < 3; ++k) {
        if (flat[k]) continue;
        PlaneSample ps;
        for (int dy = 0; dy < 5; ++dy) {
          for (int dx = 0; dx < 5; ++dx) ps.window[dy * 5 + dx] = p[k].in[dy][c - 2 + dx];
        }
        ps.target = {high.Row(k, 2 * r)[2 * c], high.Row(k, 2 * r)[2 * c + 1], high.Row(k, 2 * r + 1)[2 * c],
                     high.Row(k, 2 * r + 1)[2 * c + 1]};
        s.planes.push_back(ps);
      }
      samples->push_back(std::move(s));
    }
  }
}

float Distance(const float* a, const float* b) {
  float d = 0;
  for (int i = 0; i < kFeatureCount; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
  return d;
}

// k-means++ seeds for the free classes, then rounds of assignment by the
// doubling's own search (so the classes are the ones it will find) and
// centroid updates.
void Cluster(const std::vector<Sample>& samples, std::mt19937& random, float centroids[kClassCount][kFeatureCount],
             std::vector<int>* assignment) {
  std::copy(kClass0Centroid, kClass0Centroid + kFeatureCount, centroids[0]);
  std::copy(kClass1Centroid, kClass1Centroid + kFeatureCount, centroids[1]);
  std::vector<float> nearest(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    nearest[i] = std::min(Distance(samples[i].features.data(), centroids[0]),
                          Distance(samples[i].features.data(), centroids[1]));
  }
  for (int k = 2; k < kClassCount; ++k) {
    std::discrete_distribution<std::size_t> pick(nearest.begin(), nearest.end());
    const std::size_t chosen = pick(random);
    std::copy(samples[chosen].features.begin(), samples[chosen].features.end(), centroids[k]);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      nearest[i] = std::min(nearest[i], Distance(samples[i].features.data(), centroids[k]));
    }
  }
  assignment->assign(samples.size(), 0);
  for (int round = 0; round < kRounds; ++round) {
    ClassPointers model{};
    for (int k = 0; k < kClassCount; ++k) model.centroid[k] = centroids[k];
    std::vector<std::array<double, kFeatureCount>> sum(kClassCount);
    std::vector<int> count(kClassCount, 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const int k = NearestClass(model, samples[i].features.data());
      (*assignment)[i] = k;
      ++count[k];
      for (int f = 0; f < kFeatureCount; ++f) sum[k][f] += samples[i].features[f];
    }
    for (int k = 2; k < kClassCount; ++k) {
      if (count[k] == 0) continue;
      for (int f = 0; f < kFeatureCount; ++f) centroids[k][f] = static_cast<float>(sum[k][f] / count[k]);
    }
    std::fprintf(stderr, "round %d\n", round + 1);
  }
}

// The fixed interpolation as a filter of the window, for classes with too
// few samples: output k minus the centre.
void InterpolationFilter(float filter[kWindowCount][kOutputCount]) {
  for (int j = 0; j < kWindowCount; ++j) {
    for (int k = 0; k < kOutputCount; ++k) filter[j][k] = 0;
  }
  constexpr int kCentre = 12, kTop = 7, kBottom = 17, kLeft = 11, kRight = 13;
  constexpr int kDiagonals[4] = {6, 8, 16, 18};
  const int nearY[4] = {kTop, kTop, kBottom, kBottom}, nearX[4] = {kLeft, kRight, kLeft, kRight};
  const int farY[4] = {kBottom, kBottom, kTop, kTop}, farX[4] = {kRight, kLeft, kRight, kLeft};
  for (int k = 0; k < kOutputCount; ++k) {
    filter[kCentre][k] = kCentreWeight - 1;
    filter[nearY[k]][k] = filter[nearX[k]][k] = kNearWeight;
    filter[farY[k]][k] = filter[farX[k]][k] = kFarWeight;
    for (int d : kDiagonals) filter[d][k] = kDiagonalWeight;
  }
}

// Solves (A + ridge) x = b for each of the four right-hand sides by Cholesky.
bool Solve(std::vector<double> a, double b[kWindowCount][kOutputCount], float x[kWindowCount][kOutputCount]) {
  constexpr int n = kWindowCount;
  double trace = 0;
  for (int i = 0; i < n; ++i) trace += a[i * n + i];
  for (int i = 0; i < n; ++i) a[i * n + i] += 1e-4 * trace / n + 1e-6;
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < j; ++k) a[j * n + j] -= a[j * n + k] * a[j * n + k];
    if (a[j * n + j] <= 0) return false;
    a[j * n + j] = std::sqrt(a[j * n + j]);
    for (int i = j + 1; i < n; ++i) {
      for (int k = 0; k < j; ++k) a[i * n + j] -= a[i * n + k] * a[j * n + k];
      a[i * n + j] /= a[j * n + j];
    }
  }
  for (int o = 0; o < kOutputCount; ++o) {
    double y[n];
    for (int i = 0; i < n; ++i) {
      y[i] = b[i][o];
      for (int k = 0; k < i; ++k) y[i] -= a[i * n + k] * y[k];
      y[i] /= a[i * n + i];
    }
    for (int i = n - 1; i >= 0; --i) {
      for (int k = i + 1; k < n; ++k) y[i] -= a[k * n + i] * y[k];
      y[i] /= a[i * n + i];
    }
    for (int i = 0; i < n; ++i) x[i][o] = static_cast<float>(y[i]);
  }
  return true;
}

// Means, offsets and filter of class k from its samples: the filter works on
// the window less its means, so the offsets are the mean of target minus
// centre (class 1 keeps its given offsets).
void Fit(const std::vector<Sample>& samples, const std::vector<int>& assignment, int k,
         float record[kClassRecordCount], float filter[kWindowCount][kOutputCount]) {
  double mean[kWindowCount] = {}, meanY[kOutputCount] = {};
  long n = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (assignment[i] != k) continue;
    for (const PlaneSample& ps : samples[i].planes) {
      for (int j = 0; j < kWindowCount; ++j) mean[j] += ps.window[j];
      for (int o = 0; o < kOutputCount; ++o) meanY[o] += ps.target[o] - ps.window[12];
      ++n;
    }
  }
  if (n < kFewestSamples) {
    InterpolationFilter(filter);
    for (int j = 0; j < kWindowCount; ++j) record[kOutputCount + j] = n ? static_cast<float>(mean[j] / n) : 128.0f;
    for (int o = 0; o < kOutputCount; ++o) {
      double offset = 0;
      for (int j = 0; j < kWindowCount; ++j) offset += filter[j][o] * record[kOutputCount + j];
      record[o] = static_cast<float>(offset);
    }
    std::fprintf(stderr, "class %d: %ld samples, interpolation\n", k, n);
    return;
  }
  for (int j = 0; j < kWindowCount; ++j) mean[j] /= static_cast<double>(n);
  for (int o = 0; o < kOutputCount; ++o) meanY[o] /= static_cast<double>(n);
  std::vector<double> a(kWindowCount * kWindowCount, 0.0);
  double b[kWindowCount][kOutputCount] = {};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (assignment[i] != k) continue;
    for (const PlaneSample& ps : samples[i].planes) {
      double e[kWindowCount];
      for (int j = 0; j < kWindowCount; ++j) e[j] = ps.window[j] - mean[j];
      for (int p = 0; p < kWindowCount; ++p) {
        for (int q = 0; q < kWindowCount; ++q) a[p * kWindowCount + q] += e[p] * e[q];
        for (int o = 0; o < kOutputCount; ++o) b[p][o] += e[p] * (ps.target[o] - ps.window[12] - meanY[o]);
      }
    }
  }
  if (!Solve(a, b, filter)) InterpolationFilter(filter);
  for (int j = 0; j < kWindowCount; ++j) record[kOutputCount + j] = static_cast<float>(mean[j]);
  for (int o = 0; o < kOutputCount; ++o) record[o] = k == 1 ? kClass1Offsets[o] : static_cast<float>(meanY[o]);
  std::fprintf(stderr, "class %d: %ld samples\n", k, n);
}

// A float literal: "%.7g" with a decimal point where it printed none.
void WriteFloat(std::FILE* f, const char* separator, float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
  const bool plain = std::strpbrk(text, ".e") == nullptr;
  std::fprintf(f, "%s%s%sf", separator, text, plain ? ".0" : "");
}

void WriteTable(std::FILE* f, const char* declaration, const float* values, int rows, int columns) {
  std::fprintf(f, "%s = {\n", declaration);
  for (int r = 0; r < rows; ++r) {
    std::fprintf(f, "    {");
    for (int c = 0; c < columns; ++c) WriteFloat(f, c ? ", " : "", values[r * columns + c]);
    std::fprintf(f, "},\n");
  }
  std::fprintf(f, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output .cpp>\n", argv[0]);
    return 64;
  }
  std::mt19937 random(20260601);
  std::vector<Sample> samples;
  using Maker = Picture (*)(std::mt19937&, int);
  const Maker makers[] = {&MakeText, &MakeEdges, &MakeLines, &MakeGradient, &MakeNoise};
  for (Maker make : makers) {
    for (int i = 0; i < kPicturesPerKind; ++i) {
      const Picture picture = make(random, kPictureSize);
      // The doubling sees band pieces upside down: every picture is learnt
      // in all four flips.
      for (int flip = 0; flip < 4; ++flip) Collect(Flip(picture, flip & 1, flip & 2), &samples);
    }
    std::fprintf(stderr, "%zu samples\n", samples.size());
  }
  static float centroids[kClassCount][kFeatureCount];
  static float records[kClassCount][kClassRecordCount];
  static float filters[kClassCount][kWindowCount][kOutputCount];
  std::vector<int> assignment;
  Cluster(samples, random, centroids, &assignment);
  InterpolationFilter(filters[0]);
  for (int o = 0; o < kOutputCount; ++o) records[0][o] = kClass0Offset;
  for (int j = 0; j < kWindowCount; ++j) records[0][kOutputCount + j] = kClass0Mean;
  for (int k = 1; k < kClassCount; ++k) Fit(samples, assignment, k, records[k], filters[k]);

  std::FILE* f = std::fopen(argv[1], "w");
  if (f == nullptr) return 1;
  std::fprintf(f,
               "// The trained model of resolution synthesis, written by tools/train_model.cpp\n"
               "// (train_resyn_model): do not edit by hand.\n"
               "#include \"printing/plugins/upscaler/trained_model.h\"\n\n"
               "namespace upscaler {\n\n"
               "// clang-format off\n");
  WriteTable(f, "const float kCentroids[kClassCount][kFeatureCount]", &centroids[0][0], kClassCount, kFeatureCount);
  WriteTable(f, "const float kClassRecords[kClassCount][kClassRecordCount]", &records[0][0], kClassCount,
             kClassRecordCount);
  std::fprintf(f, "const float kFilters[kClassCount][kWindowCount][kOutputCount] = {\n");
  for (int k = 0; k < kClassCount; ++k) {
    std::fprintf(f, "    {");
    for (int j = 0; j < kWindowCount; ++j) {
      std::fprintf(f, "%s{", j ? ", " : "");
      for (int o = 0; o < kOutputCount; ++o) WriteFloat(f, o ? ", " : "", filters[k][j][o]);
      std::fprintf(f, "}");
    }
    std::fprintf(f, "},\n");
  }
  std::fprintf(f, "};\n// clang-format on\n\n}  // namespace upscaler\n");
  return std::fclose(f) == 0 ? 0 : 1;
}
