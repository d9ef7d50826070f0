// What the band renderer fixes of the outside image-server library: where its
// name is stored, its export names, and the all-or-nothing binding of the
// entries the replay uses.
#pragma once

#include <cstdint>
#include <string>

namespace bandmill {

inline constexpr const char* kImageServerKey = "SOFTWARE\\Corvatek\\ImageServer";  // under HKEY_LOCAL_MACHINE
inline constexpr const char* kImageServerNameValue = "ISSDllName";

inline constexpr const char* kIssOpenImage = "_ISS_OpenImage@12";
inline constexpr const char* kIssGetSubImage = "_ISS_GetSubImage@28";
inline constexpr const char* kIssCloseImage = "_ISS_CloseImage@4";
inline constexpr const char* kIssGetProxySize = "_ISS_GetProxySize@8";
inline constexpr const char* kIssGetSourceInfo = "_ISS_GetSourceInfo@8";
inline constexpr const char* kIssGetDestInfo = "_ISS_GetDestInfo@8";
inline constexpr const char* kIssGetBitmapInfo = "_ISS_GetBitmapInfo@16";
inline constexpr const char* kIssGetPalette = "_ISS_GetPalette@16";
inline constexpr const char* kIssPrintJobCompleteW = "_ISS_PrintJobCompleteW@8";

// Picture handles are the library's own values.
using IssOpenImageProc = std::int32_t (*)(const std::uint8_t* proxy, std::uint32_t zero, std::uintptr_t* image);
using IssGetSubImageProc = std::int32_t (*)(std::uintptr_t image, std::int32_t x, std::int32_t y, std::int32_t width,
                                            std::int32_t height, const std::uint8_t* bitmapInfoHeader,
                                            std::uint8_t* destination, std::uint32_t expected,
                                            std::uint32_t* delivered, std::uint32_t flags);
using IssCloseImageProc = std::int32_t (*)(std::uintptr_t image);

// The binding record of a render context; library 0 until bound.
struct ImageServerBinding {
  std::uint32_t library = 0;
  IssOpenImageProc openImage = nullptr;
  IssGetSubImageProc getSubImage = nullptr;
  IssCloseImageProc closeImage = nullptr;
};

using LibraryLookupProc = void* (*)(std::uint32_t library, const char* exportName);

// The library's file name from the machine-wide setting; false when none is
// named, in which case image-server proxies are not drawn.
bool ImageServerLibraryName(std::string* name);

// Binds the replay's three entries of a loaded library: all of them, or none
// (the binding is then left empty and false returned; the caller frees the
// library).
bool BindImageServer(std::uint32_t library, LibraryLookupProc lookup, ImageServerBinding* binding);

// Loads the named library and binds it: 0, -6 when no library is named or
// it cannot be loaded, -1 when it lacks an entry (it is freed again). The
// host's library callback loads by renderer id only, so the library, which
// is known by its file name, goes through the system's loader.
std::int16_t LoadImageServer(ImageServerBinding* binding);
// Frees a bound library and empties the binding.
void UnbindImageServer(ImageServerBinding* binding);

}  // namespace bandmill
