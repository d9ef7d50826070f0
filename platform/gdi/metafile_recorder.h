// The recording side of metafiles (internal to platform): what a recording
// DC holds, and the recorded forms of the drawing-layer calls. The calls of
// gdi.h hand a recording DC (DcState::recorder set) to these: state calls
// record and then change the DC's state as usual; drawing calls only record.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/metafile_records.h"
#include "platform/gdi/objects.h"

namespace lumaro::gdi {

class MetafileRecorder {
 public:
  // `caps`: the reference's GetDeviceCaps answers by index.
  MetafileRecorder(std::string host_path, RECT frame, std::map<int, int> caps, std::u16string description);
  ~MetafileRecorder();
  MetafileRecorder(const MetafileRecorder&) = delete;
  MetafileRecorder& operator=(const MetafileRecorder&) = delete;

  int Caps(int index) const;
  const std::string& Path() const { return path_; }

  // A record of `type` with `fields` after its type and size (padded to 4).
  void Add(uint32_t type, const std::vector<uint8_t>& fields);
  // Widens the picture's bounds (device pixels, right and bottom excluded).
  void Bound(const RECT& r);
  // The table index of an object, creating it in the metafile first when
  // this recording has not seen it; stock objects answer their stock index.
  // 0 when the object cannot be recorded (a pattern brush, a bitmap).
  uint32_t IndexOf(HGDIOBJ handle, const GdiObject& object);
  // An object being deleted: its slot is deleted in the metafile and freed.
  void Forget(const GdiObject* object);
  // The whole file: header, records, EOF.
  std::vector<uint8_t> Finish() const;

 private:
  uint32_t Create(const GdiObject& object);

  std::string path_;
  RECT frame_;
  std::map<int, int> caps_;
  std::u16string description_;
  std::vector<uint8_t> records_;
  uint32_t count_ = 0;
  RECT bounds_{0, 0, 0, 0};
  bool bounded_ = false;
  std::map<const GdiObject*, uint32_t> indexes_;
  std::vector<bool> slots_{true};  // slot 0 is the metafile's own
};

// Every live recording learns of a deleted object.
void ForgetInRecordings(const GdiObject* object);

// State calls: false when the call cannot be recorded (and so fails).
bool RecordSelect(DcState& dc, HGDIOBJ handle, const GdiObject& object);
void RecordValue(DcState& dc, uint32_t type, uint32_t value);
void RecordPoint(DcState& dc, uint32_t type, int x, int y);
void RecordBox(DcState& dc, uint32_t type, int left, int top, int right, int bottom);
void RecordBare(DcState& dc, uint32_t type);
bool RecordSelectPalette(DcState& dc, HGDIOBJ palette);

// Drawing calls, answered as the call answers.
BOOL RecordLineTo(DcState& dc, int x, int y);
BOOL RecordRectangle(DcState& dc, int left, int top, int right, int bottom);
int RecordFillRect(DcState& dc, const RECT& rect, HBRUSH brush);
BOOL RecordBlit(DcState& dc, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                int sheight, DWORD rop, bool stretch);
int RecordStretchDIBits(DcState& dc, int x, int y, int width, int height, int sx, int sy, int swidth, int sheight,
                        const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// `ansi` holds the caller's bytes for ExtTextOutA (empty for the wide call).
BOOL RecordText(DcState& dc, int x, int y, UINT options, const RECT* rect, std::u16string_view text,
                std::string_view ansi, const INT* dx);

}  // namespace lumaro::gdi
