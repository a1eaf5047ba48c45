// JPEG files whose data the decoder cannot fill: cut short, with corrupt
// entropy-coded bytes, lost restart markers or an inconsistent progression,
// bytes passed over after a scan's data, they are refused with the decoder's
// warning and hand back no image, through the one-call loads and the reader
// alike; files with bytes passed over between header markers, odd
// sequential scan fields, or lacking only their end marker read to the
// pixels of their whole twins.  The fixtures are encoded
// in the test by libjpeg itself (baseline, restart intervals, one scan per
// component, progressive, arithmetic) besides NIST's baseline files.
#include "media/formats/tests/jpeg_test_support.h"

#include "testing/shared.h"
#include "testing/test_data.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// After <cstdio>: the header uses FILE.
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using jtest::Bytes;
using jtest::Ref;

// ---- Fixtures -------------------------------------------------------------------------------

enum class Coding { Baseline, Restarts, ScanPerComponent, Progressive, Arithmetic };

const char* CodingName(Coding coding) {
  switch (coding) {
    case Coding::Baseline: return "baseline";
    case Coding::Restarts: return "restart intervals";
    case Coding::ScanPerComponent: return "one scan per component";
    case Coding::Progressive: return "progressive";
    case Coding::Arithmetic: return "arithmetic";
  }
  return "?";
}

// A 96 x 80 image with edges and texture in every block, gray or RGB.
Bytes Pattern(int components) {
  constexpr int kWidth = 96, kHeight = 80;
  Bytes pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < components; ++c) {
        const int v = x * (3 + c) + y * (5 - c) + ((x / 8 + y / 8 + c) % 2) * 60 + (x * y + 7 * c) % 17;
        pixels.push_back(static_cast<YUInt8>(v & 0xFF));
      }
    }
  }
  return pixels;
}

// The pattern encoded by libjpeg in the coding given, at quality 90.
Bytes Encode(int components, Coding coding) {
  const Bytes pixels = Pattern(components);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* pBuffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &pBuffer, &size);
  cinfo.image_width = 96;
  cinfo.image_height = 80;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  static const jpeg_scan_info kScanPerComponent[3] = {
      {1, {0, 0, 0, 0}, 0, 63, 0, 0}, {1, {1, 0, 0, 0}, 0, 63, 0, 0}, {1, {2, 0, 0, 0}, 0, 63, 0, 0}};
  switch (coding) {
    case Coding::Baseline: break;
    case Coding::Restarts: cinfo.restart_in_rows = 1; break;
    case Coding::ScanPerComponent:
      cinfo.scan_info = kScanPerComponent;
      cinfo.num_scans = components;
      break;
    case Coding::Progressive: jpeg_simple_progression(&cinfo); break;
    case Coding::Arithmetic: cinfo.arith_code = TRUE; break;
  }
  jpeg_start_compress(&cinfo, TRUE);
  const YSizeType rowBytes = static_cast<YSizeType>(96) * components;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + cinfo.next_scanline * rowBytes);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes file(pBuffer, pBuffer + size);
  free(pBuffer);
  return file;
}

// ---- The file's layout ------------------------------------------------------------------------

// A scan: the offset of its SOS marker, of its entropy-coded data and of the
// marker after that data.
struct Scan {
  YSizeType sos, data, end;
};

std::vector<Scan> ScansOf(const Bytes& file) {
  std::vector<Scan> scans;
  YSizeType i = 2;
  while (i + 4 <= file.size() && file[i] == 0xFF) {
    const YUInt8 marker = file[i + 1];
    if (marker == 0xD9) break;
    const YSizeType length = static_cast<YSizeType>(file[i + 2]) << 8 | file[i + 3];
    if (marker != 0xDA) {
      i += 2 + length;
      continue;
    }
    Scan scan{i, i + 2 + length, i + 2 + length};
    while (scan.end + 1 < file.size() &&
           !(file[scan.end] == 0xFF && file[scan.end + 1] != 0 && (file[scan.end + 1] < 0xD0 || file[scan.end + 1] > 0xD7))) {
      ++scan.end;
    }
    scans.push_back(scan);
    i = scan.end;
  }
  return scans;
}

