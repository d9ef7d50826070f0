// The colour print channel (16): the device takes the colour print stream
// of a job (platform/copystage/README.md) and, when the PC closes the
// channel, prints it: below its folder, "color/job_NNN.pcl" keeps the
// stream as it came and "color/page_NNN.ppm" each printed page (numbered
// over all jobs), with a transcript line naming what was read and any
// fault of the stream.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/copystage/pcl_reader.h"
#include "platform/device/sim/channels.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

std::string Numbered(const std::string& dir, const char* stem, int n, const char* ext) {
  char name[48];
  std::snprintf(name, sizeof name, "%s_%03d.%s", stem, n, ext);
  return dir + "/" + name;
}

int NextFree(const std::string& dir, const char* stem, const char* ext) {
  int n = 1;
  for (struct stat st{}; stat(Numbered(dir, stem, n, ext).c_str(), &st) == 0;) ++n;
  return n;
}

void WritePage(const std::string& path, const pclstream::Page& page) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << page.pixels << " " << page.rows.size() << "\n255\n";
  for (const auto& row : page.rows) out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
}

class ColorPrint : public ChannelService {
 public:
  explicit ColorPrint(Device& device) : device_(device) {}
  std::size_t Take(Session&, std::span<const std::uint8_t> bytes) override {
    stream_.insert(stream_.end(), bytes.begin(), bytes.end());
    return bytes.size();
  }
  std::size_t Room(const Session& session) const override { return session.size; }
  void Closing(Session&) override {
    if (stream_.empty()) return;
    const std::string dir = device_.folder() + "/color";
    mkdir(dir.c_str(), 0700);
    int job_no = NextFree(dir, "job", "pcl");
    std::ofstream(Numbered(dir, "job", job_no, "pcl"), std::ios::binary)
        .write(reinterpret_cast<const char*>(stream_.data()), static_cast<std::streamsize>(stream_.size()));
    pclstream::Job job = pclstream::ReadJob(stream_);
    int page_no = NextFree(dir, "page", "ppm");
    for (const pclstream::Page& page : job.pages) WritePage(Numbered(dir, "page", page_no++, "ppm"), page);
    device_.transcript().Add("color job " + std::to_string(job_no) + " bytes=" + std::to_string(stream_.size()) +
                             " pages=" + std::to_string(job.pages.size()) + " start=" + std::to_string(job.started) +
                             " end=" + std::to_string(job.ended) + " resets=" + std::to_string(job.resets) +
                             (job.error.empty() ? "" : " fault=\"" + job.error + "\""));
    stream_.clear();
  }

 private:
  Device& device_;
  Bytes stream_;
};

}  // namespace

std::unique_ptr<ChannelService> MakeColorPrint(Device& device) { return std::make_unique<ColorPrint>(device); }

}  // namespace lumaro::device::sim
