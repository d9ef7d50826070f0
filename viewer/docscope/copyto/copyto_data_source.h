// The clipboard data of a Copy To paste: the picture file offered as a
// device-independent bitmap and rendered only when the other program asks
// for it, which then signals the paste event.
#pragma once

#include <string>

#include "platform/framework/afxwin.h"
#include "platform/framework/ole_data_source.h"

namespace docscope {

// The named auto-reset event a rendering signals, which the paster waits on.
inline constexpr const char* kPasteEventName = "QXLPasteEvent";

class CCopyToDataSource : public COleDataSource {
 public:
  // Offers CF_DIB (content aspect, any index, global memory) for later
  // rendering from `picture_path`.
  explicit CCopyToDataSource(std::string picture_path);
  ~CCopyToDataSource() override;

  // CF_DIB: the picture file's bitmap after its 14-byte file header, and the
  // paste event signalled; FALSE, with no signal, for any other format or a
  // file that is no longer a whole bitmap.
  BOOL OnRenderGlobalData(LPFORMATETC format_etc, HGLOBAL* global) override;

 private:
  std::string m_sPicturePath;
  HANDLE m_hPasteEvent = nullptr;  // this source's own handle of the named event
};

}  // namespace docscope
