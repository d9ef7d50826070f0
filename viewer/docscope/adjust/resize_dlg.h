// CResizeDlg: Resize, the edit pane's dialog that gives the page a new size
// in pixels, inches, centimetres or percent of the size it opened with, and
// a new resolution and resampling through Advanced. The width and height
// edits come in two sets at one place: the pixel edits, or the unit edits
// in inches or centimetres; the pixel spins step whichever set shows.
#pragma once

#include <cstdint>

#include "platform/framework/afxwin.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/common_controls.h"
#include "uikit/widgetlib/valid_edit.h"
#include "viewer/docscope/adjust/adjust_dlg.h"

class CResizeDlg : public CAdjustDlg {
 public:
  explicit CResizeDlg(CWnd* owner);
  ~CResizeDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

  CSpinButtonCtrl m_spinHeight;
  CSpinButtonCtrl m_spinWidth;
  CSpinButtonCtrl m_spinHeightPercent;
  CNumberEdit m_editHeightPercent;
  CSpinButtonCtrl m_spinWidthPercent;
  CNumberEdit m_editWidthPercent;
  CComboBox m_comboUnits;
  CDoubleEdit m_editHeightUnits;
  CDoubleEdit m_editWidthUnits;
  CButton m_btnHelp;
  CNumberEdit m_editHeight;
  CNumberEdit m_editWidth;
  CButton m_btnOK;

  std::uint32_t m_nWidth = 0;
  std::uint32_t m_nHeight = 0;
  std::uint32_t m_nXResolution = 1;
  std::uint32_t m_nYResolution = 1;
  std::int32_t m_bRetainAspect = 1;
  std::int32_t m_bUpdating = 1;
  std::int32_t m_bResample = 1;
  double m_dHeightUnits = 0.0;
  double m_dWidthUnits = 0.0;
  std::uint32_t m_nWidthPercent = 100;
  std::uint32_t m_nHeightPercent = 0;
  std::uint32_t m_nMinPixels = 1;
  std::uint32_t m_nMaxPixels = 16384;
  double m_dMinCm = 0.001, m_dMaxCm = 41615.0, m_dMinInches = 1.0, m_dMaxInches = 16384.0;
  std::uint32_t m_nStartWidth = 0;
  std::uint32_t m_nStartHeight = 0;
  std::uint32_t m_nBitsPerPixel = 0;
  std::int32_t m_nUnits = 2;  // 0 centimetres, 1 inches, 2 pixels
  CString m_strPixels, m_strInches, m_strCm;
  std::int32_t m_nEditWidth = 0, m_nEditHeight = 0;
  std::int32_t m_bUSUnits = 1;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  // One side's members and controls, so the width's and height's handlers are one.
  struct Side {
    std::uint32_t* pixels;
    double* units;
    std::uint32_t* percent;
    std::uint32_t* start;
    std::uint32_t* dpi;
    UINT pixel_id, units_id, percent_id;
    CSpinButtonCtrl* spin;
    CSpinButtonCtrl* percent_spin;
  };
  Side Width();
  Side Height();
  Side Other(const Side& s) { return s.pixel_id == Width().pixel_id ? Height() : Width(); }

  double UnitMin() const { return m_nUnits == 0 ? m_dMinCm : m_dMinInches; }
  double UnitMax() const { return m_nUnits == 0 ? m_dMaxCm : m_dMaxInches; }
  void SetText(UINT id, const char* text);
  CString TextOf(UINT id) const;

  void ShowSide(const Side& s, bool aspect);
  void UpdatePercents(bool width, bool height);
  void UpdateEstimate();
  void OnUnitsChange();
  void OnPixelUpdate(const Side& s);
  void OnPixelChange(const Side& s);
  void OnUnitsUpdate(const Side& s);
  void OnUnitsChanged(const Side& s);
  void OnPercentUpdate(const Side& s);
  void OnPercentKillFocus(const Side& s);
  void OnSpinDelta(const Side& s, int delta);
  void OnRetainAspect();
  void OnAdvanced();
};
