// vdiUpDnSetScanParms and the image tuning it reads from the product INI.
//
// Tuning keys: "SharpeningCoeff" (object 162, an integer), "ABCThresholds"
// (163, two bytes: the second number, then the first), "IPSetUp" (153, nine
// big-endian u16), "NeutralClip" (165, as 163), "ToneMapR", "ToneMapG",
// "ToneMapB" (166, 768 bytes R, G, B; only when all three are present).
#include "devgate/page/scan_parms.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "devgate/frame/frame_product_ini.h"
#include "devgate/page/page_scan.h"
#include "devgate/pml/pml_access.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr DWORD kObjLevel = 89, kObjResolution = 90, kObjBits = 91, kObjCompression = 92, kObjQuality = 93;
constexpr DWORD kObjIpSetUp = 153, kObjSharpening = 162, kObjAbc = 163, kObjNeutralClip = 165, kObjToneMap = 166;
constexpr DWORD kCompressionJpeg = 6, kCompressionNone = 1;
// 256 numbers of up to three digits with ", " between them: 1280 characters.
constexpr std::size_t kToneMapText = 1400;
constexpr std::size_t kValueText = 256;

// Reads a whole value; a cut value would lose tone map entries.
std::optional<std::string> ReadValue(const std::string& ini, const std::string& section, const char* key,
                                     std::size_t room) {
  std::string text(room, '\0');
  char probe[2] = "";
  // A key that is present may be empty; tell it from an absent one.
  if (GetPrivateProfileString(section.c_str(), key, "\x01", probe, sizeof probe, ini.c_str()) == 1 &&
      probe[0] == '\x01')
    return std::nullopt;
  for (;;) {
    DWORD n = GetPrivateProfileString(section.c_str(), key, "", text.data(), static_cast<DWORD>(text.size()),
                                      ini.c_str());
    if (n + 1 < text.size()) return text.substr(0, n);
    text.assign(text.size() * 2, '\0');
  }
}

struct Tuning {
  std::optional<std::string> sharpening, abc, ipSetUp, neutralClip, toneR, toneG, toneB;
};

void ReadSection(const std::string& ini, const std::string& section, Tuning& t) {
  auto take = [&](std::optional<std::string>& slot, const char* key, std::size_t room) {
    if (auto v = ReadValue(ini, section, key, room)) slot = std::move(v);
  };
  take(t.sharpening, "SharpeningCoeff", kValueText);
  take(t.abc, "ABCThresholds", kValueText);
  take(t.ipSetUp, "IPSetUp", kValueText);
  take(t.neutralClip, "NeutralClip", kValueText);
  take(t.toneR, "ToneMapR", kToneMapText);
  take(t.toneG, "ToneMapG", kToneMapText);
  take(t.toneB, "ToneMapB", kToneMapText);
}

long At(const std::vector<long>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

// Two numbers as two bytes, the second first.
std::array<BYTE, 2> ReversedPair(const std::string& text) {
  std::vector<long> n = ParseTuningNumbers(text, 2);
  return {static_cast<BYTE>(At(n, 1)), static_cast<BYTE>(At(n, 0))};
}

}  // namespace

std::vector<std::string> ImageTuningSections(WORD bits, DWORD crop, DWORD doc_type) {
  static constexpr const char* kDocWords[] = {" CustomDoc", " TextDoc", " PhotoDoc", " MixedDoc"};
  std::string prefix = "Image Scan Parms:";
  std::vector<std::string> out = {prefix + " Default"};
  std::string name = prefix + " " + std::to_string(bits <= 2 ? 1 : bits) + " bit";
  out.push_back(name);
  if (crop == 1 || crop == 2) {
    name += crop == 1 ? " MixedCrop" : " PhotoCrop";
    out.push_back(name);
  }
  if (doc_type < 4) out.push_back(name + kDocWords[doc_type]);
  return out;
}

std::vector<long> ParseTuningNumbers(const std::string& text, std::size_t slots) {
  std::vector<long> out;
  const char* p = text.c_str();
  while (out.size() < slots) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    if (!*p) break;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p) break;
    out.push_back(v);
    p = end;
  }
  return out;
}

VdiError ApplyImageTuning(DWORD registration, const std::string& ini, WORD bits, DWORD crop, DWORD doc_type) {
  if (ini.empty()) return 0;
  Tuning t;
  for (const std::string& section : ImageTuningSections(bits, crop, doc_type)) ReadSection(ini, section, t);
  VdiError r = 0;
  if (t.sharpening) r = PmlSetInt(registration, kObjSharpening, static_cast<DWORD>(At(ParseTuningNumbers(*t.sharpening, 1), 0)));
  if (r >= 0 && t.abc) r = PmlSetBinary(registration, kObjAbc, ReversedPair(*t.abc).data());
  if (r >= 0 && t.ipSetUp) {
    std::vector<long> n = ParseTuningNumbers(*t.ipSetUp, 9);
    BYTE bytes[18];
    for (int i = 0; i < 9; ++i) lumaro::StoreBE16(bytes + 2 * i, static_cast<WORD>(At(n, i)));
    r = PmlSetBinary(registration, kObjIpSetUp, bytes);
  }
  if (r >= 0 && t.neutralClip) r = PmlSetBinary(registration, kObjNeutralClip, ReversedPair(*t.neutralClip).data());
  if (r >= 0 && t.toneR && t.toneG && t.toneB) {
    std::vector<BYTE> map(768, 0);
    const std::string* maps[3] = {&*t.toneR, &*t.toneG, &*t.toneB};
    for (int c = 0; c < 3; ++c) {
      std::vector<long> n = ParseTuningNumbers(*maps[c], 256);
      for (std::size_t i = 0; i < 256; ++i) map[256 * c + i] = static_cast<BYTE>(At(n, i));
    }
    r = PmlSetBinary(registration, kObjToneMap, map.data());
  }
  return r < 0 ? r : 0;
}

}  // namespace devgate

using namespace devgate;

extern "C" {

VdiError vdiUpDnSetScanParms(HWND session, const UpDnScanParms* parms) {
  UpDnSession* s = SessionOf(session);
  if (!s) return kUpDnBadSession;
  if (s->state != 1) return kUpDnBadState;
  if (!parms) return kVdiBadParameter;
  s->scanParms = *parms;
  s->scanParmsSet = true;
  SetUpCropImage(*s);  // a scan without its crop image still scans
  PmlResolution pair{parms->hres, 0, parms->vres, 0};
  VdiError first = PmlSetResolution(s->pmlReg, kObjResolution, &pair);
  if (first >= 0) first = PmlSetInt(s->pmlReg, kObjBits, parms->bits);
  if (first >= 0) first = PmlSetInt(s->pmlReg, kObjLevel, parms->level);
  WORD bits = parms->bits <= 2 ? 1 : parms->bits;
  ApplyImageTuning(s->pmlReg, ProductIniOfDevice(s->device), bits, parms->crop, parms->docType);
  if (parms->bits <= 2) s->scanParms.quality = 0;
  if (first < 0) return first;
  VdiError r = PmlSetInt(s->pmlReg, kObjCompression, s->scanParms.quality > 0 ? kCompressionJpeg : kCompressionNone);
  if (r < 0) return r;
  r = PmlSetInt(s->pmlReg, kObjQuality, s->scanParms.quality);
  return r < 0 ? r : 0;
}

}  // extern "C"
