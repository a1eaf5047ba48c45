// Writes the fuzz targets' generated inputs into a folder, one subfolder per
// target: stored records made through the library and the tests' record
// builders (the seeds of the record targets, the compact template's forms
// and its merges, which the shared data has none of), and the reproducers
// of faults found earlier, each small and made here rather than copied: a
// finger record without minutiae and one saved from a minutiae file against
// each other in the matcher, a voice record of
// a zero-bit frame with a slack byte, a face record of 30 subrecords at minor
// 0, a baseline JPEG with one byte of its scan changed, a 24-bit BMP whose
// colour count is 2^24, a 24-bit BMP of zero height, a TIFF stating its
// ImageLength twice, a JP2 file with another
// stream's SIZ bytes in a box before its own, a PNG cut short and an ISO
// finger minutiae record
// whose minutia the compact writer puts back past the image; and, as a seed,
// a lossless JPEG behind the sizes its frame states, for the lossless target.
//   fuzz_make_inputs OUTPUT_FOLDER SHARED_DATA_FOLDER
#include "adapter/compact_template.h"
#include "biometrics/records/tests/modality_builders.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/stated_size.h"
#include "tools/xyt/xyt_reader.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace yfuzz;
namespace fs = std::filesystem;

fs::path gOut;
int gFailures = 0;

void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(gOut / target);
  std::ofstream file(gOut / target / name, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "fuzz_make_inputs: cannot write %s/%s\n", target.c_str(), name.c_str());
    ++gFailures;
  }
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Save(HYObject hObject, YUInt32 flags, Bytes* pOut) {
  YSizeType size = 0;
  if (Y_FAILED(YObjectGetSize(hObject, flags, &size))) return false;
  pOut->assign(size, 0);
  return Y_SUCCEEDED(YObjectSaveToMemory(hObject, pOut->data(), pOut->size(), flags, &size));
}

// A matcher input: the probe's length in two bytes, the probe, the gallery.
Bytes Pair(const Bytes& probe, const Bytes& gallery) {
  Bytes out = {static_cast<YUInt8>(probe.size() & 0xFF), static_cast<YUInt8>(probe.size() >> 8)};
  out.insert(out.end(), probe.begin(), probe.end());
  out.insert(out.end(), gallery.begin(), gallery.end());
  return out;
}

void CompactInputs(const std::vector<Bytes>& records);

}  // namespace

namespace yfuzz {
std::vector<std::pair<std::string, Bytes>> CallInputs();
}  // namespace yfuzz

