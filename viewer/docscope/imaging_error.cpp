// The imaging error reporter and its table of message classes.
#include "viewer/docscope/imaging_error.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/kernel/resources.h"

namespace docscope {

namespace {

// The class of each absolute code 0 to 150.
constexpr std::array<unsigned char, 151> MakeClassTable() {
  // Zero-filled first, so codes not named below, such as 0, 66 to 69 and 91 to 99, stay in class
  // 0.
  std::array<unsigned char, 151> t{};
  // Both ends are included: set(82, 90, 8) fills nine entries.
  auto set = [&t](int from, int to, unsigned char c) {
    for (int i = from; i <= to; ++i) t[static_cast<size_t>(i)] = c;
  };
  for (int c : {1, 3, 81, 107, 108, 124, 125}) t[c] = 1;
  for (int c : {4, 7}) t[c] = 2;
  for (int c : {6, 10}) t[c] = 3;
  t[8] = 4;
  for (int c : {9, 11, 12, 15, 23, 27, 70, 71, 72, 101, 121, 122, 123, 129, 140, 141, 142, 144}) t[c] = 5;
  set(109, 113, 5);
  set(115, 119, 5);
  t[130] = 6;
  for (int c : {29, 100}) t[c] = 7;
  // The range starts again at 82 because 81 is already in class 1. Later assignments overwrite
  // earlier ones, so widening a range can silently move a code to another class.
  t[79] = t[80] = 8;
  set(82, 90, 8);
  for (int c : {2, 13, 21, 22, 28, 105, 106, 120, 143, 145, 146}) t[c] = 9;
  set(16, 19, 9);
  set(24, 26, 9);
  set(30, 65, 9);
  set(73, 78, 9);
  set(126, 128, 9);
  for (int c : {14, 103, 104}) t[c] = 10;
  t[20] = 11;
  for (int c : {5, 102, 114}) t[c] = 12;
  return t;
}

// Built at compile time, so an index past 150 in the lists above stops the build.
constexpr std::array<unsigned char, 151> kClassTable = MakeClassTable();

// Strings and help links of classes 1 to 12; index 0 is "other".
constexpr ImagingMessage kMessages[13] = {
    {7584, 7004},  {7572, 10100}, {7573, 10102}, {7575, 10104}, {7576, 10106}, {7577, 10108}, {7578, 10102},
    {7579, 7004},  {7580, 7004},  {7583, 7004},  {7581, 7004},  {7582, 7004},  {7574, 10102}};

std::string LoadText(HINSTANCE resources, UINT id) {
  // A string that cannot be loaded comes back empty, and a longer one is cut to 1023 characters
  // and the terminator.
  char buffer[1024] = "";
  LoadString(resources, id, buffer, sizeof buffer);
  return buffer;
}

}  // namespace

int ImagingClassOf(int absolute_code) {
  if (absolute_code < 0 || absolute_code > 150) return 0;
  return kClassTable[static_cast<size_t>(absolute_code)];
}

// The class is 0 to 12 for any input, so the index stays inside the table. Code 20, for example,
// is class 11 and gives string 7582 with link 7004; code 200 gives class 0.
ImagingMessage ImagingMessageOf(int absolute_code) { return kMessages[ImagingClassOf(absolute_code)]; }

int ReportImagingError(const ImagingReporter& reporter, int code, long location, BOOL* out_flag) {
  // Tested before the sign is dropped: 1 returns silently, while -1 shows the class 1 message and
  // returns 1 too.
  if (code == 1) return 1;
  int absolute = std::abs(code);
  // Both silent returns leave *out_flag as it was. Code 0 also returns 0, but only after showing
  // the "other" message.
  if (absolute > 150) return 0;
  ImagingMessage m = ImagingMessageOf(absolute);
  ShowImagingMessage(reporter, absolute, 0, m.string_id, m.help_link, location);
  if (out_flag != nullptr) *out_flag = FALSE;
  return absolute;
}

int ShowImagingMessage(const ImagingReporter& reporter, int absolute_code, int style_high_byte, UINT string_id,
                       UINT help_link, long location) {
  // The message is at most 1024 bytes, the reference line after it.
  std::string text = LoadText(reporter.resources, string_id);
  if (text.size() > 1023) text.resize(1023);
  std::string format = LoadText(reporter.resources, kIdsReference);
  char reference[128] = "";
  // The format string comes from the resources and must take two long values, the code and then
  // the location.
  std::snprintf(reference, sizeof reference, format.c_str(), static_cast<long>(absolute_code), location);
  text += reference;
  std::string caption =
      LoadText(reporter.resources, string_id == kIdsMessageUserCancel ? kIdsUserCancelCaption : kIdsErrorCaption);
  DWORD style = kImagingMessageStyle | (static_cast<DWORD>(style_high_byte) << 28);
  // For code 7 the link is 10102 (0x2776), so the word becomes 0x810F2776; without a link the low
  // half holds the code and the link bit stays clear.
  style |= help_link != 0 ? (kImagingHelpLinkBit | (help_link & 0xFFFF)) : (static_cast<DWORD>(absolute_code) & 0xFFFF);
  // With no box function nothing is shown, yet the result is still 1.
  if (reporter.show != nullptr)
    reporter.show(reporter.main_window, style, 0, 0, HMODULE(), text.c_str(), caption.c_str(), 0, kImagingMessageSource,
                  kImagingMessageLine);
  return 1;
}

}  // namespace docscope