// The offset of the first segment with this marker before the first scan;
// the file's size when there is none.
YSizeType SegmentAt(const Bytes& file, YUInt8 wanted) {
  YSizeType i = 2;
  while (i + 4 <= file.size() && file[i] == 0xFF && file[i + 1] != 0xDA) {
    if (file[i + 1] == wanted) return i;
    i += 2 + (static_cast<YSizeType>(file[i + 2]) << 8 | file[i + 3]);
  }
  return file.size();
}

// The offset of the frame header, baseline or progressive.
YSizeType FrameAt(const Bytes& file) { return std::min(SegmentAt(file, 0xC0), SegmentAt(file, 0xC2)); }

// The file split after its frame header: the head, then each scan with the
// table segments before it (the end marker left out); and joined again.
std::vector<Bytes> ScanGroups(const Bytes& file, Bytes* pHead) {
  const YSizeType frame = FrameAt(file);
  YSizeType from = frame + 2 + (static_cast<YSizeType>(file[frame + 2]) << 8 | file[frame + 3]);
  *pHead = Bytes(file.begin(), file.begin() + static_cast<long>(from));
  std::vector<Bytes> groups;
  for (const Scan& scan : ScansOf(file)) {
    groups.emplace_back(file.begin() + static_cast<long>(from), file.begin() + static_cast<long>(scan.end));
    from = scan.end;
  }
  return groups;
}

