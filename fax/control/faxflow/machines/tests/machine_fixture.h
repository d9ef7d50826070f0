// The fixture of the machines' tests: a device manager window of the test,
// the simulated device on line with its clock fast (scripted through its
// program, as a person scripts it), the image processor, the PC fax queue
// loaded in C:\FAXQ, fax images below C:\FAXIMG, tasks submitted with a
// page directory of PCX pages made by netpbm, the queue's files read back,
// and the machines in a host window.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "fax/control/faxflow/machines/fctl_section.h"
#include "fax/control/faxflow/machines/machine_dialogs.h"
#include "fax/control/faxflow/machines/receive_machine.h"
#include "fax/control/faxflow/machines/send_machine.h"
#include "fax/control/faxflow/machines/tests/machine_host.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/dialog/dialog.h"
#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"
#include "platform/user/modal_loop.h"

namespace faxflow::test {

using Bytes = std::vector<std::uint8_t>;

// An event of a queue file, with what its control file holds.
struct QueuedEvent {
  WORD handle = 0;
  SHORT status = 0;
  WORD dials = 0;
  WORD time = 0, date = 0;
  DWORD connect_seconds = 0;
  DWORD job = 0;
  std::string number, station, path;
  BYTE colour = 0, transfer_type = 0;
  WORD records = 0;
  DWORD total_pages = 0;
};

class MachineTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5151;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(
        "[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n");
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    client_ = vdiRegisterClient("Machine test", 0);
    ASSERT_NE(client_, 0u);
    Script("status");  // the device runs
    PutDeviceOnLineForTest();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\FAXQ");
    SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\FAXIMG");
    std::filesystem::create_directories(Host("C:\\FAXQ"));
    ASSERT_EQ(QXCASLoad(0), 0);
    Script("fax clear");
  }
  void TearDown() override {
    host_.reset();
    QXCASUnLoad(0);
    lumaro::dialog::ClearModalResponder();
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  std::string Host(const std::string& windows_path) { return root_.HostPath(windows_path); }
  // A scripting command of the simulated device that must succeed; its output.
  std::string Script(const std::string& command) { return CheckedDeviceScript(command); }
  std::string DeviceFile(const std::string& name) { return root_.path() + "/device/fax/" + name; }
  // What the device says of a page it kept: "coding pixels bits rows xres yres".
  std::string SentInfo(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "sent-%03d.txt", number);
    std::ifstream in(DeviceFile(name));
    std::string line;
    std::getline(in, line);
    return line;
  }
  static std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command); }
  void StartHost(bool timer = false) { host_ = std::make_unique<MachineHost>(timer); }

  // A page directory C:\FAXIMG\<name> with `pages` class-2 PCX pages.
  void MakePages(const std::string& name, int pages) {
    std::string dir = Host("C:\\FAXIMG\\" + name);
    std::filesystem::create_directories(dir);
    std::string pbm = dir + "/page.pbm";
    WritePage(pbm, 1728, 120);
    for (int p = 1; p <= pages; ++p) {
      char file[32];
      std::snprintf(file, sizeof file, "/CL2PG%03d.pcx", p);
      ASSERT_EQ(std::system(("ppmtopcx " + pbm + " > " + dir + file + " 2>/dev/null").c_str()), 0);
    }
    std::filesystem::remove(pbm);
  }
  // A bi-level page: a black box and a line on white, as PBM (P4).
  static void WritePage(const std::string& path, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P4\n" << width << " " << height << "\n";
    std::size_t stride = (static_cast<std::size_t>(width) + 7) / 8;
    for (int y = 0; y < height; ++y) {
      std::vector<std::uint8_t> row(stride, 0);
      for (int x = 0; x < width; ++x)
        if ((x > 100 && x < 700 && y >= 40 && y < 90) || (y == 100 && x > 800 && x < 1600))
          row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(stride));
    }
  }
  // A 128-byte file transfer record: type, page count, path.
  static Bytes Record(BYTE type, WORD pages, const std::string& path) {
    Bytes r(128, 0);
    r[0] = type;
    lumaro::StoreLE16(r.data() + 13, pages);
    std::memcpy(r.data() + 15, path.data(), std::min<std::size_t>(path.size(), 79));
    return r;
  }
  // A task due now for `number`, with its records (none: tray only).
  LONG Submit(const std::string& number, const std::vector<Bytes>& records, DWORD pages, DWORD colour = 1,
              bool tray = false) {
    Bytes all;
    for (const Bytes& r : records) all.insert(all.end(), r.begin(), r.end());
    return QXCASSubmitATaskEx(number.c_str(), "Ada", 1, colour, 0, 0, tray ? 1 : 0,
                              static_cast<DWORD>(records.size()), records.empty() ? nullptr : all.data(), pages);
  }
  // The usual task: one page directory S0000001 of `pages` pages.
  LONG SubmitPages(const std::string& number, int pages = 1, DWORD colour = 1) {
    MakePages("S0000001", pages);
    return Submit(number, {Record(2, static_cast<WORD>(pages), "C:\\FAXIMG\\S0000001.1")},
                  static_cast<DWORD>(pages), colour);
  }

  // The events of queue `name` ("TASK", "RECV", "LOG"), oldest first.
  std::vector<QueuedEvent> Queue(const std::string& name) {
    Bytes q = ReadHostBytes(Host("C:\\FAXQ\\" + name + ".Q"));
    std::vector<QueuedEvent> out;
    if (q.size() < 4) return out;
    std::size_t count = lumaro::LoadLE16(q.data());
    const char* extension = name == "TASK" ? "TSK" : name == "RECV" ? "RCV" : "LOG";
    for (std::size_t i = 0; i < count && 4 + (i + 1) * 18 <= q.size(); ++i) {
      const std::uint8_t* e = q.data() + 4 + i * 18;
      QueuedEvent ev;
      ev.time = lumaro::LoadLE16(e);
      ev.date = lumaro::LoadLE16(e + 2);
      ev.status = static_cast<SHORT>(lumaro::LoadLE16(e + 10));
      ev.handle = lumaro::LoadLE16(e + 12);
      ev.dials = lumaro::LoadLE16(e + 16);
      char file[32];
      std::snprintf(file, sizeof file, "C:\\FAXQ\\%04X0000.%s", ev.handle, extension);
      Bytes h = ReadHostBytes(Host(file));
      if (h.size() >= 383) {
        ev.transfer_type = h[1];
        ev.records = lumaro::LoadLE16(h.data() + 8);
        ev.number = Text(h.data() + 12, 47);
        ev.connect_seconds = h[124] + 60u * h[125] + 3600u * h[126];
        ev.total_pages = lumaro::LoadLE32(h.data() + 127);
        ev.job = lumaro::LoadLE32(h.data() + 213);
        ev.colour = h[217];
        ev.station = Text(h.data() + 218, 21);
        std::size_t offset = lumaro::LoadLE16(h.data() + 10);
        if (ev.records && h.size() >= offset + 128) ev.path = Text(h.data() + offset + 15, 80);
      }
      out.push_back(ev);
    }
    return out;
  }
  // Pumps until `done` or a generous real-time limit.
  static bool PumpUntil(const std::function<bool()>& done, int limit_ms = 30000) {
    return lumaro::user::PumpMessagesUntil(done, limit_ms);
  }
  // Ticks the machines until `done` (a tick every few real milliseconds).
  bool TickUntil(const std::function<bool()>& done, int ticks = 400) {
    for (int i = 0; i < ticks; ++i) {
      if (done()) return true;
      host_->Tick();
      lumaro::user::PumpMessagesUntil([] { return false; }, 20);
    }
    return done();
  }
  bool LogHas(std::size_t n) { return Queue("LOG").size() >= n; }

  static std::string Text(const std::uint8_t* p, std::size_t size) {
    const char* c = reinterpret_cast<const char*>(p);
    return std::string(c, strnlen(c, size));
  }
  static Bytes ReadHostBytes(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<devgate::test::FakeManager> manager_;
  VdiClient client_ = 0;
  std::unique_ptr<MachineHost> host_;
};

}  // namespace faxflow::test
