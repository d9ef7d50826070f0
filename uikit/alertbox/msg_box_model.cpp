/*
 * Decodes a message box's type and style bits into button kinds, results and resource IDs, with no
 * window and no state kept between calls. ButtonKindsOf comes first: DefaultSlot and
 * LastVisibleSlot read its four-slot array, and ResultOfButton takes a kind from it together with
 * its slot. Values outside the known ranges fall back to a default or to 0.
 */
#include "uikit/alertbox/msg_box_model.h"

namespace alertbox {

VORNEMSGBOXPARAMS EffectiveParams(const VORNEMSGBOXPARAMS* params) {
  // The size tag is tested before the copy, so a record with another tag is read no further than
  // that field. The copy is shallow: the strings stay the caller's.
  if (params && params->cbSize == kVorneMsgBoxParamsSize) return *params;
  VORNEMSGBOXPARAMS defaults{};
  defaults.cbSize = kVorneMsgBoxParamsSize;
  return defaults;
}

ButtonKinds ButtonKindsOf(DWORD type, int help_type) {
  ButtonKinds kinds{kButtonNone, kButtonNone, kButtonNone, kButtonNone};
  auto set = [&kinds](std::initializer_list<int> list) {
    int slot = 0;
    for (int kind : list) kinds[static_cast<std::size_t>(slot++)] = kind;
  };
  switch (type & kMsgTypeButtonSetMask) {
    case 1: set({kButtonOK, kButtonCancel}); break;
    case 2: set({kButtonAbort, kButtonRetry, kButtonIgnore}); break;
    case 3: set({kButtonYes, kButtonNo, kButtonCancel}); break;
    case 4: set({kButtonYes, kButtonNo}); break;
    case 5: set({kButtonRetry, kButtonCancel}); break;
    case 11: break;
    case 12: set({kButtonLabelled, kButtonLabelled, kButtonLabelled}); break;
    case 13: set({kButtonLabelled, kButtonLabelled}); break;
    case 14: set({kButtonLabelled}); break;
    default: set({kButtonOK}); break;  // 0, 6 to 10 and 15
  }
  // The sets above use at most three slots, so a help button finds room. Yes and No (set 4) with
  // help type 2 become {4, 5, 11, 1}.
  if (help_type >= 1 && help_type <= 4) {
    for (int& kind : kinds) {
      if (kind == kButtonNone) {
        kind = kButtonHelpFirst + help_type - 1;
        break;
      }
    }
  }
  return kinds;
}

int DefaultSlot(DWORD type, const ButtonKinds& kinds) {
  int slot = static_cast<int>((type & kMsgTypeDefaultMask) >> kMsgTypeDefaultShift);
  // Slot 3 cannot be the default. With OK and Cancel a value of 2 falls back to 0, unless a help
  // button has filled slot 2.
  if (slot > 2 || kinds[static_cast<std::size_t>(slot)] == kButtonNone) slot = 0;
  return slot;
}

int ResultOfButton(int kind, int slot) {
  switch (kind) {
    case kButtonOK: return IDOK;
    case kButtonCancel: return IDCANCEL;
    case kButtonYes: return IDYES;
    case kButtonNo: return IDNO;
    case kButtonAbort: return IDABORT;
    case kButtonRetry: return IDRETRY;
    case kButtonIgnore: return IDIGNORE;
    // The labels are the caller's own, so the slot is what tells these buttons apart.
    case kButtonLabelled: return kMsgResultFirstLabel + slot;
    default: return IsHelpKind(kind) ? kMsgResultHelp : 0;
  }
}

bool EndsTheDialog(int kind) { return (kind >= kButtonOK && kind <= kButtonIgnore) || kind == kButtonLabelled; }
bool IsHelpKind(int kind) { return kind >= kButtonHelpFirst && kind <= kButtonHelpLast; }

int LastVisibleSlot(const ButtonKinds& kinds) {
  for (int slot = kButtonSlots - 1; slot >= 0; --slot)
    if (kinds[static_cast<std::size_t>(slot)] != kButtonNone) return slot;
  return -1;
}

int SeverityOf(DWORD style) { return static_cast<int>((style & kMsgStyleSeverityMask) >> kMsgStyleSeverityShift); }

UINT SeverityWordID(int severity) {
  // The severity field has three bits, so 5 to 7 can arrive; they get no word.
  return severity >= 1 && severity <= 4 ? kSeverityWordBase + static_cast<UINT>(severity) : 0;
}

BitmapPair HeadlineBitmapOf(int severity) {
  switch (severity) {
    case 1: return {1221, 1222};
    case 2: return {1228, 1229};
    case 3:
    case 4: return {1226, 1227};
    default: return {};
  }
}

UINT BuiltInPictureOf(DWORD selection, DWORD style) {
  if (selection == 0) {
    switch ((style & kMsgStyleCategoryMask) >> kMsgStyleCategoryShift) {
      case 2: selection = 8; break;
      case 4: selection = 2; break;
      case 5: selection = 7; break;
      case 6: selection = 6; break;
      case 7: selection = 5; break;
      case 15: selection = 9; break;
      default: selection = 3; break;
    }
  }
  static const UINT kPictures[] = {1220, 1230, 1218, 1219, 1231, 1232, 1223, 1224, 1225};
  // Category 2 becomes selection 8 and so kPictures[7], 1224. A selection above 9 gets 1218, the
  // same picture as selection 3.
  return selection >= 1 && selection <= 9 ? kPictures[selection - 1] : 1218;
}

}  // namespace alertbox
