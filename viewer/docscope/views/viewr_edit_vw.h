// CViewrEditVw: the edit pane of the splitter frames. This one is a
// stand-in until the adjust dialogs come: an empty view that records the
// commands it is given and the updates of its buttons.
#pragma once

#include <vector>

#include "platform/framework/afxwin.h"

class CViewrEditVw : public CView {
  DECLARE_DYNCREATE(CViewrEditVw)
 public:
  void OnDraw(CDC*) override {}
  void OnResize() { m_commands.push_back(36171); }
  void OnAdjustColor() { m_commands.push_back(36335); }
  void OnRotate() { m_commands.push_back(36337); }
  void OnAdjustBrightness() { m_commands.push_back(36340); }
  void OnAdjustSharpness() { m_commands.push_back(36341); }
  void UpdateButtons() { ++m_nButtonUpdates; }

  std::vector<unsigned> m_commands;
  int m_nButtonUpdates = 0;
};
