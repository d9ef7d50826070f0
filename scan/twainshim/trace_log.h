// The optional trace log ("LogFileName" of the product INI, read at attach):
// each piece appended to the file, opened and closed for every piece, or to
// the debugger output for a name starting with "*". A line starts with a
// stamp of the tick count, "%010ld: " for the process's first line and
// " +%08ld: " (milliseconds since it) after, and ends with CR LF. A file
// that cannot be opened or created switches the log off for the process.
#pragma once

#include <string>

#include "platform/twain/twain.h"
#include "platform/windows.h"

namespace twainshim {

class TraceLog {
 public:
  // An empty name: no log.
  void Start(const std::string& name);
  void Stop() { on_ = false; }
  bool on() const { return on_; }

  // A whole line, printf-style.
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A line's start (the stamp and the text) and the rest of it.
  void Begin(const std::string& text);
  void End(const std::string& text);

  // The triplet before the call, and its result after it: ", <rc>, <data>"
  // (the note in place of the data's description when one is given).
  // A run of MSG_PROCESSEVENT is logged once, with a count line once the run
  // is over when more than one passed.
  void Triplet(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message);
  void Result(TW_UINT16 argument, TW_UINT16 rc, const void* data, const char* note = nullptr);
  // Ends a run of MSG_PROCESSEVENT (before another triplet, at detach).
  void EndEventRun();
  // The lines of an identity answered to MSG_GET.
  void Identity(const TW_IDENTITY& identity);

 private:
  void Write(const std::string& piece);
  void WritePiece(const std::string& piece);
  std::string Stamp();

  bool on_ = false;
  std::string name_;
  bool stamped_ = false;
  DWORD first_tick_ = 0;
  int event_run_ = 0;       // MSG_PROCESSEVENT calls in the current run
  bool quiet_call_ = false;  // the current triplet is one of a run, not logged
};

// The log of the process.
TraceLog& Trace();

}  // namespace twainshim
