// The steps of the conversion loop, one per session state, and what they
// share. Each step does its state's work and says whether the call goes on
// (the loop runs the step of the state it left) or returns to the caller.
#pragma once

#include "devsupport/codecbox/session.h"

namespace codecbox {

enum class Flow : bool { kGoOn, kReturn };

// One cvtConvert call: the caller's row tap and the result bits so far.
struct ConvertCall {
  RowTap* tap = nullptr;
  DWORD result = 0;

  Flow Return(DWORD bits = 0) {
    result |= bits;
    return Flow::kReturn;
  }
  Flow Fatal() { return Return(kCvtFatal); }
};

// Page start and header (session_header.cpp).
Flow StartPage(CvtSession& s, ConvertCall& c);
Flow ReadPageHeader(CvtSession& s, ConvertCall& c);
Flow PutFormatRecord(CvtSession& s, ConvertCall& c);
Flow PutHeaderBytes(CvtSession& s, ConvertCall& c);

// The row road (session_rows.cpp).
Flow TakeInput(CvtSession& s, ConvertCall& c);
Flow DecodeRow(CvtSession& s, ConvertCall& c);
Flow ScaleRow(CvtSession& s, ConvertCall& c);
Flow EncodeRow(CvtSession& s, ConvertCall& c);
Flow PutOutput(CvtSession& s, ConvertCall& c);
Flow EndPage(CvtSession& s, ConvertCall& c);

// Makes the output record a data record, when it holds bytes, for the caller
// to take.
void EmitRecord(CvtSession& s, ConvertCall& c);

}  // namespace codecbox
