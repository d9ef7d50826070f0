// Paper sizes, media and paper sources as the capability file describes them.
#pragma once

#include <cstdint>

#include "printing/printcore/printcore_api.h"

// The paper at a resolution (pixels); 24 bytes of i16 where it is stored.
struct PAPERFORMAT {
  std::int16_t width, length;
  std::int16_t leftOffset, rightOffset, topOffset, bottomOffset;
  std::int16_t leftMargin, rightMargin, topMargin, bottomMargin;
  std::int16_t portraitAngle, landscapeAngle;
};
inline constexpr std::uint32_t kPaperFormatRecordSize = 24;
PRINTCORE_API void WritePaperFormat(const PAPERFORMAT& format, std::uint8_t* record);
PRINTCORE_API void ReadPaperFormat(const std::uint8_t* record, PAPERFORMAT* format);

// Custom paper limits at a resolution.
struct PAPERRANGE {
  std::uint16_t minWidth, maxWidth, minLength, maxLength;
};

inline constexpr std::uint16_t kCustomPaperSize = 274;

// Two flag words: `flags` is what the encapsulator reads (bit 0 continuous
// paper, bit 1 banner margins at 90 degrees, bit 2 booklet allowed, bit 3
// centre the printable area); `uiFlags` is what the driver's user interface
// reads (0x0001 banner and one-sided, 0x0002 custom, 0x0004 booklet, 0x0008
// one-sided only, 0x0010 pages per sheet, 0x0020 poster, 0x0040 VIEWGROW
// source, 0x4000 hidden).
inline constexpr std::uint16_t kPaperContinuous = 0x01;     // no per-page eject; job-end entry 16
inline constexpr std::uint16_t kPaperBannerMargins = 0x02;  // banner top margin commands at 90 degrees
inline constexpr std::uint16_t kPaperBooklet = 0x04;        // booklet pages allowed
inline constexpr std::uint16_t kPaperCentred = 0x08;        // the printable area is centred
struct PRINTCORE_API PaperSizeDescriptor {
  std::uint16_t flags;
  std::uint16_t paperId;
  std::uint16_t nameId;
  std::uint16_t uiFlags;
  std::int16_t width, length;              // 1/300 inch
  std::int16_t offsets[4];                 // left, right, top, bottom; 1/300 inch
  std::int16_t margins[4];                 // left, right, top, bottom; 1/300 inch
  std::int16_t portraitAngle, landscapeAngle;
  std::uint16_t escapeLength;
  std::uint8_t escape[40];

  // The paper at the resolutions: scaled, centred when the size asks for it,
  // the custom size taken from customWidth and customLength (1/300 inch), made
  // a booklet page (half the sheet, turned) when asked and allowed, and turned
  // to the orientation (2 landscape) by the landscape angle. 0, or -1 for a
  // zero resolution.
  std::int32_t getPaperFormat(PAPERFORMAT* format, std::uint16_t xResolution, std::uint16_t yResolution,
                              std::int16_t orientation, std::int16_t customWidth, std::int16_t customLength,
                              std::int32_t booklet) const;
};

// Encapsulator flags: bit 0 the media entry is 19 + the print mode's media
// index, bit 1 pause between pages. UI flags: 0x01, 0x02, 0x04 print quality 0,
// 1, 2 allowed, 0x08 two-sided, 0x10 banner, 0x20 mirrored.
inline constexpr std::uint16_t kMediaIndexedEntry = 0x01;       // media entry 19 + the mode's media index
inline constexpr std::uint16_t kMediaPauseBetweenPages = 0x02;  // the user lets each page dry
struct MediaDescriptor {
  std::uint16_t kind;  // the media id
  std::uint16_t flags;
  std::uint8_t uiFlags;
  std::uint16_t defaultQuality;
  std::uint16_t nameId;
  std::uint16_t resolutions[3][2];  // x, y for print quality 0, 1, 2
  std::uint16_t escapeLength;
  std::uint8_t escape[84];
};

struct PaperSourceDescriptor {
  std::uint16_t id;
  std::uint16_t nameId;
  std::uint16_t escapeLength;
  std::uint8_t escape[32];
};

// A list of descriptors; operator[] gives the one with the id, or end().
template <typename Descriptor>
class DescriptorList {
 public:
  DescriptorList() = default;
  ~DescriptorList() { delete[] items_; }
  DescriptorList(const DescriptorList&) = delete;
  DescriptorList& operator=(const DescriptorList&) = delete;

  std::uint16_t Count() const { return count_; }
  const Descriptor* begin() const { return items_; }
  const Descriptor* end() const { return items_ + count_; }
  const Descriptor* At(std::uint16_t index) const { return index < count_ ? items_ + index : end(); }
  // Takes over an array of `count` descriptors.
  void Adopt(Descriptor* items, std::uint16_t count) {
    delete[] items_;
    items_ = items;
    count_ = count;
  }

 protected:
  template <typename Key>
  const Descriptor* FindBy(Key key) const {
    for (const Descriptor* d = begin(); d != end(); ++d)
      if (key(*d)) return d;
    return end();
  }

 private:
  Descriptor* items_ = nullptr;
  std::uint16_t count_ = 0;
};

class SupportedPaperSizes : public DescriptorList<PaperSizeDescriptor> {
 public:
  const PaperSizeDescriptor* operator[](std::uint16_t paperId) const {
    return FindBy([paperId](const PaperSizeDescriptor& d) { return d.paperId == paperId; });
  }
  bool isSupported(std::uint16_t paperId) const { return (*this)[paperId] != end(); }
};

class SupportedMedia : public DescriptorList<MediaDescriptor> {
 public:
  const MediaDescriptor* operator[](std::uint16_t mediaId) const {
    return FindBy([mediaId](const MediaDescriptor& d) { return d.kind == mediaId; });
  }
};

class SupportedPaperSrc : public DescriptorList<PaperSourceDescriptor> {
 public:
  const PaperSourceDescriptor* operator[](std::uint16_t sourceId) const {
    return FindBy([sourceId](const PaperSourceDescriptor& d) { return d.id == sourceId; });
  }
};
