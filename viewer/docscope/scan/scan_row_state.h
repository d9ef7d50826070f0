// The rows of a scan arriving in the viewer: the state the row callback
// keeps between rows, the callback the scanning library calls, and the
// checks a row record passes before it reaches the page's bitmap.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"
#include "platform/imagekit/imagekit.h"
#include "platform/windows.h"
#include "scan/scanport/scanport.h"

class CViewrView;
class CPalette;

namespace docscope {

// The scanning library's stop codes: Cancel, and Stop (the page ends where it is).
inline constexpr LONG kScanCancelCode = -1911;
inline constexpr LONG kScanStopCode = -1935;
// Where the imaging error reporter names a failed row or page.
inline constexpr long kLocationScanRow = 405100;
inline constexpr long kLocationScanPage = 405200;
// The callback takes a page to be 8.64 inches wide.
inline constexpr int kPageWidthHundredths = 864;

// The document's state of the rows received (native, never stored).
struct ScanRowState {
  ScanRowState() = default;
  ~ScanRowState();
  ScanRowState(const ScanRowState&) = delete;
  ScanRowState& operator=(const ScanRowState&) = delete;
  std::int32_t m_nRows = 0;             // rows received of the current page
  KitBitmap* m_pBitmap = nullptr;       // the current page's record
  CViewrView* m_pView = nullptr;
  CPalette* m_pPalette = nullptr;       // owned: the palette the rows are painted with
  std::int32_t m_nReserved1 = 0;
  std::int32_t m_nReserved2 = 0;
  std::int32_t m_nGrowth = 0;           // rows the bitmap grows by when full
  std::int32_t m_nStarted = 0;          // cleared at each start
};

// The 40-byte scan settings record another process sends, field by field.
ScanParameters ReadScanSettings(const BYTE* data);

// Rows per inch of a row `width` pixels wide: at least 1, so a narrow row
// never makes a bitmap of no rows or a growth of none.
int RowsPerInch(DWORD width);

// kKitSuccess when the row can go into the page: data, a width, a depth of
// 1, 8 or 24, and at least the bytes its width needs; for a later row
// (`first` the page's bitmap) the page's depth. Else kKitBadArgument.
int CheckScanRow(const UpDnRowDesc& row, const KitBitmap* first);

// The bytes of a row that go into the bitmap: the row cut to the bitmap's.
int RowBytesToCopy(const UpDnRowDesc& row, const KitBitmap& bitmap);

}  // namespace docscope

// The row callback handed to the scanning library: 1 to go on, else the
// code that stops the scan. `data` is the document's ScanRowState.
extern "C" LONG RowCallBackProc(HWND session, void* row, DWORD_PTR data);
