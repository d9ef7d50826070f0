// The options dialog: which personal data the uninstall removes.
#pragma once

#include "platform/base/wintypes.h"

namespace cleanaway {

class CUninstOptionsDialog {
 public:
  // Runs the dialog modally; IDOK when the user chose "Next".
  INT_PTR DoModal();

  // Each true removes; all are set when the dialog opens.
  bool remove_docs = true;
  bool remove_faxes = true;
  bool remove_cover_pages = true;
  bool remove_phone_book = true;
};

}  // namespace cleanaway
