// A child program for the kernel layer's multi-process tests:
//   hold MUTEX MARKER            take the mutex, create MARKER, sleep until killed
//   hold-release MUTEX MARKER MS take the mutex, create MARKER, sleep MS, release, exit
//   hold-close MUTEX MARKER      take the mutex, close its handle, create MARKER,
//                                sleep until killed
//   wait MUTEX TIMEOUT           wait on the mutex; print the wait's answer
//   section-fill NAME MARKER     create a 4096-byte section, fill it with 0xAB,
//                                create MARKER, sleep until killed
//   section-read NAME            print the text at the start of a section
//   section-write NAME TEXT      write TEXT at offset 100 of an existing section
//   sleep-ticks MS               Sleep(MS) and print the ticks that passed
//   time                         print time()
//   ini-write FILE SECTION KEY VALUE   WritePrivateProfileString
//   reg-write KEY VALUE DATA     set a REG_SZ value below HKEY_LOCAL_MACHINE
//   reg-read KEY VALUE           print a REG_SZ value below HKEY_LOCAL_MACHINE
//   reg-write-volatile KEY VALUE DATA   reg-write with the key made volatile
//   reg-subkeys KEY              print the names of a key's subkeys, one a line
//   args ...                     print each argument on a line, then the raw command line
//   file-hold PATH MARKER        open PATH sharing nothing, create MARKER, sleep until killed
//   beep TYPE                    MessageBeep(TYPE)
//   event-set NAME               open the event NAME for its state and set it
//   event-hold NAME MARKER       create the manual-reset event NAME, create MARKER,
//                                sleep until killed
//   event-wait NAME MARKER MS    open the event NAME, create MARKER, wait at most MS;
//                                print the wait's answer
//   windows MARKER               make the window "kchild first" on the first thread and
//                                "kchild second" on another, create MARKER, sleep until killed
//   start-and-exit LINE          CreateProcess(LINE), print the started process's ID, exit
//   toolhelp-offered             print 1 when the kernel module offers CreateToolhelp32Snapshot, else 0
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/kernel/registry_volatile.h"
#include "platform/windows.h"

