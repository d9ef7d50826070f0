// The viewer's resource and command numbers, each named once.
#pragma once

#include "platform/base/wintypes.h"

namespace docscope {

// Resources.
inline constexpr UINT kIdrMainFrame = 3400;        // menu, accelerators, icon, main toolbar bitmap
inline constexpr UINT kIdrViewerType = 3401;       // the ordinary document resource
inline constexpr UINT kIdsAppName = 3403;
inline constexpr UINT kIdbAnnotationToolbar = 3425;
inline constexpr UINT kIdsOleFailed = 3437;
inline constexpr UINT kIdbViewBackground = 3517;
inline constexpr UINT kIdbEmailToolbar = 3524;
inline constexpr UINT kIddEmailBar = 3525;
inline constexpr UINT kIdrFaxPreviewType = 3527;   // also the MDI background bitmap
// The same number as kIdrFaxPreviewType. Windows finds a resource by type and number together, so
// a bitmap can share 3527 with resources of other types.
inline constexpr UINT kIdbMdiBackground = 3527;
inline constexpr UINT kIdrPowerUserType = 3531;
inline constexpr UINT kIdrEmailScanType = 3532;
inline constexpr UINT kIdrCoverEditorType = 3533;
inline constexpr UINT kIdsStatusPane = 7605;       // also the status pane's command
inline constexpr UINT kIdsImageFileSizeTip = 7609;
// Saving: the Save As filters and template, its questions and warnings.
inline constexpr UINT kIdsSaveFiltersOnePage = 7415;
inline constexpr UINT kIdsSaveFiltersPages = 7416;
// Also named kIdsOpenFilterMore below: both names load the one string 7419, so a change to its
// text shows in both places.
inline constexpr UINT kIdsSaveFiltersMore = 7419;
inline constexpr UINT kIdsCoverPageLocation = 7438;
inline constexpr UINT kIdsProductCaption = 7459;
inline constexpr UINT kIdsCoverBitmapBlackWhite = 7463;
inline constexpr UINT kIdsReplaceFile = 7587;
inline constexpr UINT kIdsFlashPixWarning = 7594;
inline constexpr UINT kIdsFlashPixQuestion = 7597;
inline constexpr UINT kIddSaveAsOldStyle = 3567;
// Equal to edt1 (0x480) of dlgs.h, the number the common file dialog gives its file name box, so a
// template for that dialog has to keep it.
inline constexpr UINT kIdcFileName = 1152;
// The FlashPix box: two labelled buttons, the second (Cancel) answering 12.
inline constexpr UINT kFlashPixBoxStyle = 13;
inline constexpr int kFlashPixCancelled = 12;

// Commands.
inline constexpr UINT kCmdFilePrintDirect = 57608;
// MFC's own ID_FILE_SEND_MAIL (0xE10C).
inline constexpr UINT kCmdSendMail = 57612;
// Copy, cut and paste carry MFC's standard numbers ID_EDIT_COPY, ID_EDIT_CUT and ID_EDIT_PASTE
// (0xE122, 0xE123, 0xE125). Renumbering them would cut them off from the framework's handling of
// those commands.
inline constexpr UINT kCmdEditCopy = 57634;
inline constexpr UINT kCmdEditCut = 57635;
inline constexpr UINT kCmdEditPaste = 57637;
inline constexpr UINT kCmdPreviousPage = 36256;
inline constexpr UINT kCmdNextPage = 36257;
inline constexpr UINT kCmdAnnotSelect = 36258;
inline constexpr UINT kCmdScan = 36260;
inline constexpr UINT kCmdSendFax = 36259;
inline constexpr UINT kCmdCopyTo = 36314;
inline constexpr UINT kCmdReturnToSendFax = 36352;
inline constexpr UINT kCmdAnnotLine = 36264;
inline constexpr UINT kCmdAnnotRectangle = 36265;
inline constexpr UINT kCmdAnnotHighlight = 36286;
inline constexpr UINT kCmdAnnotNote = 36288;
inline constexpr UINT kCmdAnnotText = 36297;
inline constexpr UINT kCmdAnnotationToolbar = 36301;
// kCmdHelpTopics below has the same number, 36303. A handler sees only the number, so which of the
// two is meant depends on the window that receives it.
inline constexpr UINT kCmdEmailCancel = 36303;
inline constexpr UINT kCmdAnnotPointer = 36356;
// Shares 36358 with kCmdEmailScanExit; the two cannot be separate cases of one switch.
inline constexpr UINT kCmdEmailSend = 36358;
// The image view's zoom and page commands.
inline constexpr UINT kCmdScale100 = 36222;
inline constexpr UINT kCmdUserScale = 36223;
inline constexpr UINT kCmdFitToWindow = 36224;
inline constexpr UINT kCmdFitWindowToImage = 36225;
inline constexpr UINT kCmdPaintEffects = 36226;
inline constexpr UINT kCmdZoomIn = 36261;
inline constexpr UINT kCmdZoomOut = 36262;
inline constexpr UINT kCmdFitToWidth = 36305;
inline constexpr UINT kCmdActualSize = 36313;
// The scan toolbar's buttons.
inline constexpr UINT kCmdScanStop = 21680;
inline constexpr UINT kCmdScanCancel = 21681;
inline constexpr UINT kIdbScanToolbar = 3484;
inline constexpr UINT kIdcAreaSelection = 3412;
// The application's commands.
inline constexpr UINT kCmdAppAbout = 57664;
inline constexpr UINT kCmdHelpTopics = 36303;
inline constexpr UINT kCmdThumbnails = 36304;
inline constexpr UINT kCmdEmailScanExit = 36358;
inline constexpr UINT kCmdPaletteAuto = 36245;
inline constexpr UINT kCmdPaletteFixed = 36246;
// Three alternatives. In the view's DisplayModeForPaint, favour black and grey each set one kit
// mode bit, and any other scaling value clears both.
inline constexpr UINT kCmdBitonalNormal = 36250;
inline constexpr UINT kCmdBitonalFavourBlack = 36251;
inline constexpr UINT kCmdBitonalGrey = 36252;
inline constexpr UINT kIddAbout = 3413;
// The same string as kIdsSaveFiltersOnePage.
inline constexpr UINT kIdsOpenFilter = 7415;
inline constexpr UINT kIdsOpenFilterMore = 7419;
inline constexpr UINT kIdsFaxPrinter = 12755;

// Messages.
inline constexpr UINT kMsgClearAdjustDialog = WM_USER + 5;  // 1029
// Equals WM_USER + 7, as WM_USER is 1024.
inline constexpr UINT kMsgShutdownTrap = 1031;
// Numbers from WM_USER up have a meaning only to the window class that receives them; a standard
// dialog, for one, takes WM_USER itself as DM_GETDEFID. Send this only to a window that handles
// it.
inline constexpr UINT kMsgPaletteRelay = WM_USER;

}  // namespace docscope
