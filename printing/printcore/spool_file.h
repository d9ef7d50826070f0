// Spool files: a job's front-end file written while it is recorded, and the
// back-end object that reads it again by name.
//
// Layout (little-endian): a 32-byte header, "QXSP", u16 version 1, u16 kind,
// u32 three job values, u32 flag, u32 page count (set when the front end is
// destroyed), u32 reserved; then the data; then, written when the front end is
// destroyed, the locating table: per page record "PGLB", u32 page number (from
// 1), u32 position of the record's first byte, u32 length of the record.
#pragma once

#include <cstdint>

#include "printing/printcore/printcore_api.h"

class CSPerPrinter;
class SpoolFil;

inline constexpr std::int32_t kSFOpenForWriting = -509;
inline constexpr std::int32_t kSFNotForWriting = -510;
inline constexpr std::int32_t kSFClosed = -511;
inline constexpr std::int32_t kSFNoFile = -512;
inline constexpr std::int32_t kSFCreateFailed = -513;
inline constexpr std::int32_t kSFNoMemory = -514;
inline constexpr std::int32_t kSFShortWrite = -515;
inline constexpr std::int32_t kSFOpenFailed = -516;
inline constexpr std::int32_t kSFCloseFailed = -517;
inline constexpr std::int32_t kSFDeleteFailed = -518;
inline constexpr std::int32_t kSFBadPosition = -519;
inline constexpr std::int32_t kSFNotASpoolFile = -520;
inline constexpr std::int32_t kSFShortRead = -521;

inline constexpr std::uint32_t kSpoolHeaderSize = 32;
inline constexpr std::uint32_t kSpoolLocatingBlockSize = 16;

extern "C" {
// Creates the job's front-end file below the Windows temporary directory.
PRINTCORE_API std::int32_t SFCreateFrontEndSpoolFile(SpoolFil** place, std::uint16_t kind, CSPerPrinter* perPrinter,
                                                     std::uint32_t jobValue1, std::uint32_t jobValue2,
                                                     std::uint32_t jobValue3, std::uint32_t flag);
// Opens an existing spool file for reading.
PRINTCORE_API std::int32_t SFCreateBackEndSpoolFile(SpoolFil** place, const char16_t* fileName);
// Closes the file and frees the object. A front-end file stays on disk, so
// that its job can reopen it by name; a back-end file is deleted.
PRINTCORE_API std::int32_t SFDestroySpoolFileObject(SpoolFil* spoolFile);
PRINTCORE_API std::int32_t SFNextWritePosition(SpoolFil* spoolFile);
PRINTCORE_API std::int32_t SFStartPage(SpoolFil* spoolFile, std::uint32_t count, const void* bytes);
PRINTCORE_API std::int32_t SFWriteData(SpoolFil* spoolFile, std::uint32_t count, const void* bytes);
PRINTCORE_API std::int32_t SFReadBytes(SpoolFil* spoolFile, std::int32_t position, std::uint32_t count, void* buffer);
// The platform's file handle (OpenFile) of a back-end file, for readers that
// seek and read it themselves; 0 for a front end or when it cannot be opened.
// The spool file object owns it.
PRINTCORE_API std::uint32_t SFGetFileHandle(SpoolFil* spoolFile);
// The file's Windows name, terminated and cut to the capacity; its length.
PRINTCORE_API std::int32_t SFGetFileName(SpoolFil* spoolFile, char16_t* buffer, std::uint32_t capacity);
}
