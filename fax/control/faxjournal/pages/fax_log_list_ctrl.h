// The list of one fax log view: each row an entry known by its 32-bit
// entry ID, its cells read from the log as they are drawn, sorted by a
// column through the log.
#pragma once

#include "fax/control/faxflow/logs/fclog.h"
#include "uikit/widgetlib/better_list_ctrl.h"

namespace faxjournal {

// What a sort's comparison needs, handed to it through the list view's
// pointer-wide sort parameter (never stored anywhere else, so two lists may
// sort at once).
struct FaxLogSortContext {
  FCLogClient* client;
  WORD view;
  int kind;
  bool ascending;
};

// The comparison of two rows' entry IDs. An entry that cannot be read goes
// after every readable one, in either order.
int CALLBACK CompareFaxLogItems(LPARAM first, LPARAM second, LPARAM context);

// An entry by its ID; a stale read position (-3) is reset and asked once more.
LONG ReadLogEntry(FCLogClient* client, WORD view, DWORD entry_id, FCLogEntry& entry);

}  // namespace faxjournal

class CFaxLogListCtrl : public CBetterListCtrl {
 public:
  void SetLogClient(FCLogClient* client, WORD view) {
    m_pClient = client;
    m_wView = view;
  }
  // The sub-item number (the column kind) of a column; 0 for none.
  int ColumnKind(int column) const;
  // The text of a cell: empty without a client or for an entry that cannot be read.
  CString CellText(DWORD entry_id, int kind);
  int SortList(int column, int order) override;

  FCLogClient* m_pClient = nullptr;
  WORD m_wView = 0;

 protected:
  void GetDisplayString(DWORD data, int column, CString& text) override;
};