Bytes Joined(const Bytes& head, const std::vector<Bytes>& groups) {
  Bytes out = head;
  for (const Bytes& g : groups) out.insert(out.end(), g.begin(), g.end());
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

Bytes Inserted(const Bytes& file, YSizeType at, const Bytes& bytes) {
  Bytes out(file.begin(), file.begin() + static_cast<long>(at));
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.insert(out.end(), file.begin() + static_cast<long>(at), file.end());
  return out;
}

Bytes Overwritten(Bytes file, YSizeType at, const Bytes& bytes) {
  for (YSizeType i = 0; i < bytes.size() && at + i < file.size(); ++i) file[at + i] = bytes[i];
  return file;
}

// ---- Loading ----------------------------------------------------------------------------------

struct Outcome {
  YResult result = 0;
  std::string message;
  Bytes pixels;
  bool image = false;
};

// The three ways in: the format's one-call load, the detected one-call load
// and a reader of the format over a memory stream.
enum class Way { JpegLoad, DetectedLoad, Reader };

Outcome Load(const Bytes& file, Way way) {
  Outcome outcome;
  Ref image;
  const void* pData = file.empty() ? static_cast<const void*>("") : file.data();
  if (way == Way::JpegLoad) {
    outcome.result = YJpegLoadImageFromMemory(pData, file.size(), image.out());
  } else if (way == Way::DetectedLoad) {
    outcome.result = YImageCreateFromMemory(pData, file.size(), nullptr, 0, nullptr, nullptr, image.out());
  } else {
    HYObject hFormat = nullptr;
    Y_EXPECT_OK(YImageFormatGetJpeg(&hFormat));
    jtest::StreamRef stream;
    Y_EXPECT_OK(YMemoryStreamCreateFromMemory(const_cast<void*>(pData), file.size(), yfaRead, Y_FALSE, &stream.h));
    Ref reader, info;
    outcome.result = YImageReaderCreate(hFormat, stream.h, 0, reader.out());
    if (Y_SUCCEEDED(outcome.result)) outcome.result = YImageReaderRead(reader.get(), 0, info.out(), image.out());
  }
  if (Y_FAILED(outcome.result)) outcome.message = ytest::TakeLastMessage();
  ycore::ErrorClearLast();
  outcome.image = image.get() != nullptr;
  if (image.get() != nullptr) outcome.pixels = jtest::PixelsOf(image.get());
  return outcome;
}

constexpr Way kWays[] = {Way::JpegLoad, Way::DetectedLoad, Way::Reader};

const char* WayName(Way way) {
  return way == Way::JpegLoad ? "JPEG load" : way == Way::DetectedLoad ? "detected load" : "reader";
}

// ---- The damages --------------------------------------------------------------------------------

const std::string kDamaged = "JPEG data is damaged: ";
const std::string kEof = kDamaged + "Premature end of JPEG file";
const std::string kCorrupt = kDamaged + "Corrupt JPEG data: ";
// Bytes passed over before the end marker (the Huffman decoder, which reads
// ahead, may have taken some of them as bits).
const std::string kExtraneous = kCorrupt;

// What a damaged copy must give: its whole twin's pixels, or a refusal whose
// message starts so.
struct Expect {
  bool same;
  std::string refusal;
};

void ExpectOutcome(const Bytes& damaged, const Bytes& whole, const Expect& expect) {
  const Outcome reference = Load(whole, Way::JpegLoad);
  Y_ASSERT_OK(reference.result) << reference.message;
  for (Way way : kWays) {
    SCOPED_TRACE(WayName(way));
    const Outcome outcome = Load(damaged, way);
    if (expect.same) {
      Y_EXPECT_OK(outcome.result) << outcome.message;
      EXPECT_TRUE(outcome.pixels == reference.pixels);
    } else {
      EXPECT_EQ(outcome.result, Y_E_FILE_FORMAT);
      EXPECT_EQ(outcome.message.substr(0, expect.refusal.size()), expect.refusal) << outcome.message;
      EXPECT_FALSE(outcome.image);
    }
  }
}

// The warnings libjpeg itself gives decoding a file (from memory), by code;
// a failure of the decode ends the list with -1.  The error exit jumps back
// over libjpeg's frames only (the fixtures' rows fit the fixed row buffer).
struct WarningsCollector {
  jpeg_error_mgr pub;
  jmp_buf jump;
  int codes[64];
  int count;
};

void CollectWarning(j_common_ptr c, int level) {
  auto* collector = reinterpret_cast<WarningsCollector*>(c->err);
  if (level < 0 && collector->count < 64) collector->codes[collector->count++] = c->err->msg_code;
}

void CollectFailure(j_common_ptr c) {
  auto* collector = reinterpret_cast<WarningsCollector*>(c->err);
  if (collector->count < 64) collector->codes[collector->count++] = -1;
  longjmp(collector->jump, 1);
}

void DecodeCollecting(const Bytes& file, WarningsCollector* collector) {
  jpeg_decompress_struct cinfo;
  static JSAMPLE row[4096];
  cinfo.err = jpeg_std_error(&collector->pub);
  collector->pub.emit_message = CollectWarning;
  collector->pub.error_exit = CollectFailure;
  collector->count = 0;
  jpeg_create_decompress(&cinfo);
  if (setjmp(collector->jump) == 0) {
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    if (static_cast<size_t>(cinfo.output_width) * cinfo.output_components <= sizeof row) {
      while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = row;
        jpeg_read_scanlines(&cinfo, &p, 1);
      }
      jpeg_finish_decompress(&cinfo);
    }
  }
  jpeg_destroy_decompress(&cinfo);
}

std::vector<int> LibjpegWarnings(const Bytes& file) {
  WarningsCollector collector;
  DecodeCollecting(file, &collector);
  return std::vector<int>(collector.codes, collector.codes + collector.count);
}

}  // namespace

// Files cut inside their coded data, at a quarter, half and nine tenths of
// it, are refused whatever their coding: the decoder filled the rest.  The
// warning named is the end of the input, or the bits missing from the last
// row of blocks when the cut lies there.
TEST(JpegDamage, CutFilesAreRefused) {
  Y_SKIP_WITHOUT_TEST_DATA();
  for (int components : {1, 3}) {
    for (Coding coding : {Coding::Baseline, Coding::Restarts, Coding::ScanPerComponent, Coding::Progressive,
                          Coding::Arithmetic}) {
      if (coding == Coding::ScanPerComponent && components == 1) continue;
      SCOPED_TRACE(std::string(CodingName(coding)) + (components == 1 ? ", gray" : ", RGB"));
      const Bytes whole = Encode(components, coding);
      const std::vector<Scan> scans = ScansOf(whole);
      ASSERT_FALSE(scans.empty());
      const YSizeType start = scans.front().data, end = whole.size() - 2;
      for (int percent : {25, 50, 90}) {
        SCOPED_TRACE(percent);
        const YSizeType at = start + (end - start) * static_cast<YSizeType>(percent) / 100;
        ExpectOutcome(Bytes(whole.begin(), whole.begin() + static_cast<long>(at)), whole, {false, kDamaged});
      }
    }
  }
  // NIST's baseline files cut at the same fractions of their bytes.
  for (const char* name : {"data/face/gray/jpegb/face.jpb", "data/face/rgb/jpegb/face.jpb",
                           "data/finger/gray/jpegb/finger.jpb"}) {
    SCOPED_TRACE(name);
    const Bytes whole = jtest::DataFile(jtest::NistPath(name));
    for (int percent : {25, 50, 90}) {
      SCOPED_TRACE(percent);
      const YSizeType at = whole.size() * static_cast<YSizeType>(percent) / 100;
      ExpectOutcome(Bytes(whole.begin(), whole.begin() + static_cast<long>(at)), whole, {false, kDamaged});
    }
  }
}

