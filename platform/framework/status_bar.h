// CStatusBar over the status bar control: panes named by IDs (ID_SEPARATOR
// for the stretching prompt pane), their widths and styles, their texts
// (an indicator's from its string), and at idle the indicators' update
// handlers (a disabled pane shows no text). CProgressCtrl over the progress bar.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/control_bar.h"

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_STRETCH = 0x0800;
inline constexpr UINT SBPS_DISABLED = 0x04000000;

class FRAMEWORK_API CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // FALSE for more than 256 panes.
  BOOL SetIndicators(const UINT* ids, int count);
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  BOOL SetPaneText(int index, LPCSTR text, BOOL update = TRUE);
  CString GetPaneText(int index) const;
  void GetItemRect(int index, LPRECT rect) const;
  int CommandToIndex(UINT id) const;
  int GetCount() const { return static_cast<int>(panes_.size()); }
  CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disable_if_no_handler) override;

 protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  struct Pane {
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    std::string text;
  };
  // The parts' edges and texts, from the panes.
  void ApplyPanes();
  void ShowText(std::size_t index);
  std::vector<Pane> panes_;
  friend class CStatusCmdUI;
};

class FRAMEWORK_API CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short low, short high);
  void SetRange32(int low, int high);
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta);
  int SetStep(int step);
  int StepIt();
};
