// The phone book window's messages: captions and the texts that have no
// string of their own, the string IDs of the others, and their style words.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/windows.h"

namespace dialcard {

// Supplies the parts from which the phone book window builds its messages. A message takes a style
// word, a body and a caption; the body is either a literal here or a string ID that PbString turns
// into text. Captions are literals and are passed as they are, so they do not depend on the string
// table. Bodies with places for values go through FillPercents before they are shown.
inline constexpr char kSourceName[] = "PBook4";

inline constexpr char kCapRequiredFields[] = "Required Fields Missing";
inline constexpr char kCapDuplicateEntry[] = "Duplicate Entry";
inline constexpr char kCapConfirmModifications[] = "Confirm Entry Modifications";
inline constexpr char kCapConfirmEntry[] = "Confirm Entry";
inline constexpr char kCapSpeedDialsUpdated[] = "Speed Dials Updated";
inline constexpr char kCapTooManySelections[] = "Too Many Selections";
inline constexpr char kCapTooManyMembers[] = "Too Many Group Members";
inline constexpr char kCapInsufficient[] = "Insufficient Speed Dials Available";
inline constexpr char kCapNoGroup[] = "No Group Specified";
inline constexpr char kCapSelectionRequired[] = "Selection Required";
inline constexpr char kCapDuplicateMember[] = "Duplicate Member";
inline constexpr char kCapMemberLimit[] = "Member Limit Reached";
inline constexpr char kCapSpeedDialRequired[] = "Speed Dial Required";
inline constexpr char kCapDuplicateGroup[] = "Duplicate Group Name";
inline constexpr char kCapEmptyGroupName[] = "Empty Group Name";
inline constexpr char kCapSoftwareError[] = "Software Error";

inline constexpr char kTextNoGroup[] = "Please select a group in the \"Group Name\" field.";
inline constexpr char kTextSelectionRequired[] =
    "You must select one or more persons in the \"Group Member(s)\" list";
// The compiler joins the two literals, so the blank ending the first one keeps the button's name
// apart from the next word.
inline constexpr char kTextEmptyGroupName[] =
    "You must specify a non-blank name for each group.\n\nIf you want to delete a group, use the \"Delete Group\" "
    "button.";

inline constexpr UINT kStrSpdDialName = 6007;
inline constexpr UINT kStrGrpDialName = 6008;
// The other three IDs have no constants here, so the four strings must keep consecutive numbers.
inline constexpr UINT kStrNoGroupsFirst = 6122;  // to 6125
inline constexpr UINT kStrDuplicateMember = 6300;
inline constexpr UINT kStrTooManySelections = 6307;
inline constexpr UINT kStrRequiredFields = 6311;
inline constexpr UINT kStrDuplicateGroupCreate = 6313;
inline constexpr UINT kStrConfirmModifications = 6316;
inline constexpr UINT kStrDuplicateGroupRename = 6318;
// Filled in this order: group name, member count, allowed maximum.
inline constexpr UINT kStrTooManyMembers = 6326;
inline constexpr UINT kStrSpeedDialRequired = 6332;
inline constexpr UINT kStrMemberLimitSpeedDial = 6334;
inline constexpr UINT kStrMemberLimit = 6335;
// This and the next two form one message. With 5 members lacking and 3 numbers free, this text
// gets 5, the next gets 3 and the advice is added unchanged. They are joined without a separator,
// so any blank or line break between them must be in the strings.
inline constexpr UINT kStrNeeded = 6337;
inline constexpr UINT kStrAvailable = 6338;
inline constexpr UINT kStrInsufficientAdvice = 6339;
inline constexpr UINT kStrConfirmEntry = 6357;
inline constexpr UINT kStrSpeedDialsUpdated = 6410;

// Equal in value to kStyleStop, as kStyleQuestion is to kStyleWarning; changing one of a pair
// leaves the other as it was.
inline constexpr DWORD kStyleRequired = 0xB1011838;
inline constexpr DWORD kStyleQuestion = 0xA1011838;
inline constexpr DWORD kStyleUpdated = 0x91011838;
inline constexpr DWORD kStyleWarning = 0xA1011838;
inline constexpr DWORD kStyleStop = 0xB1011838;
inline constexpr DWORD kStyleDuplicateMember = 0xB10127E2;
inline constexpr DWORD kStyleDuplicateGroup = 0xB10127E6;

// "%1", "%2", "%3" of a text replaced in turn.
std::string FillPercents(std::string text, std::initializer_list<std::string> values);

}  // namespace dialcard
