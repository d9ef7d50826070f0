// The fax log list: cells from the log, sorting through the sort parameter.
#include "fax/control/faxjournal/pages/fax_log_list_ctrl.h"

#include "fax/control/faxjournal/pages/fax_log_cells.h"

namespace faxjournal {

LONG ReadLogEntry(FCLogClient* client, WORD view, DWORD entry_id, FCLogEntry& entry) {
  LONG id = static_cast<LONG>(entry_id);
  LONG got = FCLogGetSpecificEntry(client, view, &entry, id);
  if (got == kFCLogChanged) {
    FCLogReset(client, view, 0, 0);
    got = FCLogGetSpecificEntry(client, view, &entry, id);
  }
  return got;
}

int CALLBACK CompareFaxLogItems(LPARAM first, LPARAM second, LPARAM context) {
  const auto* sort = reinterpret_cast<const FaxLogSortContext*>(context);
  FCLogEntry a{}, b{};
  bool a_read = FCLogGetSpecificEntry(sort->client, sort->view, &a, static_cast<LONG>(first)) == 0;
  bool b_read = FCLogGetSpecificEntry(sort->client, sort->view, &b, static_cast<LONG>(second)) == 0;
  if (!a_read || !b_read) return a_read ? -1 : (b_read ? 1 : 0);
  int result = CompareEntries(a, b, sort->kind);
  return sort->ascending ? result : -result;
}

}  // namespace faxjournal

using namespace faxjournal;

int CFaxLogListCtrl::ColumnKind(int column) const {
  if (column < 0) return kKindDate;
  LVCOLUMN info{};
  info.mask = LVCF_SUBITEM;
  return GetColumn(column, &info) ? info.iSubItem : kKindDate;
}

CString CFaxLogListCtrl::CellText(DWORD entry_id, int kind) {
  FCLogEntry entry{};
  if (!m_pClient || ReadLogEntry(m_pClient, m_wView, entry_id, entry) != 0) return CString("");
  return CString(faxjournal::CellText(entry, kind).c_str());
}

void CFaxLogListCtrl::GetDisplayString(DWORD data, int column, CString& text) {
  text = CellText(data, ColumnKind(column));
}

int CFaxLogListCtrl::SortList(int column, int order) {
  if (!m_pClient) return 0;
  FaxLogSortContext context{m_pClient, m_wView, ColumnKind(column), order != 0};
  return SortItems(CompareFaxLogItems, reinterpret_cast<DWORD_PTR>(&context));
}