namespace {

void FingerInputs(const fs::path& data) {
  const fs::path xyts = data / "fingerprints" / "synthetic-10x8-peer";
  std::vector<Bytes> records;
  for (const char* name : {"101_1.xyt", "101_2.xyt", "102_1.xyt", "105_3.xyt"}) {
    Ref record;
    if (Y_FAILED(yxyt::CreateRecord((xyts / name).string(), yxyt::kDefaultImage, 0,
                                    reinterpret_cast<HYFRecord*>(record.out())))) {
      std::fprintf(stderr, "fuzz_make_inputs: cannot read %s\n", name);
      ++gFailures;
      continue;
    }
    for (YUInt32 version : {1u, 2u, 3u}) {
      Bytes bytes;
      if (Save(record, version << 28, &bytes)) {
        Write("fuzz_frecord", std::string(name) + ".v" + std::to_string(version), bytes);
        if (version == 2) records.push_back(bytes);
      }
    }
  }
  // A record without minutiae, and the two kinds of list templates.
  Ref empty;
  Bytes emptyBytes;
  if (Y_SUCCEEDED(YFRecordCreate(Y_FALSE, 288, 384, 500, 500, 0, reinterpret_cast<HYFRecord*>(empty.out()))) &&
      Save(empty, 0, &emptyBytes)) {
    Write("fuzz_frecord", "no-minutiae.v2", emptyBytes);
  } else {
    ++gFailures;
  }
  CompactInputs(records);
  if (records.size() < 2 || emptyBytes.empty()) return;
  Write("fuzz_matcher", "genuine", Pair(records[0], records[1]));
  Write("fuzz_matcher", "impostor", Pair(records[0], records[2]));
  // The neighbour packing met a set without minutiae as a null array.
  Write("fuzz_matcher", "no-minutiae-probe", Pair(emptyBytes, records[0]));
  Write("fuzz_matcher", "no-minutiae-gallery", Pair(records[0], emptyBytes));
  std::vector<const void*> pointers;
  std::vector<YSizeType> sizes;
  for (const Bytes& r : records) {
    pointers.push_back(r.data());
    sizes.push_back(r.size());
  }
  YSizeType size = 0;
  if (Y_SUCCEEDED(YFTemplateCalculateSize(Y_FALSE, static_cast<YInt32>(records.size()), sizes.data(), &size))) {
    Bytes list(size);
    if (Y_SUCCEEDED(YFTemplateWriteRecords(Y_FALSE, static_cast<YInt32>(records.size()), pointers.data(),
                                           sizes.data(), list.data(), list.size(), &size))) {
      list.resize(size);
      Write("fuzz_minutiae", "finger-list", list);
      Write("fuzz_matcher", "lists", Pair(list, list));
      YSizeType multiSize = 0;
      if (Y_SUCCEEDED(YTemplateCalculateSize(list.size(), 0, 0, 0, 0, &multiSize))) {
        Bytes multi(multiSize);
        if (Y_SUCCEEDED(YTemplateWriteParts(list.data(), list.size(), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                            multi.data(), multi.size(), &multiSize))) {
          multi.resize(multiSize);
          Write("fuzz_minutiae", "multi-modal", multi);
        }
      }
    }
  }
}

// A template merge input: each sample's length in two bytes, then the sample.
Bytes Samples(const std::vector<const Bytes*>& samples) {
  Bytes out;
  for (const Bytes* pSample : samples) {
    out.push_back(static_cast<YUInt8>(pSample->size() & 0xFF));
    out.push_back(static_cast<YUInt8>(pSample->size() >> 8));
    out.insert(out.end(), pSample->begin(), pSample->end());
  }
  return out;
}

// A compact template in one of its forms.
template <typename GetSize, typename WriteForm>
bool WriteCompact(const yadapter::CompactTemplate& t, GetSize getSize, WriteForm write, Bytes* pOut) {
  size_t size = 0;
  if (getSize(&t, &size) != 0) return false;
  pOut->assign(size, 0);
  return write(&t, pOut->data(), &size) == 0;
}

// The compact template's forms of the finger records (version 2), one of
// them with a second set (its main set's first half), and the merges of one,
// two and four of them.
void CompactInputs(const std::vector<Bytes>& records) {
  for (size_t i = 0; i < records.size(); ++i) {
    yadapter::CompactTemplate* t = nullptr;
    if (yadapter::CompactTemplateReadYfr(records[i].data(), records[i].size(), &t) != 0) {
      std::fprintf(stderr, "fuzz_make_inputs: the compact reader refuses finger record %zu\n", i);
      ++gFailures;
      continue;
    }
    const std::string name = "record" + std::to_string(i);
    Write("fuzz_compact_template", name + ".yfr", records[i]);
    Bytes bytes;
    if (WriteCompact(*t, yadapter::CompactTemplateGetFmrSize, yadapter::CompactTemplateWriteFmr, &bytes)) {
      Write("fuzz_compact_template", name + ".fmr", bytes);
    } else {
      ++gFailures;
    }
    if (i == 0 && t->mainCount > 1 && records.size() > 1) {
      t->secondCount = static_cast<uint8_t>(t->mainCount / 2);
      t->secondMinutiae = static_cast<yadapter::CompactMinutia*>(
          std::calloc(t->secondCount, sizeof(yadapter::CompactMinutia)));
      if (t->secondMinutiae != nullptr) {
        std::memcpy(t->secondMinutiae, t->mainMinutiae, t->secondCount * sizeof(yadapter::CompactMinutia));
        t->hasSecondSet = 1;
        t->secondSetQuality = 60;
        if (WriteCompact(*t, yadapter::CompactTemplateGetYfrSize, yadapter::CompactTemplateWriteYfr, &bytes)) {
          Write("fuzz_compact_template", name + "-second-set.yfr", bytes);
          Write("fuzz_template_merge", "second-set-and-plain", Samples({&bytes, &records[1]}));
        } else {
          ++gFailures;
        }
      }
    }
    yadapter::CompactTemplateFree(t);
  }
  // An ISO record of 2 x 2 pixels at 393 pixels per centimetre (998 ppi),
  // one minutia at pixel (1, 1): read at (1, 1) in 500-ppi units, which
  // the ISO writer puts back at pixel (2, 2), outside the image, and refuses.
  const Bytes fmr = {'F', 'M', 'R', 0, ' ', '2', '0', 0, 0, 0, 0, 36, 0, 0, 0, 2, 0, 2, 1, 137, 1, 137,
                     1, 0, 0, 0, 50, 1, 0x40, 1, 0, 1, 10, 50, 0, 0};
  Write("fuzz_compact_template", "iso-pixel-past-the-image", fmr);
  if (records.size() < 4) return;
  Write("fuzz_template_merge", "one", Samples({&records[0]}));
  Write("fuzz_template_merge", "genuine", Samples({&records[0], &records[1]}));
  Write("fuzz_template_merge", "impostor", Samples({&records[0], &records[2]}));
  Write("fuzz_template_merge", "four", Samples({&records[0], &records[1], &records[2], &records[3]}));
}

void ModalityInputs() {
  for (int minor = 0; minor <= 3; ++minor) {
    Write("fuzz_face", "minor" + std::to_string(minor), ybiotest::FaceBytes(minor, 3, 10));
  }
  // Thirty subrecords at minor 0: saved at minor 3, a reader kept 25.
  Write("fuzz_face", "thirty-subrecords-minor0", ybiotest::FaceBytes(0, 30, 4));
  Write("fuzz_iris", "full-and-small", ybiotest::IrisFullAndSmall());
  Write("fuzz_iris", "compact", ybiotest::IrisCompact());
  ybiotest::VoiceLayout both;
  both.bitsPerValue = 2;
  both.frames = {{0x5, 0xC}, {0xF, 0x0}};
  Write("fuzz_voice", "both-blocks", ybiotest::VoiceBytes(both));
  // Thirty-three words, one frame of no bits and one slack byte: 53 bytes
  // that load, saved as 52 that the reader refused.
  ybiotest::Bytes b;
  b.Text("YSR").U8(0x21).U32(53).U8(24).U32(5).U16(1).U32(1).U8(1).U8(2).U8(0).U8(0).U8(0);
  b.Text("BFB").U8(0x10).U32(29).U16(24).U32(21).U32(22).U8(2).U32(33).U8(1).U32(0).U8(0);
  Write("fuzz_voice", "zero-bit-frame-slack", b.v);
  const std::string ini = "; settings\n[Trace]\nLevel = 3 # verbose\nFile=trace.log\n\n[Other]\nkey=\n[Empty]\n";
  Write("fuzz_ini", "sections", Bytes(ini.begin(), ini.end()));
}

void ImageInputs(const fs::path& data) {
  // One byte of a baseline scan changed: libjpeg loses its place and passes
  // bytes over before the end marker.
  Bytes jpeg = ReadFile(data / "fingerprint-pairs" / "probe.jpeg");
  if (jpeg.size() > 12953 && jpeg[12953] == 0x5A) {
    jpeg[12953] = 0x07;
    Write("fuzz_jpeg", "scan-byte-changed", jpeg);
  } else {
    std::fprintf(stderr, "fuzz_make_inputs: probe.jpeg is not the expected file\n");
    ++gFailures;
  }
  // A 4 x 2 24-bit BMP whose colour count (unused at 24 bits) is 2^24.
  ybiotest::Bytes bmp;
  bmp.Text("BM").U32(54 + 24).U32(0).U32(54).U32(40).U32(4).U32(2).U16(1).U16(24).U32(0).U32(24);
  bmp.U32(2835).U32(2835).U32(1u << 24).U32(0);
  for (int i = 0; i < 24; ++i) bmp.U8(static_cast<YUInt32>(i * 10));
  Write("fuzz_bmp", "24-bit-colour-count", bmp.v);
  // A 78-byte 24-bit BMP of 357,913,941 x 0 pixels: no image.
  ybiotest::Bytes flat;
  flat.Text("BM").U32(78).U32(0).U32(54).U32(40).U32(357913941).U32(0).U16(1).U16(24).U32(0).U32(24);
  flat.U32(0).U32(0).U32(0).U32(0);
  for (int i = 0; i < 24; ++i) flat.U8(0);
  Write("fuzz_bmp", "zero-height", flat.v);
  // A JP2 file with the bytes of another code stream's SOC and SIZ (32 x 32)
  // in a box before its code stream box: the file states its code stream's.
  Bytes jp2 = ReadFile(data / "jpeg2000-suite" / "input" / "conformance" / "file1.jp2");
  if (jp2.size() > 32 && Be32(jp2.data() + 12) >= 8 && 12 + Be32(jp2.data() + 12) < jp2.size()) {
    ybiotest::Bytes box;
    box.U8(0).U8(0).U8(0).U8(53).Text("xml ").U8(0xFF).U8(0x4F).U8(0xFF).U8(0x51).U8(0).U8(41).U8(0).U8(0);
    for (YUInt32 v : {32u, 32u, 0u, 0u, 32u, 32u, 0u, 0u}) box.U8(0).U8(0).U8(0).U8(v);
    box.U8(0).U8(1).U8(7).U8(1).U8(1);
    jp2.insert(jp2.begin() + 12 + Be32(jp2.data() + 12), box.v.begin(), box.v.end());
    Write("fuzz_jpeg2000", "size-bytes-in-another-box", jp2);
  } else {
    std::fprintf(stderr, "fuzz_make_inputs: file1.jp2 is not the expected file\n");
    ++gFailures;
  }
  // A lossless JPEG behind the sizes its frame header states, as the
  // lossless target takes them (width and height less one, the depth), so
  // that both of its halves start from a whole stream.
  Bytes lossless = ReadFile(data / "nist" / "imgtools" / "data" / "finger" / "gray" / "jpegl" / "finger.jpl");
  uint8_t marker = 0;
  uint32_t width = 0, height = 0;
  if (JpegFrameHeader(lossless.data(), lossless.size(), &marker, &width, &height) && marker == 0xC3 &&
      width >= 1 && width <= 1024 && height >= 1 && height <= 1024) {
    const Bytes sizes = {static_cast<YUInt8>((width - 1) & 0xFF), static_cast<YUInt8>((width - 1) >> 8),
                         static_cast<YUInt8>((height - 1) & 0xFF), static_cast<YUInt8>((height - 1) >> 8), 8};
    lossless.insert(lossless.begin(), sizes.begin(), sizes.end());
    Write("fuzz_jpeg_lossless", "finger-with-its-sizes", lossless);
  } else {
    std::fprintf(stderr, "fuzz_make_inputs: finger.jpl is not the expected file\n");
    ++gFailures;
  }
  // An 8 x 4 gray TIFF whose directory states ImageLength twice (4, then
  // 2): the reader, as libtiff, takes the first.
  ybiotest::Bytes tiff;
  const YUInt16 entries[][3] = {{256, 3, 8}, {257, 3, 4}, {257, 3, 2}, {258, 3, 8}, {259, 3, 1},
                                {262, 3, 1}, {273, 4, 0}, {277, 3, 1}, {278, 3, 4}, {279, 4, 32}};
  const YUInt32 count = sizeof entries / sizeof entries[0], pixels = 8 + 2 + 12 * count + 4;
  tiff.Text("II").U16(42).U32(8).U16(count);
  for (const auto& e : entries) {
    tiff.U16(e[0]).U16(e[1]).U32(1);
    e[1] == 3 ? tiff.U16(e[2]).U16(0) : tiff.U32(e[0] == 273 ? pixels : e[2]);
  }
  tiff.U32(0);
  for (int i = 0; i < 32; ++i) tiff.U8(static_cast<YUInt32>(i * 8));
  Write("fuzz_tiff", "image-length-twice", tiff.v);
  // A PNG cut inside its image data.
  Bytes png = ReadFile(data / "png-suite" / "png" / "basn0g08.png");
  if (png.size() > 100) {
    png.resize(png.size() / 2);
    Write("fuzz_png", "cut-short", png);
  } else {
    ++gFailures;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_make_inputs OUTPUT_FOLDER SHARED_DATA_FOLDER\n");
    return 2;
  }
  gOut = argv[1];
  StartLibrary();
  FingerInputs(argv[2]);
  ModalityInputs();
  ImageInputs(argv[2]);
  for (const auto& [name, bytes] : CallInputs()) Write("fuzz_calls", name, bytes);
  return gFailures == 0 ? 0 : 1;
}
