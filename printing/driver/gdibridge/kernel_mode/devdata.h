// The kernel-mode half's device record, DEVDATA: one per device context the
// engine enables, from DrvEnablePDEV to DrvDisablePDEV. It never leaves the
// process, so it holds native pointers; the engine gets its address as the
// device handle. TEXTINFO describes the device surface, TRANSPORTDATA the
// buffer that gathers one call's packets.
#pragma once

#include <cstdint>

#include "platform/ddi/winddi.h"
#include "printing/driver/devmode/nt_devmode.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"

namespace gdibridge {

inline constexpr DWORD kPdevSignature = 0x544E726C;  // signature and endSignature

// DEVDATA::flags.
inline constexpr DWORD PDEV_IN_DOC = 0x1;     // a document is open
inline constexpr DWORD PDEV_FAILED = 0x2;     // the job failed: drawing is dropped until the next document
inline constexpr DWORD PDEV_PAGE_OPEN = 0x4;  // a page is open
inline constexpr DWORD PDEV_RESET = 0x8;      // this record replaced another in the middle of a document

// DEVDATA::bandState.
inline constexpr DWORD kBandIdle = 0;
inline constexpr DWORD kBandFirstPlay = 1;
inline constexpr DWORD kBandSecondPlay = 2;

// Status codes of the kernel-mode half.
inline constexpr int kStatusOk = 0;
inline constexpr int kStatusHandBack = 1;  // a path entry gives the call back to the engine
inline constexpr int kStatusShortWrite = -2;
inline constexpr int kStatusNoMemory = -3;
inline constexpr int kStatusMissingObject = -16;  // or a palette that is incomplete

struct TEXTINFO {
  ULONG width;   // pixels
  ULONG height;
  ULONG xRes;    // dots per inch
  ULONG yRes;
  ULONG bitsPerPixel;  // always 1
  ULONG cbTotal;       // bytes of the bits
  ULONG cbStride;      // bytes per row
  BYTE* pBits;
  ULONG reserved;      // always 0; the text packet's reserved word
  ULONG textOutCount;  // DrvTextOut calls since the surface was enabled
};

struct TRANSPORTDATA {
  BYTE* pBase;  // 4096 bytes, zero-filled when allocated
  BYTE* pWrite;  // pBase + cbUsed
  ULONG cbSize;
  ULONG cbUsed;
};
inline constexpr ULONG kTransportBytes = 4096;

struct DEVDATA {
  DWORD signature;
  NTDEVMODE devmode;
  HMODULE hModule;
  HANDLE spoolerPrinter;
  HDEV hdev;
  DWORD flags;
  DWORD bandState;
  DWORD nextBrushId;  // number of the next realised brush
  HPALETTE palette;   // PAL_RGB, no entries
  HSURF hsurf;
  TRANSPORTDATA transport;
  TEXTINFO textInfo;
  DWORD textBitmapMode;  // 1 while engine-rendered text is sent as a bitmap
  COLORREF textForeColor;  // the two palette entries of that bitmap
  COLORREF textBackColor;
  DeviceContext* jobContext;  // the user-mode job opened by DrvStartDoc, or null
  BYTE errorPacket[12];
  DWORD endSignature;
};

// The driver module's handle, kept when it is attached to a process.
extern HINSTANCE hInst;

BOOL ValidPDEV(const DEVDATA* pdev);
// The device record of a surface the engine hands in (its dhpdev), or null.
inline DEVDATA* DeviceOf(SURFOBJ* surface) { return surface ? static_cast<DEVDATA*>(surface->dhpdev) : nullptr; }

}  // namespace gdibridge
