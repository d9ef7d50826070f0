// The edit pane's and the adjust dialogs' numbers: the notify message,
// commands, templates, controls, pictures and report contexts.
#pragma once

#include "platform/windows.h"

namespace docscope::adjust {

// WM_USER numbers have meaning only to the window class that receives them, so this one must not
// clash with another private message of the owner.
inline constexpr UINT kMsgAdjustDone = WM_USER + 4;  // 1028, posted by a closing dialog
inline constexpr int kPaneWidth = 125;

// The pane's commands.
inline constexpr UINT kCmdResize = 36171;
inline constexpr UINT kCmdAdjustColor = 36335;
inline constexpr UINT kCmdRotate = 36337;
inline constexpr UINT kCmdAdjustBrightness = 36340;
inline constexpr UINT kCmdAdjustSharpness = 36341;
inline constexpr UINT kCmdCopyTo = 36314;
// The commands numbered above 57600 lie in the range MFC keeps for its standard commands, unlike
// the viewer's own 36xxx numbers. Renumbering one would part it from the framework's command of
// that number.
inline constexpr UINT kCmdSendMail = 57612;
inline constexpr UINT kCmdSendFax = 36259;
inline constexpr UINT kCmdSave = 57603;
inline constexpr UINT kCmdSaveAs = 57604;
inline constexpr UINT kCmdPrint = 57607;
inline constexpr UINT kCmdZoomIn = 36261;
inline constexpr UINT kCmdZoomOut = 36262;
inline constexpr UINT kCmdNextPage = 36257;
inline constexpr UINT kCmdPreviousPage = 36256;
inline constexpr UINT kCmdUndo = 57643;
inline constexpr UINT kCmdClosePreview = 36352;

// Control IDs are apart from the command numbers above: a pane button is given its control ID in
// Create and posts its command ID when clicked.
inline constexpr UINT kFirstButtonID = 500;
inline constexpr UINT kIdbPaneBackground = 3517;
inline constexpr UINT kIdbButtonMask = 3537;
// Also Copy To's normal picture, so resizing that bitmap resizes the whole column of buttons.
inline constexpr UINT kIdbButtonSize = 3530;  // the size every pane button takes

// Templates and help links.
inline constexpr UINT kIddBrightnessContrast = 3501;
inline constexpr UINT kIddAdjustColor = 3492;
inline constexpr UINT kIddRotate = 3497;
inline constexpr DWORD kHelpBrightnessContrast = 7024;
inline constexpr DWORD kHelpAdjustColor = 7022;
inline constexpr DWORD kHelpRotate = 7016;

// Controls.
inline constexpr UINT kIdPreview = 7133;
inline constexpr UINT kIdToneReset = 3414;
// Each value has a slider and an edit that mirror each other, and a strip control that the
// dialog's form pairs with a kIdb picture.
inline constexpr UINT kIdBrightnessSlider = 7130, kIdBrightnessEdit = 7140, kIdBrightnessStrip = 7188;
inline constexpr UINT kIdContrastSlider = 7131, kIdContrastEdit = 7141, kIdContrastStrip = 7189;
// The sliders run from 7128 to 7131 without a gap, but the edits skip 7138, so an edit's ID cannot
// be computed from its slider's.
inline constexpr UINT kIdHueSlider = 7128, kIdHueEdit = 7137, kIdHueStrip = 7144;
inline constexpr UINT kIdSaturationSlider = 7129, kIdSaturationEdit = 7139, kIdSaturationStrip = 7146;
// Listed left, flip, right but numbered 7156, 7158, 7157: a range over the three has to end at
// kIdRotateFlip.
inline constexpr UINT kIdRotateLeft = 7156, kIdRotateFlip = 7158, kIdRotateRight = 7157;
inline constexpr UINT kIdMirrorCheck = 7181, kIdLeftLabel = 7186, kIdRightLabel = 7187;
inline constexpr UINT kIdAngleSlider = 7184, kIdAngleEdit = 7162, kIdScalePlace = 7185, kIdRotateReset = 7163;

// Pictures of the dialogs.
inline constexpr UINT kIdbContrastStrip = 3502, kIdbBrightnessStrip = 3503;
inline constexpr UINT kIdbHueStrip = 3504, kIdbSaturationStrip = 3505;
inline constexpr UINT kIdbAngleScale = 3507, kIdbRotateLeft = 3508, kIdbRotateRight = 3509;
inline constexpr UINT kIdbRotateFlip = 3510, kIdbRotateFlipMask = 3522;

// Where a failure is reported from.
inline constexpr long kCtxBrightness = 1200200, kCtxContrast = 1200201;
inline constexpr long kCtxHue = 1000200, kCtxSaturation = 1000201;
// Preview failures are numbered apart from the operations themselves, so a reported 1000301 (hue
// on the preview) can be told from 1000200 (hue).
inline constexpr long kCtxColorPreviewCopy = 1000300, kCtxColorPreviewHue = 1000301,
                      kCtxColorPreviewSaturation = 1000302;
// The turns count downward, 270 at 1300202 and 90 at 1300204, so a context has to be picked by
// name, not worked out from the angle.
inline constexpr long kCtxRotateFlip = 1300200, kCtxRotateMirror = 1300201, kCtxRotate270 = 1300202,
                      kCtxRotate180 = 1300203, kCtxRotate90 = 1300204, kCtxRotateAny = 1300205;
inline constexpr long kCtxRotatePreviewCopy = 1300300, kCtxRotatePreviewMirror = 1300301,
                      kCtxRotatePreviewTurn = 1300302;

}  // namespace docscope::adjust
