// The counter report program: no arguments, no windows; the exit code tells
// whether a counter sample was copied.
#include "install/countdump/counter_report.h"

int main() { return countdump::WriteCounterReport(countdump::LocateReportFiles()); }
