// The standard's names of groups, data argument types, messages, return and
// condition codes, for the source manager's log and the tools' listings;
// an unknown value is written in hexadecimal.
#pragma once

#include <cstdio>
#include <string>

#include "platform/twain/twain.h"

namespace lumaro::twain {

// Turns the numbers of a TWAIN triplet and its answers into text. Each function owns a constant
// table for one kind of value and leaves the search and the hexadecimal fallback to NameIn, so a
// new name needs only a new row. The tables stay apart because the kinds reuse the same numbers: 1
// is DG_CONTROL, MSG_GET, TWRC_FAILURE or TWCC_BUMMER.
struct TwainName {
  unsigned value;
  const char* name;
};

// Taking the table by reference lets the compiler deduce its length N. The search runs in table
// order, so the first of two rows with the same value would win.
template <std::size_t N>
std::string NameIn(const TwainName (&table)[N], unsigned value) {
  for (const auto& entry : table)
    if (entry.value == value) return entry.name;
  char hex[16];
  // The width pads but never cuts: 5 gives 0x0005 and 0x12345 keeps its five digits. The longest
  // text, eight digits with prefix and closing zero, takes 11 of the 16 bytes.
  std::snprintf(hex, sizeof hex, "0x%04x", value);
  return hex;
}

// The value is compared whole, not bit by bit, so DG_CONTROL and DG_IMAGE combined (1 | 2) come
// out as 0x0003.
inline std::string GroupName(TW_UINT32 group) {
  static constexpr TwainName kNames[] = {{DG_CONTROL, "DG_CONTROL"}, {DG_IMAGE, "DG_IMAGE"}, {DG_AUDIO, "DG_AUDIO"}};
  return NameIn(kNames, group);
}

// The manager's tests compare whole log lines holding such names, so a changed spelling breaks
// them.
inline std::string ArgumentName(TW_UINT16 argument) {
  static constexpr TwainName kNames[] = {
      {DAT_NULL, "DAT_NULL"}, {DAT_CAPABILITY, "DAT_CAPABILITY"}, {DAT_EVENT, "DAT_EVENT"},
      {DAT_IDENTITY, "DAT_IDENTITY"}, {DAT_PARENT, "DAT_PARENT"}, {DAT_PENDINGXFERS, "DAT_PENDINGXFERS"},
      {DAT_SETUPMEMXFER, "DAT_SETUPMEMXFER"}, {DAT_SETUPFILEXFER, "DAT_SETUPFILEXFER"}, {DAT_STATUS, "DAT_STATUS"},
      {DAT_USERINTERFACE, "DAT_USERINTERFACE"}, {DAT_XFERGROUP, "DAT_XFERGROUP"}, {DAT_IMAGEINFO, "DAT_IMAGEINFO"},
      {DAT_IMAGELAYOUT, "DAT_IMAGELAYOUT"}, {DAT_IMAGEMEMXFER, "DAT_IMAGEMEMXFER"},
      {DAT_IMAGENATIVEXFER, "DAT_IMAGENATIVEXFER"}, {DAT_IMAGEFILEXFER, "DAT_IMAGEFILEXFER"}};
  return NameIn(kNames, argument);
}

// The name depends on the message alone: MSG_RESET reads the same whichever argument type it was
// sent with.
inline std::string MessageName(TW_UINT16 message) {
  static constexpr TwainName kNames[] = {
      {MSG_NULL, "MSG_NULL"}, {MSG_GET, "MSG_GET"}, {MSG_GETCURRENT, "MSG_GETCURRENT"},
      {MSG_GETDEFAULT, "MSG_GETDEFAULT"}, {MSG_GETFIRST, "MSG_GETFIRST"}, {MSG_GETNEXT, "MSG_GETNEXT"},
      {MSG_SET, "MSG_SET"}, {MSG_RESET, "MSG_RESET"}, {MSG_XFERREADY, "MSG_XFERREADY"},
      {MSG_CLOSEDSREQ, "MSG_CLOSEDSREQ"}, {MSG_CLOSEDSOK, "MSG_CLOSEDSOK"}, {MSG_OPENDSM, "MSG_OPENDSM"},
      {MSG_CLOSEDSM, "MSG_CLOSEDSM"}, {MSG_OPENDS, "MSG_OPENDS"}, {MSG_CLOSEDS, "MSG_CLOSEDS"},
      {MSG_USERSELECT, "MSG_USERSELECT"}, {MSG_DISABLEDS, "MSG_DISABLEDS"}, {MSG_ENABLEDS, "MSG_ENABLEDS"},
      {MSG_PROCESSEVENT, "MSG_PROCESSEVENT"}, {MSG_ENDXFER, "MSG_ENDXFER"}};
  return NameIn(kNames, message);
}

// Return codes and condition codes share the type TW_UINT16, so the compiler does not notice a
// mix-up with ConditionCodeName, and the result is a wrong name rather than a hexadecimal number.
inline std::string ReturnCodeName(TW_UINT16 code) {
  static constexpr TwainName kNames[] = {
      {TWRC_SUCCESS, "TWRC_SUCCESS"}, {TWRC_FAILURE, "TWRC_FAILURE"}, {TWRC_CHECKSTATUS, "TWRC_CHECKSTATUS"},
      {TWRC_CANCEL, "TWRC_CANCEL"}, {TWRC_DSEVENT, "TWRC_DSEVENT"}, {TWRC_NOTDSEVENT, "TWRC_NOTDSEVENT"},
      {TWRC_XFERDONE, "TWRC_XFERDONE"}, {TWRC_ENDOFLIST, "TWRC_ENDOFLIST"}};
  return NameIn(kNames, code);
}

inline std::string ConditionCodeName(TW_UINT16 code) {
  static constexpr TwainName kNames[] = {
      {TWCC_SUCCESS, "TWCC_SUCCESS"}, {TWCC_BUMMER, "TWCC_BUMMER"}, {TWCC_LOWMEMORY, "TWCC_LOWMEMORY"},
      {TWCC_NODS, "TWCC_NODS"}, {TWCC_MAXCONNECTIONS, "TWCC_MAXCONNECTIONS"},
      {TWCC_OPERATIONERROR, "TWCC_OPERATIONERROR"}, {TWCC_BADCAP, "TWCC_BADCAP"},
      {TWCC_BADPROTOCOL, "TWCC_BADPROTOCOL"}, {TWCC_BADVALUE, "TWCC_BADVALUE"}, {TWCC_SEQERROR, "TWCC_SEQERROR"},
      {TWCC_BADDEST, "TWCC_BADDEST"}};
  return NameIn(kNames, code);
}

// Capabilities without a row, such as a source's custom ones from 0x8000 up, still list legibly:
// 0x8001 stays 0x8001.
inline std::string CapabilityName(TW_UINT16 cap) {
  static constexpr TwainName kNames[] = {
      {CAP_XFERCOUNT, "CAP_XFERCOUNT"}, {ICAP_COMPRESSION, "ICAP_COMPRESSION"}, {ICAP_PIXELTYPE, "ICAP_PIXELTYPE"},
      {ICAP_UNITS, "ICAP_UNITS"}, {ICAP_XFERMECH, "ICAP_XFERMECH"}, {CAP_FEEDERENABLED, "CAP_FEEDERENABLED"},
      {CAP_FEEDERLOADED, "CAP_FEEDERLOADED"}, {CAP_SUPPORTEDCAPS, "CAP_SUPPORTEDCAPS"},
      {CAP_AUTOFEED, "CAP_AUTOFEED"}, {CAP_CLEARPAGE, "CAP_CLEARPAGE"}, {CAP_INDICATORS, "CAP_INDICATORS"},
      {CAP_UICONTROLLABLE, "CAP_UICONTROLLABLE"}, {CAP_DEVICEONLINE, "CAP_DEVICEONLINE"},
      {ICAP_BRIGHTNESS, "ICAP_BRIGHTNESS"}, {ICAP_CONTRAST, "ICAP_CONTRAST"},
      {ICAP_PHYSICALWIDTH, "ICAP_PHYSICALWIDTH"}, {ICAP_PHYSICALHEIGHT, "ICAP_PHYSICALHEIGHT"},
      {ICAP_XNATIVERESOLUTION, "ICAP_XNATIVERESOLUTION"}, {ICAP_YNATIVERESOLUTION, "ICAP_YNATIVERESOLUTION"},
      {ICAP_XRESOLUTION, "ICAP_XRESOLUTION"}, {ICAP_YRESOLUTION, "ICAP_YRESOLUTION"},
      {ICAP_BITORDER, "ICAP_BITORDER"}, {ICAP_PIXELFLAVOR, "ICAP_PIXELFLAVOR"},
      {ICAP_PLANARCHUNKY, "ICAP_PLANARCHUNKY"}, {ICAP_BITDEPTH, "ICAP_BITDEPTH"},
      {ICAP_BITDEPTHREDUCTION, "ICAP_BITDEPTHREDUCTION"}};
  return NameIn(kNames, cap);
}

}  // namespace lumaro::twain
