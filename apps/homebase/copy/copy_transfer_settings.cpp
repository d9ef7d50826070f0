// The copy dialog's indices looked up in the device's tables, each index
// checked against its table first.
#include "apps/homebase/copy/copy_transfer_settings.h"

#include <array>

namespace homebase {
namespace {

// Contrast levels (lighten to darken), quality codes, content codes of the
// "Optimize Copy for :" choice, and media codes, by the dialog's index.
constexpr std::array<WORD, 5> kContrastLevels{0, 25, 50, 75, 100};
constexpr std::array<DWORD, 3> kQualityCodes{2, 1, 0};
constexpr std::array<WORD, 3> kContentCodes{2, 3, 1};
constexpr std::array<DWORD, 5> kMediaCodes{0, 2, 3, 5, 7};
constexpr LONG kMostCopies = 99;

template <class T, std::size_t N>
bool Within(const std::array<T, N>&, LONG index) {
  return index >= 0 && static_cast<std::size_t>(index) < N;
}

}  // namespace

bool ToTransferSettings(const CopySettings& record, CopyTransferSettings* out, const char** why) {
  const char* bad = nullptr;
  if (!Within(kContrastLevels, record.brightness)) bad = "contrast";
  else if (!Within(kQualityCodes, record.quality)) bad = "quality";
  else if (!Within(kContentCodes, record.copyType)) bad = "content";
  else if (!Within(kMediaCodes, record.paperType)) bad = "media";
  else if (record.copies < 1 || record.copies > kMostCopies) bad = "copies";
  if (bad) {
    if (why) *why = bad;
    return false;
  }
  out->copies = static_cast<WORD>(record.copies);
  out->content = kContentCodes[static_cast<std::size_t>(record.copyType)];
  out->contrast = kContrastLevels[static_cast<std::size_t>(record.brightness)];
  out->scale = static_cast<WORD>(record.percent);
  out->collate = record.collate;
  out->quality = kQualityCodes[static_cast<std::size_t>(record.quality)];
  out->media = kMediaCodes[static_cast<std::size_t>(record.paperType)];
  return true;
}

}  // namespace homebase
