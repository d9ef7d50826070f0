// Uniform data transfer over the root's clipboard: the format record, the
// storage medium, IDataObject and IDropTarget in their standard slot order,
// OleSetClipboard and its kin, and the registration of drop targets.
//
// OleSetClipboard puts a data object on the clipboard through a hidden window
// of the calling thread ("CLIPBRDWNDCLASS"): it opens the clipboard with that
// window, empties it, and promises each clipboard format (CF_TEXT, CF_DIB)
// for which the object's QueryGetData answers S_OK for global memory in the
// content aspect. When a process asks for one, the window gets
// WM_RENDERFORMAT and hands the object's GetData answer to the clipboard.
// The clipboard holds one reference to the object, let go when anyone
// empties the clipboard. The window's thread must run its message loop for
// other processes to get the data.
#pragma once

#include "platform/base/export.h"
#include "platform/base/handles.h"
#include "platform/base/wintypes.h"
#include "platform/ole/com_interfaces.h"
#include "platform/ole/guid.h"

using CLIPFORMAT = WORD;

inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr DWORD DVASPECT_THUMBNAIL = 2;
inline constexpr DWORD DVASPECT_ICON = 4;
inline constexpr DWORD DVASPECT_DOCPRINT = 8;

inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_FILE = 2;
inline constexpr DWORD TYMED_ISTREAM = 4;
inline constexpr DWORD TYMED_ISTORAGE = 8;

struct DVTARGETDEVICE;  // never given here: the data is for no device in particular

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;  // -1: all of the data
  DWORD tymed;  // the media taken, TYMED_ bits
};
using LPFORMATETC = FORMATETC*;

// The data as GetData hands it: in global memory for TYMED_HGLOBAL, which
// the receiver frees (through ReleaseStgMedium) unless pUnkForRelease is set,
// in which case releasing that object frees it.
struct STGMEDIUM {
  DWORD tymed;
  HGLOBAL hGlobal;
  IUnknown* pUnkForRelease;
};
using LPSTGMEDIUM = STGMEDIUM*;

struct POINTL {
  LONG x;
  LONG y;
};

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr DWORD DROPEFFECT_LINK = 4;

struct IEnumFORMATETC;  // not offered: the clipboard asks QueryGetData instead
struct IAdviseSink;
struct IEnumSTATDATA;

struct IDataObject : IUnknown {
  virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT QueryGetData(FORMATETC* format) = 0;
  virtual HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) = 0;
  virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
  virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
  virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) = 0;
  virtual HRESULT DUnadvise(DWORD connection) = 0;
  virtual HRESULT EnumDAdvise(IEnumSTATDATA** advises) = 0;

 protected:
  ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

struct IDropTarget : IUnknown {
  virtual HRESULT DragEnter(IDataObject* data, DWORD key_state, POINTL point, DWORD* effect) = 0;
  virtual HRESULT DragOver(DWORD key_state, POINTL point, DWORD* effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* data, DWORD key_state, POINTL point, DWORD* effect) = 0;

 protected:
  ~IDropTarget() = default;
};
using LPDROPTARGET = IDropTarget*;

inline constexpr IID IID_IDataObject = {0x0000010E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDropTarget = {0x00000122, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
inline constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006Bu);
inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
inline constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
inline constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);
inline constexpr HRESULT CLIPBRD_E_CANT_OPEN = static_cast<HRESULT>(0x800401D0u);
inline constexpr HRESULT CLIPBRD_E_CANT_EMPTY = static_cast<HRESULT>(0x800401D1u);

// Needs OleInitialize on the calling thread (CO_E_NOTINITIALIZED otherwise).
// `data` may be null: the clipboard is then only emptied.
PLATFORM_API HRESULT OleSetClipboard(IDataObject* data);
// Renders every format the clipboard's object of this process promised into
// the clipboard, then lets go of the object; the data stays on the clipboard.
PLATFORM_API HRESULT OleFlushClipboard();
// S_OK while `data` is the object on the clipboard, S_FALSE otherwise.
PLATFORM_API HRESULT OleIsCurrentClipboard(IDataObject* data);
// Frees the medium's data, or releases its pUnkForRelease; the record is cleared.
PLATFORM_API void ReleaseStgMedium(STGMEDIUM* medium);

// Records `target` as the drop target of a window of this process (holding a
// reference until revoked) and marks the window with the property
// "OleEndPointID", which any process of the root can read. Nothing carries a
// drag between processes here: the target is never called by the platform.
PLATFORM_API HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);
PLATFORM_API HRESULT RevokeDragDrop(HWND hwnd);
