// DialCodeComboBox: the speed-dial number chooser. It lists "none" and every
// slot of a range, marks the slots in use ("12 in use", refreshed each time
// the list drops down), and checks a typed number: only wholly decimal text
// inside the range is a slot (pasted "12a" or "1e3" is not 12 or 1000), so
// an overflowing or mixed text is refused as out of range.
// Item data: (in-use << 16) | slot, slot -1 for "none" (item 0).
#pragma once

#include <cstdint>
#include <string>

#include "uikit/widgetlib/color_controls.h"

namespace dialcard {

inline constexpr DWORD kStyleSlotRange = 0xB10127E4;

class DialCodeComboBox : public CColorComboBox {
 public:
  DialCodeComboBox(DWORD device, COLORREF text_colour, COLORREF background_colour, BOOL enabled);
  ~DialCodeComboBox() override;

  // Owner-drawn with variable height; no sorting, no texts kept.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
  int CompareItem(COMPAREITEMSTRUCT*) override { return 0; }
  void DeleteItem(DELETEITEMSTRUCT*) override {}
  virtual BOOL IsInUse(std::int16_t slot);
  virtual void SetInUse(std::int16_t slot, BOOL in_use);
  virtual void SetRange(std::int16_t first, std::int16_t last);
  // The slot, -1 for none, -2 for a typed number refused.
  virtual int SelectedSlot();
  virtual DWORD ItemData(int index);
  virtual std::int16_t First() const { return first_; }
  virtual std::int16_t Last() const { return last_; }
  virtual int AddSlot(std::int16_t slot, BOOL in_use);
  virtual void RefreshInUse();
  virtual void NotifyParent(WORD code);
  // -1 none, -2 refused (with the range message), else the slot.
  virtual int ValidateText(BOOL refocus);

  // Selects a slot's item (none for -1) and shows its number in the field.
  void SelectSlot(std::int16_t slot);
  // The text an item shows: "none", "%02d" in the field, "%02d in use".
  std::string ItemText(int index, bool edit_part);
  // Disallowing remembers whether the box was enabled and disables it;
  // allowing restores that. Enabling while disallowed is only remembered.
  void Allow(BOOL allowed);
  void Enable(BOOL enabled);

  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void ShowSelectedNumber();

  DWORD device_;
  std::int16_t first_ = 0, last_ = -1;
  int item_height_ = 13;
  int char_width_ = 6;
  bool validating_ = false;
  bool allowed_ = true;
  bool enabled_;
  bool typed_ = false;         // the field's text was typed or pasted since the last choice
  bool setting_text_ = false;  // the field's text is ours
  int busy_ = 0;               // a message to the box is under way: field changes are the box's
};

}  // namespace dialcard
