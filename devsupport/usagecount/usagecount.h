// usagecount: the device's usage counters, kept in its SRAM counter block
// (one management object, read and written through mgmtio). One copy of
// the block is cached for every process that loads the library; counters
// are added to one at a time and the PC's counters can be cleared; every
// block written is sealed with an additive checksum.
//
// The block is an array of little-endian 32-bit words in one of two
// layouts, told apart by the length the device delivers:
//   400 bytes: PC counters 0-59 at words 34-93, checksum at word 99
//   200 bytes: PC counters 0-39 at words 4-43, checksum at word 49
// The other words are the device's and pass through unchanged.
#pragma once

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef USAGECOUNT_EXPORTS
#define USAGECOUNT_API LUMARO_EXPORT
#else
#define USAGECOUNT_API
#endif

// The longest block, the one buffer size callers need.
inline constexpr int kSramBlockSize = 400;
inline constexpr int kSramShortBlockSize = 200;
// A read that delivered neither layout's length: an update or reset would
// write back a block of mostly zeros over the device's own words, so it
// writes nothing and answers this (mgmtio's "bad size").
inline constexpr LONG kSramBadBlockLength = -22;

extern "C" {

// `handle` is the device's management-object registration, passed to
// mgmtio as it stands. Fills `buffer` (at least 400 bytes) with the block:
// the cached copy's length, else mgmtio's result for a device read (the
// bytes delivered, or its negative status).
USAGECOUNT_API LONG ReadSRAMData(DWORD handle, LPVOID buffer);
// Puts the first `length` bytes (at most 400) into the cache, then writes
// them to the device: the reply length on success, else mgmtio's result.
USAGECOUNT_API LONG WriteSRAMData(DWORD handle, LPCVOID buffer, DWORD length);
// Adds `amount` (low 16 bits, signed) to counter `index` (low 16 bits) and
// writes the block back: the write's result; the read's negative status;
// the read length, with nothing written, for an index past the layout's
// counters; kSramBadBlockLength when the read gave neither layout.
USAGECOUNT_API LONG UpdateSwCounters(DWORD handle, DWORD index, DWORD amount);
// Clears every PC counter and writes the block back; nothing when the read
// failed or gave neither layout.
USAGECOUNT_API void ResetPCCounters(DWORD handle);
// The sum of `length` bytes, each a signed 8-bit value; 0 for a length of 0
// or less.
USAGECOUNT_API LONG CalculateSRAMCheckSum(LPCVOID data, LONG length);

}  // extern "C"
