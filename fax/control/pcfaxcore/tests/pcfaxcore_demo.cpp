// A client of the PC fax queue in a process of its own, for the tests across
// processes and the demo:
//   submit N                 submits N tasks due now, prints how many took a handle
//   pick                     picks the due task, prints its handle
//   pick-and-wait MARKER     picks, writes MARKER, then waits to be killed
//   hold MS MARKER           holds "qxCASMutex" for MS root-clock milliseconds
//   die-holding MARKER       takes "qxCASMutex", writes MARKER, waits to be killed
//   demo-submit              submits a task due now and one due tomorrow and
//                            queues a received fax
//   set-queue-dir DIR        names the queue directory in the registry
//   demo-send                lists the queues, picks the due task, finishes it
//                            with result 0
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/windows.h"

namespace {

WORD Today(int plus_days) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  std::tm tm{};
  tm.tm_year = t.wYear - 1900;
  tm.tm_mon = t.wMonth - 1;
  tm.tm_mday = t.wDay + plus_days;
  timegm(&tm);
  return static_cast<WORD>((tm.tm_year + 1900 - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
}

WORD Now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return static_cast<WORD>(t.wHour << 11 | t.wMinute << 5 | t.wSecond / 2);
}

void Mark(const char* path) { std::ofstream(path) << "ready\n"; }

LONG Submit(WORD date, WORD time, const char* number) {
  BYTE record[128] = {};
  record[0] = 2;
  std::strcpy(reinterpret_cast<char*>(record + 15), "C:\\DEMO\\page.dcx");
  CreateDirectory("C:\\DEMO", nullptr);
  // Shared, as another process may be submitting the same page at once.
  HANDLE f = CreateFile("C:\\DEMO\\page.dcx", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
  return QXCASSubmitATaskEx(number, "Demo Recipient", 3, 1, time, date, 0, 1, record, 1);
}

LONG Pick() {
  BYTE type = 0, colour = 0;
  WORD files = 0;
  DWORD pages = 0, type0 = 0, cover = 0;
  char number[47], name[32], sender[32], tag[16];
  return Send_Anything(&type, &colour, &files, &pages, &type0, &cover, number, name, sender, tag);
}

void List() {
  const char* names[3] = {"task", "receive", "log"};
  for (DWORD q = 0; q < 3; ++q) {
    std::printf("%s:", names[q]);
    WORD h = 0;
    if (QXCASFindFirstEntryInQueue(-1, 0, q, &h) == 0) {
      do std::printf(" %u", h);
      while (QXCASFindNextEntryInQueue(q, &h) == 0);
    }
    std::printf("\n");
  }
}

void WaitForever() {
  for (;;) Sleep(1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  std::string cmd = argv[1];
  if (cmd == "hold" || cmd == "die-holding") {
    HANDLE m = CreateMutex(nullptr, FALSE, "qxCASMutex");
    WaitForSingleObject(m, INFINITE);
    Mark(argv[cmd == "hold" ? 3 : 2]);
    if (cmd == "die-holding") WaitForever();
    Sleep(static_cast<DWORD>(std::atol(argv[2])));
    ReleaseMutex(m);
    return 0;
  }
  if (cmd == "set-queue-dir" && argc > 2) return SetRegString(kRegModelEnv, 0, "FaxQueueDir", argv[2]) > 0 ? 0 : 1;
  if (QXCASLoad(0) != 0) return 2;
  int rc = 0;
  if (cmd == "submit") {
    int n = std::atoi(argv[2]), took = 0;
    for (int i = 0; i < n; ++i) took += Submit(Today(0), 0, "5550100") > 0;
    std::printf("%d\n", took);
  } else if (cmd == "pick") {
    std::printf("%d\n", static_cast<int>(Pick()));
  } else if (cmd == "pick-and-wait") {
    std::printf("%d\n", static_cast<int>(Pick()));
    std::fflush(stdout);
    Mark(argv[2]);
    WaitForever();
  } else if (cmd == "demo-submit") {
    CreateDirectory("C:\\DEMO", nullptr);
    std::printf("due now: %d\n", static_cast<int>(Submit(Today(0), Now(), "5550100")));
    std::printf("due tomorrow: %d\n", static_cast<int>(Submit(Today(1), Now(), "5550199")));
    char temp[MAX_PATH];
    Receive_FileName(temp);
    HANDLE f = CreateFile(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(f, "DCX pages", 9, &n, nullptr);
    CloseHandle(f);
    std::printf("received: %d\n",
                static_cast<int>(Receive_Done(12, nullptr, 0, 3, 0, 1, 9, Now(), Today(0), 42, "DEMO STATION", 0)));
  } else if (cmd == "demo-send") {
    List();
    LONG h = Pick();
    std::printf("picked: %d\n", static_cast<int>(h));
    Send_Start();
    Send_Dialed(h);
    Send_Active(h, 1, 1, "REMOTE");
    std::printf("finished: %d\n", static_cast<int>(Send_Finished(h, 34, 0, 65)));
    List();
  } else {
    rc = 64;
  }
  QXCASUnLoad(0);
  return rc;
}