namespace {

void Touch(const char* path) {
  int fd = open(path, O_WRONLY | O_CREAT, 0600);
  if (fd >= 0) close(fd);
}

[[noreturn]] void SleepForEver() {
  for (;;) pause();
}

bool MakeWindow(const char* title) {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "KChildWindow";
    return RegisterClass(&wc) != 0;
  }();
  return registered && CreateWindow("KChildWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 80, nullptr,
                                    nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  std::string cmd = argv[1];
  if ((cmd == "hold" && argc == 4) || (cmd == "hold-release" && argc == 5)) {
    HANDLE m = CreateMutex(nullptr, FALSE, argv[2]);
    if (!m || WaitForSingleObject(m, INFINITE) != WAIT_OBJECT_0) return 2;
    Touch(argv[3]);
    if (cmd == "hold") SleepForEver();
    usleep(static_cast<useconds_t>(std::atoi(argv[4])) * 1000);
    return ReleaseMutex(m) ? 0 : 3;
  }
  if (cmd == "hold-close" && argc == 4) {
    HANDLE m = CreateMutex(nullptr, FALSE, argv[2]);
    if (!m || WaitForSingleObject(m, INFINITE) != WAIT_OBJECT_0 || !CloseHandle(m)) return 2;
    Touch(argv[3]);
    SleepForEver();
  }
  if (cmd == "event-set" && argc == 3) {
    HANDLE e = OpenEvent(EVENT_MODIFY_STATE, FALSE, argv[2]);
    return e && SetEvent(e) && CloseHandle(e) ? 0 : 2;
  }
  if (cmd == "event-hold" && argc == 4) {
    if (!CreateEvent(nullptr, TRUE, FALSE, argv[2])) return 2;
    Touch(argv[3]);
    SleepForEver();
  }
  if (cmd == "event-wait" && argc == 5) {
    HANDLE e = OpenEvent(SYNCHRONIZE, FALSE, argv[2]);
    if (!e) return 2;
    Touch(argv[3]);
    std::printf("%u\n", WaitForSingleObject(e, static_cast<DWORD>(std::atoi(argv[4]))));
    return 0;
  }
  if (cmd == "windows" && argc == 3) {
    if (!MakeWindow("kchild first")) return 2;
    bool second = false;
    std::thread([&second] {
      second = MakeWindow("kchild second");
      SleepForEver();
    }).detach();
    while (!second) usleep(1000);
    Touch(argv[2]);
    SleepForEver();
  }
  if (cmd == "start-and-exit" && argc == 3) {
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = argv[2];
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 2;
    std::printf("%u\n", pi.dwProcessId);
    return 0;
  }
  if (cmd == "toolhelp-offered" && argc == 2) {
    std::printf("%d\n", GetProcAddress(GetModuleHandle("KERNEL32"), "CreateToolhelp32Snapshot") ? 1 : 0);
    return 0;
  }
  if (cmd == "wait" && argc == 4) {
    HANDLE m = CreateMutex(nullptr, FALSE, argv[2]);
    if (!m) return 2;
    std::printf("%u\n", WaitForSingleObject(m, static_cast<DWORD>(std::atoi(argv[3]))));
    return 0;
  }
  if (cmd == "section-fill" && argc == 4) {
    HANDLE s = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, argv[2]);
    auto* p = static_cast<char*>(MapViewOfFile(s, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!p) return 2;
    std::memset(p, 0xAB, 4096);
    Touch(argv[3]);
    SleepForEver();
  }
  if (cmd == "section-read" && argc == 3) {
    HANDLE s = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, argv[2]);
    auto* p = static_cast<const char*>(MapViewOfFile(s, FILE_MAP_READ, 0, 0, 0));
    if (!p) return 2;
    std::printf("%.*s\n", static_cast<int>(strnlen(p, 64)), p);
    return 0;
  }
  if (cmd == "section-write" && argc == 4) {
    HANDLE s = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, argv[2]);
    auto* p = static_cast<char*>(MapViewOfFile(s, FILE_MAP_WRITE, 0, 0, 0));
    if (!p) return 2;
    std::strcpy(p + 100, argv[3]);
    return 0;
  }
  if (cmd == "sleep-ticks" && argc == 3) {
    DWORD start = GetTickCount();
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    std::printf("%u\n", GetTickCount() - start);
    return 0;
  }
  if (cmd == "time") {
    std::printf("%lld\n", static_cast<long long>(lumaro::crt::time(nullptr)));
    return 0;
  }
  if (cmd == "ini-write" && argc == 6) return WritePrivateProfileString(argv[3], argv[4], argv[5], argv[2]) ? 0 : 2;
  if ((cmd == "reg-write" || cmd == "reg-write-volatile") && argc == 5) {
    HKEY key;
    DWORD options = cmd == "reg-write" ? REG_OPTION_NON_VOLATILE : REG_OPTION_VOLATILE;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, argv[2], 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0)
      return 2;
    LONG rc = RegSetValueEx(key, argv[3], 0, REG_SZ, reinterpret_cast<const BYTE*>(argv[4]),
                            static_cast<DWORD>(std::strlen(argv[4]) + 1));
    RegCloseKey(key);
    return rc == 0 ? 0 : 3;
  }
  if (cmd == "reg-read" && argc == 4) {
    HKEY key;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, argv[2], 0, KEY_READ, &key) != 0) return 2;
    char data[256] = {};
    DWORD size = sizeof data - 1;
    LONG rc = RegQueryValueEx(key, argv[3], nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    if (rc != 0) return 3;
    std::printf("%s\n", data);
    return 0;
  }
  if (cmd == "reg-subkeys" && argc == 3) {
    HKEY key;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, argv[2], 0, KEY_READ, &key) != 0) return 2;
    char name[256];
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == 0; ++i) std::printf("%s\n", name);
    RegCloseKey(key);
    return 0;
  }
  if (cmd == "args") {
    for (int i = 1; i < argc; ++i) std::printf("[%s]\n", argv[i]);
    std::printf("%s\n", GetCommandLine());
    return argc;
  }
  if (cmd == "beep" && argc == 3) return MessageBeep(static_cast<UINT>(std::atoi(argv[2]))) ? 0 : 2;
  if (cmd == "file-hold" && argc == 4) {
    HANDLE f = CreateFile(argv[2], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 2;
    Touch(argv[3]);
    SleepForEver();
  }
  return 64;
}
