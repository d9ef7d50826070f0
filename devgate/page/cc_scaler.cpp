// The colour corrector's scaling, in integer arithmetic: linear enlargement
// and exact area averaging across the row and down the page. Each pass of a
// direction that does not scale hands the row on as it is.
#include <algorithm>

#include "devgate/page/cc_corrector.h"

namespace devgate {

bool CcScaler::Setup() {
  if (inPixels < 1 || outPixels < 1 || inRows < 1 || outRows < 1) return false;
  hrow.assign(static_cast<std::size_t>(outPixels) * 3, 0);
  if (flags & kCcEnlargeH) {
    hstep.resize(static_cast<std::size_t>(outPixels));
    hweight.resize(static_cast<std::size_t>(outPixels));
    const std::uint64_t span = outPixels > 1 ? static_cast<std::uint64_t>(outPixels - 1) : 1;
    for (LONG i = 0; i < outPixels; ++i) {
      std::uint64_t e = static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(inPixels - 1);
      hstep[i] = static_cast<DWORD>(e / span);
      hweight[i] = static_cast<BYTE>((e * 256 / span) % 256);
    }
  }
  if (flags & kCcEnlargeV) prev.assign(hrow.size(), 0);
  if (flags & kCcReduceV) acc.assign(hrow.size(), 0);
  return true;
}

namespace {

void EnlargeAcross(const CcScaler& s, const BYTE* in, BYTE* out) {
  const DWORD last = static_cast<DWORD>(s.inPixels - 1);
  for (LONG i = 0; i < s.outPixels; ++i) {
    DWORD f = s.hstep[i];
    const BYTE* a = in + 3 * f;
    const BYTE* b = in + 3 * std::min(f + 1, last);
    for (int k = 0; k < 3; ++k) out[3 * i + k] = static_cast<BYTE>(a[k] + (((b[k] - a[k]) * s.hweight[i]) >> 8));
  }
}

// Each input pixel covers `outPixels` units, each output pixel `inPixels`.
void ReduceAcross(const CcScaler& s, const BYTE* in, BYTE* out) {
  LONG ip = 0, left = s.outPixels;
  for (LONG j = 0; j < s.outPixels; ++j) {
    std::uint64_t sum[3] = {0, 0, 0};
    LONG need = s.inPixels;
    while (need > 0 && ip < s.inPixels) {
      LONG take = std::min(left, need);
      for (int k = 0; k < 3; ++k) sum[k] += static_cast<std::uint64_t>(in[3 * ip + k]) * static_cast<std::uint64_t>(take);
      need -= take;
      left -= take;
      if (left == 0) {
        ++ip;
        left = s.outPixels;
      }
    }
    for (int k = 0; k < 3; ++k) out[3 * j + k] = static_cast<BYTE>(sum[k] / static_cast<std::uint64_t>(s.inPixels));
  }
}

void Blend(const std::vector<BYTE>& a, const std::vector<BYTE>& b, int weight, std::vector<BYTE>& out) {
  out.resize(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = static_cast<BYTE>(a[i] + (((b[i] - a[i]) * weight) >> 8));
}

}  // namespace

void CcScaler::Take(const BYTE* row) {
  if (flags & kCcEnlargeH) EnlargeAcross(*this, row, hrow.data());
  else if (flags & kCcReduceH) ReduceAcross(*this, row, hrow.data());
  else std::copy(row, row + hrow.size(), hrow.begin());
  const LONG k = rowsIn++;

  if (flags & kCcEnlargeV) {
    // Output row j lies at input position j (N - 1) / (M - 1), in 1/256.
    const std::uint64_t n = static_cast<std::uint64_t>(inRows - 1), m = outRows > 1 ? outRows - 1u : 1u;
    if (k == 0) {
      prev = hrow;
      if (inRows > 1) return;
    }
    const bool last = k >= inRows - 1;
    while (nextOut < outRows) {
      std::uint64_t pos = static_cast<std::uint64_t>(nextOut) * n * 256 / m;
      std::uint64_t base = k > 0 ? static_cast<std::uint64_t>(k - 1) * 256 : 0;
      if (pos >= static_cast<std::uint64_t>(k) * 256 && !(last && pos <= static_cast<std::uint64_t>(k) * 256)) break;
      std::vector<BYTE> out;
      Blend(prev, hrow, static_cast<int>(std::min<std::uint64_t>(pos - std::min(pos, base), 256)), out);
      ready.push_back(std::move(out));
      ++nextOut;
    }
    prev = hrow;
    return;
  }

  if (flags & kCcReduceV) {
    // Each input row covers `outRows` units, each output row `inRows`.
    LONG units = outRows;
    while (units > 0) {
      LONG take = std::min(units, inRows - accUnits);
      for (std::size_t i = 0; i < hrow.size(); ++i) acc[i] += static_cast<DWORD>(hrow[i]) * static_cast<DWORD>(take);
      accUnits += take;
      units -= take;
      if (accUnits == inRows) {
        std::vector<BYTE> out(hrow.size());
        for (std::size_t i = 0; i < hrow.size(); ++i) out[i] = static_cast<BYTE>(acc[i] / static_cast<DWORD>(inRows));
        std::fill(acc.begin(), acc.end(), 0);
        accUnits = 0;
        ready.push_back(std::move(out));
      }
    }
    return;
  }
  ready.push_back(hrow);
}

}  // namespace devgate
