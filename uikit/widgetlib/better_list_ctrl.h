// An owner-drawn report list of records, each row one record known by a
// 32-bit data value: texts and colours come from derived classes per record
// and column, long texts end in "...", header clicks sort, Shift-clicks
// select from an anchor, the parent hears of selection changes (-200) and
// Delete (-201), and column widths and the sort state are kept in an INI
// section.
#pragma once

#include "platform/framework/afxwin.h"
#include "uikit/widgetlib/widgetlib_export.h"

struct tagCOLUMN_INFO {
  UINT nTitleID;    // string resource, 0 = none
  UINT nWidthMode;  // 1 pixels, 2 percent of the usable width, else 50 pixels
  UINT nWidth;      // low 16 bits, signed
  int nFormat;      // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER
  int nSubItem;
};

inline constexpr UINT kListSelChange = static_cast<UINT>(-200);
inline constexpr UINT kListDeleteKey = static_cast<UINT>(-201);

class WIDGETLIB_API CBetterListCtrl : public CListCtrl {
 public:
  CBetterListCtrl();
  CBetterListCtrl(const CString& ini_file, const CString& ini_section);
  ~CBetterListCtrl() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual SHORT InitializeColumns(SHORT count, const tagCOLUMN_INFO* columns);
  virtual int AddEntry(DWORD data, int image);
  virtual int FindEntry(DWORD data);
  virtual BOOL DeleteEntry(int index);
  virtual DWORD GetEntryData(int index);
  virtual int GetSelItems(int max, int* indices);
  virtual int SetSel(int index, BOOL select);
  virtual void SortView(DWORD data);
  virtual void SetIniInfo(const CString& ini_file, const CString& ini_section);
  virtual void SaveDlgSettings();
  virtual void SaveDlgSettings(const CString& ini_file, const CString& ini_section);
  // Fits a text into `width` pixels less 4, ending it in "..." when cut.
  // FALSE (text unchanged) when no cut fits.
  static BOOL CalcStringEllipsis(HDC dc, LPSTR text, int size, int width);

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  BOOL OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

  int m_nCursorIndex = -1;
  int m_nAnchorIndex = -1;
  int m_nColumnCount = 0;
  SHORT m_nSortOrder = 1;
  SHORT m_nSortColumn = -1;
  CString m_strIniFile;
  CString m_strIniSection;

 protected:
  virtual SHORT GetCursorIndex(SHORT* flags);
  virtual void SendParentNotify(UINT code);
  virtual int SortList(int column, int order);
  virtual void GetDisplayString(DWORD data, int column, CString& text);
  virtual COLORREF GetItemTextColor(DWORD data, BOOL selected);
  virtual COLORREF GetItemBkColor(DWORD data, BOOL selected);

  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()
};
