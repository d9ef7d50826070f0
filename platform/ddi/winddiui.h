// What the engine asks of a printer driver's configuration module (its user
// interface library): DrvDocumentEvent around device-context creation, resets
// and the start of each document.
#pragma once

#include "platform/gdi/printing.h"

inline constexpr int DOCUMENTEVENT_CREATEDCPRE = 1;
inline constexpr int DOCUMENTEVENT_CREATEDCPOST = 2;
inline constexpr int DOCUMENTEVENT_RESETDCPRE = 3;
inline constexpr int DOCUMENTEVENT_RESETDCPOST = 4;
inline constexpr int DOCUMENTEVENT_STARTDOC = 5;
inline constexpr int DOCUMENTEVENT_SUCCESS = 1;
inline constexpr int DOCUMENTEVENT_FAILURE = -1;

// The input of DOCUMENTEVENT_CREATEDCPRE.
struct DOCEVENT_CREATEDCPRE {
  LPWSTR pszDriver;
  LPWSTR pszDevice;
  DEVMODEW* pdm;  // the caller's, or null
  BOOL bIC;
};

// The events and what they are handed:
//   CREATEDCPRE  in: DOCEVENT_CREATEDCPRE*; out: DEVMODEW** the module may set
//                to a devmode of its own, which the engine uses for the DC.
//   CREATEDCPOST in: that devmode (or null), handed back to be freed.
//   RESETDCPRE   in: DEVMODEW** (the caller's devmode); out: as CREATEDCPRE.
//   RESETDCPOST  in: the devmode handed out at RESETDCPRE (or null).
//   STARTDOC     in: DOCINFOW*; DOCUMENTEVENT_FAILURE fails StartDoc.
using PFN_DrvDocumentEvent = int (*)(HANDLE printer, HDC hdc, int event, ULONG in_size, void* in, ULONG out_size,
                                     void* out);
