// The OCR hand-off's engines and what they share (internal): the job read
// from the client record, the output file's name, the directories of
// section Env.
#pragma once

#include <string>

#include "scan/scanport/scan_client_record.h"

namespace scanport {

inline constexpr LONG kOcrDone = 0;
inline constexpr LONG kOcrFailed = kScnNotFound;  // -21, after the "Fail to OCR" box

// What an engine needs of the client record, copied out so that no lock is
// held while the engine waits (the scan window takes the record to store the
// launch reply).
struct OcrJob {
  ScanClientHandle handle;
  HWND parent;
  char image[kImagePathSize];
  char text_format[kOcrFormatSize];
  DWORD first_image;
  DWORD last_image;
  DWORD device_client;
  DWORD device_number;
  HWND hidden_window;
};

LONG RunDefaultOcrEngine(const OcrJob& job);
LONG RunChineseOcrEngine(const OcrJob& job);
LONG RunKoreanOcrEngine(const OcrJob& job);

// The default OCR program's path: the default value of its App Paths key.
bool ReadDefaultOcrProgram(std::string& program);
// The value `name` ("ImageDir", "DocumentDir") of section Env; false when
// missing or empty.
bool ReadEnvDirectory(LPCSTR name, char (&directory)[kImagePathSize]);
// "<directory>\ocr<n>.<extension>" for the first n from 1 to 999 whose file
// does not exist yet; false when none is free or the longest name would
// not fit (never a cut path).
bool PickFreeOcrName(LPCSTR directory, LPCSTR extension, char (&path)[kImagePathSize]);
// "<directory>\<name>" when it fits.
bool JoinPath(LPCSTR directory, LPCSTR name, char (&path)[kImagePathSize]);
// The short form of an existing path.
bool ShortPath(LPCSTR path, char (&short_path)[kImagePathSize]);
// Dispatches messages for `ms` of the root clock.
void PumpMessagesFor(DWORD ms);
// Dispatches messages until `done` answers true or `limit_ms` passed; its last answer.
bool PumpMessagesUntil(bool (*done)(const void* context), const void* context, DWORD limit_ms);

// The text format names the Chinese and Korean engines compare.
inline constexpr char kFormatWord[] = "Word for Windows 6.0,7.0";
inline constexpr char kFormatWordPro[] = "Lotus WordPro (Win95 and 3.x)";
inline constexpr char kFormatWordPerfect[] = "WordPerfect for Windows 7.0";

}  // namespace scanport