// Each damage on its fixture: read to the whole file's pixels, or refused
// with the decoder's warning.
TEST(JpegDamage, DamagesThatChangePixelsAreRefusedOthersRead) {
  Y_SKIP_WITHOUT_TEST_DATA();
  using Damage = std::function<Bytes(const Bytes&)>;
  const Damage withoutEnd = [](const Bytes& f) { return Bytes(f.begin(), f.end() - 2); };
  const Damage bytesBeforeEnd = [](const Bytes& f) { return Inserted(f, f.size() - 2, {0x12, 0x34, 0x56}); };
  const Damage bytesBeforeFrame = [](const Bytes& f) {
    return Inserted(f, FrameAt(f), {0x00, 0x21});
  };
  // A byte of the scan header (Ss, Se, Ah/Al: 3, 2 and 1 before the data).
  const auto scanField = [](int before, YUInt8 value) -> Damage {
    return [before, value](const Bytes& f) {
      Bytes d = f;
      d[ScansOf(f).front().data - static_cast<YSizeType>(before)] = value;
      return d;
    };
  };
  // Bytes written over the middle of the first scan's data.
  const auto overMiddle = [](Bytes bytes) -> Damage {
    return [bytes](const Bytes& f) {
      const Scan scan = ScansOf(f).front();
      return Overwritten(f, scan.data + (scan.end - scan.data) / 2, bytes);
    };
  };
  const Damage markerInData = overMiddle({0xFF, 0xD3});
  // One byte of the longest scan's data, from its middle on, set to FF where
  // the next byte makes that a restart marker: a byte corrupted as the
  // decoder can see it.  (Corrupt bits that form valid codes decode
  // silently, and libjpeg-turbo's fast Huffman path decodes an invalid code
  // as symbol 0 without a warning: such damage is not seen.)
  const Damage corruptByte = [](const Bytes& f) {
    const std::vector<Scan> all = ScansOf(f);
    const Scan scan = *std::max_element(all.begin(), all.end(), [](const Scan& a, const Scan& b) {
      return a.end - a.data < b.end - b.data;
    });
    Bytes d = f;
    for (YSizeType i = scan.data + (scan.end - scan.data) / 2; i + 1 < scan.end; ++i) {
      if (d[i] != 0xFF && d[i + 1] >= 0xD0 && d[i + 1] <= 0xD7) {
        d[i] = 0xFF;
        break;
      }
    }
    EXPECT_TRUE(d != f);
    return d;
  };
  // The second restart marker numbered as the fifth.
  const Damage wrongRestart = [](const Bytes& f) {
    Bytes d = f;
    int seen = 0;
    for (YSizeType i = ScansOf(f).front().data; i + 1 < d.size(); ++i) {
      if (d[i] == 0xFF && d[i + 1] >= 0xD0 && d[i + 1] <= 0xD7 && ++seen == 2) {
        d[i + 1] = 0xD5;
        break;
      }
    }
    return d;
  };
  // The scans (each with its tables) rearranged.
  const auto scans = [](std::function<void(std::vector<Bytes>*)> change) -> Damage {
    return [change](const Bytes& f) {
      Bytes head;
      std::vector<Bytes> groups = ScanGroups(f, &head);
      change(&groups);
      return Joined(head, groups);
    };
  };
  const Damage acBeforeDc = scans([](std::vector<Bytes>* g) { std::swap((*g)[0], (*g)[1]); });
  const Damage dcTwice = scans([](std::vector<Bytes>* g) { g->insert(g->begin() + 1, (*g)[0]); });
  const Damage refinementTwice = scans([](std::vector<Bytes>* g) { g->push_back(g->back()); });
  const Damage refinementDropped = scans([](std::vector<Bytes>* g) { g->erase(g->end() - 3); });
  // Cut after the data of the first scan or two: a scan boundary.
  const auto cutAfterScan = [](YSizeType scan) -> Damage {
    return [scan](const Bytes& f) { return Bytes(f.begin(), f.begin() + static_cast<long>(ScansOf(f)[scan].end)); };
  };
  const std::string kProgression = "JPEG data is damaged: Inconsistent progression sequence for component 0";
  struct Case {
    const char* name;
    Coding coding;
    int components;
    Damage damage;
    Expect expect;
  };
  const Case cases[] = {
      // Read to the same pixels.
      {"without its end marker", Coding::Baseline, 1, withoutEnd, {true, ""}},
      {"without its end marker", Coding::Baseline, 3, withoutEnd, {true, ""}},
      {"without its end marker", Coding::Restarts, 3, withoutEnd, {true, ""}},
      {"without its end marker", Coding::ScanPerComponent, 3, withoutEnd, {true, ""}},
      {"bytes before the frame header", Coding::Baseline, 1, bytesBeforeFrame, {true, ""}},
      {"sequential scan with Ss 1", Coding::Baseline, 3, scanField(3, 1), {true, ""}},
      {"sequential scan with Se 0", Coding::Baseline, 3, scanField(2, 0), {true, ""}},
      {"sequential scan with Al 1", Coding::Baseline, 3, scanField(1, 1), {true, ""}},
      {"AC scan before the DC scan", Coding::Progressive, 1, acBeforeDc, {true, ""}},
      // Refused.  Bytes passed over after a scan's data are the sign of a
      // decoder that lost its place: refused even where they are the only
      // change.
      {"bytes before the end marker", Coding::Baseline, 3, bytesBeforeEnd, {false, kExtraneous}},
      {"bytes before the end marker", Coding::Progressive, 3, bytesBeforeEnd, {false, kExtraneous}},
      {"without its end marker", Coding::Progressive, 3, withoutEnd, {false, kEof}},
      {"without its end marker", Coding::Arithmetic, 1, withoutEnd, {false, kEof}},
      {"without its end marker", Coding::Arithmetic, 3, withoutEnd, {false, kEof}},
      {"cut after its second scan", Coding::Progressive, 3, cutAfterScan(1), {false, kEof}},
      {"cut after its first scan", Coding::ScanPerComponent, 3, cutAfterScan(0), {false, kEof}},
      {"corrupt byte", Coding::Baseline, 1, corruptByte, {false, kCorrupt + "premature end of data segment"}},
      {"corrupt byte", Coding::Progressive, 3, corruptByte, {false, kCorrupt + "premature end of data segment"}},
      {"marker inside the data", Coding::Baseline, 3, markerInData, {false, kCorrupt + "premature end of data segment"}},
      {"restart marker out of turn", Coding::Restarts, 3, wrongRestart, {false, kCorrupt + "found marker 0xd5 instead of RST1"}},
      {"DC scan twice", Coding::Progressive, 1, dcTwice, {false, kProgression}},
      {"last refinement twice", Coding::Progressive, 1, refinementTwice, {false, kProgression}},
      {"a refinement dropped", Coding::Progressive, 1, refinementDropped, {false, kProgression}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ", " + CodingName(c.coding) + (c.components == 1 ? ", gray" : ", RGB"));
    const Bytes whole = Encode(c.components, c.coding);
    ExpectOutcome(c.damage(whole), whole, c.expect);
  }
  // NIST's baseline files likewise.
  for (const char* name : {"data/face/rgb/jpegb/face.jpb", "data/finger/gray/jpegb/finger.jpb"}) {
    SCOPED_TRACE(name);
    const Bytes whole = jtest::DataFile(jtest::NistPath(name));
    ExpectOutcome(withoutEnd(whole), whole, {true, ""});
    ExpectOutcome(bytesBeforeEnd(whole), whole, {true, ""});
    ExpectOutcome(corruptByte(whole), whole, {false, kCorrupt + "premature end of data segment"});
    ExpectOutcome(markerInData(whole), whole, {false, kCorrupt + "premature end of data segment"});
  }
}
// One byte changed inside a scan's coded data so that libjpeg's only warning
// is bytes passed over before a marker: its Huffman or arithmetic decoder
// lost its place and ended before the data did.  Such copies are refused,
// whatever marker follows the bytes (the end marker, a restart marker, the
// next scan's tables or SOS); bytes passed over between the header's
// markers, before the first scan, still read (DamagesThatChangePixels...,
// "bytes before the frame header").  The changes are tried from a fixed
// seed over the data of every scan, and every value of every byte of a
// progressive file's first scan (the gray one's: no one-byte change of the
// RGB fixture's interleaved first scan leaves that warning alone).
TEST(JpegDamage, ChangedBytesThatLeaveBytesBeforeAMarkerAreRefused) {
  struct Case {
    Coding coding;
    int components;
    bool firstScanOnly;
  };
  const Case cases[] = {
      {Coding::Baseline, 1, false},    {Coding::Baseline, 3, false},   {Coding::Restarts, 3, false},
      {Coding::Progressive, 3, false}, {Coding::Progressive, 1, true},  {Coding::Arithmetic, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(CodingName(c.coding)) + (c.components == 1 ? ", gray" : ", RGB") +
                 (c.firstScanOnly ? ", first scan" : ""));
    const Bytes whole = Encode(c.components, c.coding);
    const std::vector<Scan> scans = ScansOf(whole);
    ASSERT_FALSE(scans.empty());
    const YSizeType from = scans.front().data, to = c.firstScanOnly ? scans.front().end : whole.size() - 2;
    YUInt32 seed = 2024;
    int found = 0;
    // A short first scan is tried byte by byte with every value.
    const int attempts = c.firstScanOnly ? static_cast<int>(to - from) * 256 : 600;
    for (int attempt = 0; attempt < attempts && found < 3; ++attempt) {
      seed = seed * 1103515245u + 12345u;
      const YSizeType at = c.firstScanOnly ? from + static_cast<YSizeType>(attempt / 256) : from + (seed >> 8) % (to - from);
      seed = seed * 1103515245u + 12345u;
      Bytes damaged = whole;
      damaged[at] = c.firstScanOnly ? static_cast<YUInt8>(attempt % 256) : static_cast<YUInt8>(seed >> 16);
      if (damaged[at] == 0xFF || whole[at] == 0xFF || (at > 0 && whole[at - 1] == 0xFF)) continue;
      if (LibjpegWarnings(damaged) != std::vector<int>{JWRN_EXTRANEOUS_DATA}) continue;
      SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(damaged[at]));
      ++found;
      ExpectOutcome(damaged, whole, {false, kCorrupt});
      const Outcome outcome = Load(damaged, Way::JpegLoad);
      EXPECT_NE(outcome.message.find("extraneous bytes before marker 0x"), std::string::npos) << outcome.message;
    }
    EXPECT_GT(found, 0);
  }
  // The shared fingerprint probe with one byte of its scan changed: libjpeg
  // passes over 9 bytes before the end marker, its only warning.
  Y_SKIP_WITHOUT_TEST_DATA();
  const Bytes probe = jtest::DataFile(jtest::DataPath("fingerprint-pairs/probe.jpeg"));
  ASSERT_GT(probe.size(), 12953u);
  ASSERT_EQ(0x5A, probe[12953]);
  Bytes changed = probe;
  changed[12953] = 0x07;
  EXPECT_EQ(LibjpegWarnings(changed), std::vector<int>{JWRN_EXTRANEOUS_DATA});
  ExpectOutcome(changed, probe, {false, kCorrupt + "9 extraneous bytes before marker 0xd9"});
}
