// The numbers of propdeck's resources (propdeck.rc) and the management
// objects and device parameters its pages show.
#pragma once

namespace propdeck {

// Sheet captions and the header image of the fax sheets.
inline constexpr unsigned kSendFaxCaption = 3001;
inline constexpr unsigned kReceiveFaxCaption = 3002;
inline constexpr unsigned kFaxHeaderBitmap = 4320;
inline constexpr unsigned kFaxHeaderMask = 4321;
// The device settings sheet.
inline constexpr unsigned kDeviceSettingsCaption = 3003;
inline constexpr unsigned kDeviceHeaderBitmap = 4300;
inline constexpr unsigned kDeviceHeaderMask = 4301;
// The scan-to-e-mail sheet.
inline constexpr unsigned kScanEmailCaption = 3004;
// The entry points' pop-up menus and their commands.
inline constexpr unsigned kSettingsMenu = 4339;
inline constexpr unsigned kMoreFaxMenu = 4340;
inline constexpr unsigned kHelpMenu = 4341;
inline constexpr unsigned kCmdShowStatus = 34568;
inline constexpr unsigned kCmdDeviceSettings = 34569;
inline constexpr unsigned kCmdPrintSettings = 34570;
inline constexpr unsigned kCmdScanEmailSettings = 34571;
inline constexpr unsigned kCmdQuickNote = 34573;
inline constexpr unsigned kCmdPhoneBook = 34574;
inline constexpr unsigned kCmdFaxLog = 34575;
inline constexpr unsigned kCmdCoverPages = 34576;
inline constexpr unsigned kCmdFaxWizard = 34577;
inline constexpr unsigned kCmdSendSettings = 34578;
inline constexpr unsigned kCmdReceiveSettings = 34579;
inline constexpr unsigned kCmdHelpCenter = 34580;
inline constexpr unsigned kCmdAbout = 34582;
inline constexpr unsigned kCmdHomePage = 34584;
inline constexpr unsigned kCmdMediaTour = 34585;
inline constexpr unsigned kCmdProductTour = 34586;
// The help centre's link.
inline constexpr unsigned long kHelpCenterLink = 1004;
// The viewer's command line for a page scanned to print.
inline constexpr unsigned kFinishScanCommandLine = 3158;
// The printer settings' box of the system's error text.
inline constexpr unsigned kSystemMessageCaption = 3167;
// The file pickers: their filters (description, pattern), titles, the OK
// button's word, the error boxes and the printer driver's name.
inline constexpr unsigned kAllFilesFilter = 3111;
inline constexpr unsigned kAllFilesPattern = 3112;
inline constexpr unsigned kPrintPickerTitle = 3113;
inline constexpr unsigned kBadFileNameText = 3114;
inline constexpr unsigned kInternalErrorText = 3115;
inline constexpr unsigned kPrintErrorTitle = 3116;
inline constexpr unsigned kPrintButtonText = 3130;
inline constexpr unsigned kScanPickerTitle = 3131;
inline constexpr unsigned kScanErrorTitle = 3148;
inline constexpr unsigned kViewerDamagedText = 3149;
inline constexpr unsigned kInternalErrorTitle = 3153;
inline constexpr unsigned kDdeAdviceText = 3155;
inline constexpr unsigned kPrintDriverName = 12756;
inline constexpr unsigned long kScanPickerHelpLink = 7012;
// The box that asks for the product disc.
inline constexpr unsigned kInsertDiscCaption = 3061;
inline constexpr unsigned kMailHeaderBitmap = 4343;
inline constexpr unsigned kMailHeaderMask = 4344;

// Page templates.
inline constexpr unsigned kReceivePageTemplate = 4306;
inline constexpr unsigned kHeaderPageTemplate = 4307;
inline constexpr unsigned kDialingPageTemplate = 4308;
inline constexpr unsigned kAnsweringPageTemplate = 4309;
inline constexpr unsigned kForwardPageTemplate = 4310;
inline constexpr unsigned kQualityPageTemplate = 4318;
inline constexpr unsigned kSoundsPageTemplate = 4311;
inline constexpr unsigned kSoftwarePageTemplate = 4316;
inline constexpr unsigned kMaintenancePageTemplate = 4319;
inline constexpr unsigned kAlignmentTemplate = 4337;
inline constexpr unsigned kScanEmailPageTemplate = 4342;
inline constexpr unsigned kScanEmailSWPageTemplate = 4345;
inline constexpr unsigned kStartPickerTemplate = 4325;
inline constexpr unsigned kStopPickerTemplate = 4327;

// Other bitmaps: the contrast ends, the ring-pattern tip's picture, its button.
inline constexpr unsigned kLightenBitmap = 4330;
inline constexpr unsigned kDarkenBitmap = 4331;
inline constexpr unsigned kTipPicture = 4346;
inline constexpr unsigned kTipButtonBitmap = 5701;

// The invisible static every page paints its header image over.
inline constexpr int kHeaderPlaceholder = 3081;

// Strings of the setting boxes.
inline constexpr unsigned kReadErrorTitle = 3096;
inline constexpr unsigned kReadErrorText = 3097;
inline constexpr unsigned kChangeErrorTitle = 3103;
inline constexpr unsigned kChangeErrorText = 3104;
inline constexpr unsigned kRetryAdvice = 3154;

// Box styles: an error with the device status in the low 16 bits.
inline constexpr unsigned long kErrorBoxStyle = 0xB0080000;

// Private messages of the sheet.
inline constexpr unsigned kDeviceObjectMessage = 2024;
inline constexpr unsigned kShutdownMessage = 2025;
inline constexpr unsigned kDeviceConnectMessage = 2026;

// vdiDevGetInfo items.
inline constexpr unsigned short kInfoPortNumber = 9;
inline constexpr unsigned short kInfoDeviceNumber = 10;
inline constexpr unsigned short kInfoFaxForwarding = 13;
inline constexpr unsigned short kInfoMercury = 14;
inline constexpr unsigned short kInfoOutsideLine = 17;
inline constexpr unsigned short kInfoColorFax = 21;
inline constexpr unsigned short kInfoStdColorFactor = 39;
inline constexpr unsigned short kInfoFineColorFactor = 40;

// Management objects.
inline constexpr unsigned short kObjHeaderNumber = 31;
inline constexpr unsigned short kObjHeaderName = 32;
inline constexpr unsigned short kObjReduction = 34;
inline constexpr unsigned short kObjReceiveTo = 35;
inline constexpr unsigned short kObjMercury = 41;
inline constexpr unsigned short kObjPbx = 45;
inline constexpr unsigned short kObjAnswerMode = 46;
inline constexpr unsigned short kObjRings = 48;
inline constexpr unsigned short kObjRingsMin = 49;
inline constexpr unsigned short kObjRingsMax = 50;
inline constexpr unsigned short kObjRingPattern = 51;
inline constexpr unsigned short kObjSilentMachines = 54;
inline constexpr unsigned short kObjDialType = 55;
inline constexpr unsigned short kObjBusyRedials = 59;
inline constexpr unsigned short kObjRedial = 61;
inline constexpr unsigned short kObjContrast = 64;
inline constexpr unsigned short kObjResolution = 65;
inline constexpr unsigned short kObjPhotoMode = 66;
inline constexpr unsigned short kObjForwardStart = 67;
inline constexpr unsigned short kObjForwardStop = 68;
inline constexpr unsigned short kObjForwardNumber = 69;
inline constexpr unsigned short kObjPaper = 103;
inline constexpr unsigned short kObjPrintPage = 10;
inline constexpr unsigned short kObjButtonsBeep = 38;
inline constexpr unsigned short kObjSoundVolume = 39;
inline constexpr unsigned short kObjFaxRings = 47;
inline constexpr unsigned short kObjCompression = 174;

// Device parameters.
inline constexpr int kParmNoAnswerRedials = 143;
inline constexpr int kParmSendErrorCorrection = 154;
inline constexpr int kParmReceiveErrorCorrection = 160;

// Management object value types whose value is handed on as the buffer.
inline constexpr unsigned char kPmlTypeEnum = 1;
inline constexpr unsigned char kPmlTypeText = 4;
inline constexpr unsigned char kPmlTypeBytes = 5;

// Boolean management objects are enumerations.
inline constexpr unsigned kPmlOn = 2;
inline constexpr unsigned kPmlOff = 1;

}  // namespace propdeck
