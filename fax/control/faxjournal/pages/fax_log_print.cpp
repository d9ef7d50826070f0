// The printed log of a list page.
#include "fax/control/faxjournal/pages/fax_log_page.h"

void CFaxLogPage::OnPrintLog() { MessageBeep(0); }

LRESULT CFaxLogPage::OnPrintStatusNotice(WPARAM, LPARAM) { return 0; }
