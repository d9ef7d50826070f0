// The viewer's command line: the record the options fill, and the values
// (requester window, reply message, handed-over scan client, preview path)
// that go straight into the application.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"

namespace docscope {

// Start modes.
inline constexpr int kStartScanWindow = 0;
inline constexpr int kStartCoverEditor = 1;
inline constexpr int kStartFaxPreview = 2;
inline constexpr int kStartDefault = 3;
inline constexpr int kStartHandedOverScan = 4;
inline constexpr int kStartEmailScan = 5;

// The preview path buffer holds MAX_PATH bytes: at most 259 characters.
inline constexpr std::size_t kPreviewPathChars = 259;

// What -h, -m, -w and -n give the application directly.
struct ViewerStartValues {
  std::uint32_t requester_window = 0;  // a 32-bit window handle
  std::uint32_t reply_message = 0;
  std::uint32_t scan_client = 0;       // a 32-bit scan client handle
  std::string preview_path;
};

class CViewrCommandLineInfo : public CCommandLineInfo {
 public:
  explicit CViewrCommandLineInfo(ViewerStartValues* values) : values_(values) {}
  void ParseParam(LPCSTR param, BOOL flag, BOOL last) override;

  // In the order the record keeps them.
  std::int32_t m_bFitToPage = 0;
  std::int32_t m_bNoRecentFile = 0;
  std::int32_t m_nStartMode = kStartDefault;
  std::vector<std::string> m_extraFiles;  // -a, in order
  bool m_bHasTitle = false;               // a -t was given (it may be empty)
  std::string m_strTitle;
  std::int32_t m_nFaxJob = 0;
  std::string m_strSaveFormat;            // -f, an extension
  std::int32_t m_nSaveResolution = 0;     // -d, dots per inch
  std::int32_t m_bDeleteOnClose = 0;
  std::int32_t m_bCloseViewers = 0;
  std::int32_t m_bDevicePaper = 0;
  char m_cPending = ' ';                  // the option letter waiting for its value

 private:
  void TakeOption(LPCSTR option);
  void TakeValue(LPCSTR value);
  ViewerStartValues* values_;
};

// The decimal reading of an option's value: its leading digits, 0 when there
// are none or they do not fit 32 bits.
std::uint32_t DecimalValue(const char* text);

// A whole command line's arguments: what follows the program's name.
std::string ArgumentsOfCommandLine(const std::string& command_line);

}  // namespace docscope
