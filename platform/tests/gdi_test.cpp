// Bitmaps through the platform layer, against whichever backend is built (the
// in-process table on POSIX, gdi32 on Windows): sections from BITMAPINFO
// blocks and their object records, colour tables through memory contexts,
// device-dependent bitmaps and their bits, brushes, and deleted handles.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A BITMAPINFO block: a 40-byte header (or a 12-byte one), optional masks,
// then colour entries.
struct InfoBlock {
  // The block only grows at its end, so callers add the header first, then masks, then colours.
  // The address passed on as bytes.data() holds only once the last append is done, since growth
  // can move the storage.
  std::vector<uint8_t> bytes;
  void U16(uint16_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  // Lowest byte first, as the header is laid out in memory: a height of -3 arrives here as
  // 0xFFFFFFFD and is stored as FD FF FF FF.
  void U32(uint32_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
};

InfoBlock InfoHeader(uint32_t size, int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                     uint32_t colorsUsed) {
  InfoBlock b;
  b.U32(size);
  b.U32(static_cast<uint32_t>(width));
  b.U32(static_cast<uint32_t>(height));
  b.U16(1);
  b.U16(bits);
  b.U32(compression);
  b.U32(0);     // image size
  b.U32(3780);  // 96 dpi
  b.U32(3780);
  b.U32(colorsUsed);
  b.U32(0);
  // The fields above fill 40 bytes, so this extends a 108-byte header but would cut a smaller one
  // short. A caller testing a smaller size has to build 40 bytes and change the size field
  // afterwards.
  b.bytes.resize(size, 0);  // the longer headers' further fields stay zero
  return b;
}

// Entry i of a test colour table: blue, green, red distinct per entry.
void AddColours(InfoBlock* b, uint32_t count, uint32_t entrySize) {
  for (uint32_t i = 0; i < count; ++i) {
    // The bytes wrap modulo 256: entry 40 is 40, 215, 24 (280 - 256). As 7 is odd, the red values
    // stay distinct over a full 256-entry table too, so a shifted or swapped entry shows up in a
    // comparison.
    b->bytes.insert(b->bytes.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    if (entrySize == 4) b->bytes.push_back(0);
  }
}

// Owns the section's handle until the end of the scope, so a test that leaves early through an
// ASSERT still deletes it. pBits points into the section and is not freed separately. A copy would
// delete the same handle twice.
struct Section {
  void* handle = nullptr;
  void* pBits = nullptr;
  ~Section() {
    if (handle != nullptr) {
      EXPECT_NE(0, YPlatformDeleteObject(handle));
    }
  }
};

YPlatformDibSection QuerySection(void* hBitmap) {
  YPlatformDibSection d;
  // The fill makes a field that the call left unwritten stand out as 0xCC bytes instead of passing
  // as a plausible zero.
  std::memset(&d, 0xCC, sizeof d);
  // The count returned tells which record was written: 104 is the full section record, against 32
  // for a bare bitmap. The check is not fatal, so after a failure the caller goes on comparing the
  // fill bytes.
  EXPECT_EQ(104, YPlatformGetObjectW(hBitmap, sizeof d, &d));
  return d;
}

TEST(PlatformBitmap, SectionsReportTheirLayout) {
  struct Case {
    uint32_t headerSize;
    int32_t width, height;
    uint16_t bits;
    uint32_t compression;
    uint32_t masks[3];  // given after a 40-byte header, or inside a longer one
    int32_t widthBytes;
    uint32_t reportedCompression;
    uint32_t reportedMasks[3];
  };
  // Heights come back as row counts, and 16 bits without masks as the 5-5-5
  // bit fields they mean; 32 bits without masks stay without.
  const Case cases[] = {
      {40, 5, 3, 1, 0, {}, 4, 0, {0, 0, 0}},                                      // 1-bit: 4-byte rows
      {40, 9, 2, 4, 0, {}, 8, 0, {0, 0, 0}},                                      // 4-bit
      {40, 5, -3, 8, 0, {}, 8, 0, {0, 0, 0}},                                     // 8-bit, top-down
      {40, 3, 2, 24, 0, {}, 12, 0, {0, 0, 0}},                                    // 24-bit: 9 bytes padded to 12
      {40, 3, 2, 16, 0, {}, 8, 3, {0x7C00, 0x03E0, 0x001F}},                      // 16-bit: 5-5-5
      {40, 3, 2, 16, 3, {0xF800, 0x07E0, 0x001F}, 8, 3, {0xF800, 0x07E0, 0x001F}},  // 16-bit: 5-6-5 bit fields
      {40, 3, 2, 32, 0, {}, 12, 0, {0, 0, 0}},                                    // 32-bit
      {40, 3, 2, 32, 3, {0xFF0000, 0xFF00, 0xFF}, 12, 3, {0xFF0000, 0xFF00, 0xFF}},
      {108, 2, 2, 32, 3, {0xFF00, 0xFF0000, 0xFF000000}, 8, 3, {0xFF00, 0xFF0000, 0xFF000000}},  // masks in the header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.headerSize << " " << c.bits << "-bit " << c.width << " x " << c.height);
    InfoBlock b = InfoHeader(c.headerSize, c.width, c.height, c.bits, c.compression, 0);
    if (c.compression == Y_PLATFORM_BI_BITFIELDS) {
      if (c.headerSize == 40) {
        // After a 40-byte header the three masks come directly behind it, ahead of any colour
        // entries, so they must be appended before AddColours runs.
        for (uint32_t m : c.masks) b.U32(m);
      } else {
        // The longer header has its mask fields at offsets 40, 44 and 48. They are already there
        // as zeros and are overwritten in place, as appending would put them behind the header.
        for (int i = 0; i < 3; ++i) std::memcpy(&b.bytes[40 + 4 * i], &c.masks[i], 4);
      }
    }
    // With a colour count of 0 in the header the table has its full length for the depth, such as
    // 16 entries at 4 bits, so that many must follow.
    if (c.bits <= 8) AddColours(&b, 1u << c.bits, 4);
    Section s;
    s.handle = YPlatformCreateDIBSection(nullptr, b.bytes.data(), Y_PLATFORM_DIB_RGB_COLORS, &s.pBits, nullptr, 0);
    ASSERT_NE(nullptr, s.handle);
    ASSERT_NE(nullptr, s.pBits);
    // The sign of the height only gives the row order. The 8-bit case with height -3 has 3 rows of
    // 8 bytes, so 24 bytes are filled below.
    const uint32_t rows = static_cast<uint32_t>(c.height < 0 ? -c.height : c.height);
    std::memset(s.pBits, 0x5A, static_cast<size_t>(c.widthBytes) * rows);  // the whole image is writable

    const YPlatformDibSection d = QuerySection(s.handle);
    EXPECT_EQ(0, d.bitmap.type);
    EXPECT_EQ(c.width, d.bitmap.width);
    EXPECT_EQ(static_cast<int32_t>(rows), d.bitmap.height);
    // Section rows are padded to 4 bytes: 9 pixels of 4 bits take 36 bits, so 5 bytes, and the row
    // becomes 8.
    EXPECT_EQ(c.widthBytes, d.bitmap.widthBytes);
    EXPECT_EQ(1, d.bitmap.planes);
    EXPECT_EQ(c.bits, d.bitmap.bitsPerPixel);
    EXPECT_EQ(s.pBits, d.bitmap.pBits);
    EXPECT_EQ(40u, d.header.size);
    EXPECT_EQ(c.width, d.header.width);
    EXPECT_EQ(static_cast<int32_t>(rows), d.header.height);
    EXPECT_EQ(c.bits, d.header.bitCount);
    EXPECT_EQ(c.reportedCompression, d.header.compression);
    EXPECT_EQ(3780, d.header.xPelsPerMeter);
    {
      EXPECT_EQ(c.reportedMasks[0], d.bitFields[0]);
      EXPECT_EQ(c.reportedMasks[1], d.bitFields[1]);
      EXPECT_EQ(c.reportedMasks[2], d.bitFields[2]);
    }
    EXPECT_EQ(nullptr, d.hSection);
    EXPECT_EQ(c.bits <= 8 ? 1u << c.bits : 0u, d.header.clrUsed);  // the table's length
    // The block gave an image size of 0, so this value is worked out by the backend: the 24-bit
    // case has 12 bytes by 2 rows, 24.
    EXPECT_EQ(static_cast<uint32_t>(c.widthBytes) * rows, d.header.sizeImage);

    // Room for the bitmap record only: that record.
    YPlatformBitmap bm;
    // The same handle answers with a shorter record when the size passed has no room for the full
    // one.
    EXPECT_EQ(32, YPlatformGetObjectW(s.handle, sizeof bm, &bm));
    EXPECT_EQ(s.pBits, bm.pBits);
  }
}

// Colour entries as the section keeps them: blue, green, red, reserved.
std::vector<uint8_t> ReadColourTable(void* hSection, uint32_t count, uint32_t* pCopied) {
  std::vector<uint8_t> colours(static_cast<size_t>(count) * 4, 0xEE);
  void* hdc = YPlatformCreateCompatibleDC(nullptr);
  EXPECT_NE(nullptr, hdc);
  // The colour table is read through a device context, so the section has to be selected first.
  // The bitmap it displaces is kept, to be put back before the context is deleted.
  void* previous = YPlatformSelectObject(hdc, hSection);
  EXPECT_NE(nullptr, previous);
  EXPECT_NE(Y_PLATFORM_HGDI_ERROR, previous);
  *pCopied = YPlatformGetDIBColorTable(hdc, 0, count, colours.data());
  // Selecting returns what was selected until then, so getting hSection back shows it was in place
  // during the read. It also releases the section, which the caller deletes later.
  EXPECT_EQ(hSection, YPlatformSelectObject(hdc, previous));
  EXPECT_NE(0, YPlatformDeleteDC(hdc));
  return colours;
}

TEST(PlatformBitmap, ColourTablesComeBackThroughAMemoryContext) {
  struct Case {
    uint32_t headerSize;  // 12: 3-byte entries
    uint16_t bits;
    uint32_t colorsUsed;
    uint32_t entries;     // given and read back
  };
  const Case cases[] = {
      {40, 8, 0, 256}, {40, 8, 16, 16}, {40, 4, 0, 16}, {40, 1, 2, 2}, {12, 8, 0, 256}, {12, 4, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.headerSize << " " << c.bits << "-bit, " << c.colorsUsed << " used");
    InfoBlock b;
    if (c.headerSize == 12) {
      // The short header is a 4-byte size and four 16-bit fields, 12 bytes in all: width 4, height
      // 3, one plane and the depth. It has no colour count, so the table is always full length.
      b.U32(12);
      b.U16(4);
      b.U16(3);
      b.U16(1);
      b.U16(c.bits);
    } else {
      b = InfoHeader(40, 4, 3, c.bits, 0, c.colorsUsed);
    }
    AddColours(&b, c.entries, c.headerSize == 12 ? 3 : 4);
    Section s;
    s.handle = YPlatformCreateDIBSection(nullptr, b.bytes.data(), Y_PLATFORM_DIB_RGB_COLORS, &s.pBits, nullptr, 0);
    ASSERT_NE(nullptr, s.handle);
    uint32_t copied = 0;
    const std::vector<uint8_t> colours = ReadColourTable(s.handle, c.entries, &copied);
    ASSERT_EQ(c.entries, copied);
    // The fourth byte of each entry is reserved and is not compared.
    for (uint32_t i = 0; i < c.entries; ++i) {
      EXPECT_EQ(uint8_t(i), colours[4 * i]) << i;
      EXPECT_EQ(uint8_t(255 - i), colours[4 * i + 1]) << i;
      EXPECT_EQ(uint8_t(i * 7), colours[4 * i + 2]) << i;
    }
    const YPlatformDibSection d = QuerySection(s.handle);
    // The case with 16 colours at 8 bits reads back 16 entries but still reports 256 here.
    EXPECT_EQ(1u << c.bits, d.header.clrUsed);  // the table's room, entries not given are zero
    // A section made from the short header is described in the 40-byte form, so its 16-bit sizes
    // must come back widened correctly.
    if (c.headerSize == 12) {
      EXPECT_EQ(4, d.header.width);
      EXPECT_EQ(3, d.header.height);
      EXPECT_EQ(c.bits, d.header.bitCount);
    }
  }
}

TEST(PlatformBitmap, SectionsWithoutATableGiveNoColours) {
  InfoBlock b = InfoHeader(40, 2, 2, 24, 0, 0);
  Section s;
  s.handle = YPlatformCreateDIBSection(nullptr, b.bytes.data(), Y_PLATFORM_DIB_RGB_COLORS, &s.pBits, nullptr, 0);
  ASSERT_NE(nullptr, s.handle);
  uint32_t copied = 7;
  // Selecting a 24-bit section works like any other, and only the count of colours is zero,
  // although 16 are asked for.
  ReadColourTable(s.handle, 16, &copied);
  EXPECT_EQ(0u, copied);
}

TEST(PlatformBitmap, DeviceDependentBitmapsKeepTheirBits) {
  struct Case {
    int32_t width, height;
    uint32_t bits;
    int32_t widthBytes;  // rows padded to 2 bytes
  };
  const Case cases[] = {{3, 2, 32, 12}, {3, 2, 16, 6}, {5, 3, 8, 6}, {3, 2, 4, 2}, {9, 2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << "-bit " << c.width << " x " << c.height);
    std::vector<uint8_t> pixels(static_cast<size_t>(c.widthBytes) * c.height);
    // Neighbouring bytes differ (11, 48, 85 and so on), so swapped or shifted rows are noticed.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 + 11);
    void* hBitmap = YPlatformCreateBitmap(c.width, c.height, 1, c.bits, pixels.data());
    ASSERT_NE(nullptr, hBitmap);
    YPlatformDibSection d;
    std::memset(&d, 0xCC, sizeof d);
    ASSERT_EQ(32, YPlatformGetObjectW(hBitmap, sizeof d, &d));  // a bitmap record even with room for more
    EXPECT_EQ(0, d.bitmap.type);
    EXPECT_EQ(c.width, d.bitmap.width);
    EXPECT_EQ(c.height, d.bitmap.height);
    EXPECT_EQ(c.widthBytes, d.bitmap.widthBytes);
    EXPECT_EQ(1, d.bitmap.planes);
    EXPECT_EQ(c.bits, d.bitmap.bitsPerPixel);
    // The pixels of such a bitmap have no address to offer, so they are read through
    // YPlatformGetBitmapBits below.
    EXPECT_EQ(nullptr, d.bitmap.pBits);

    // The buffer is 8 bytes too large on purpose: the count returned must be the bitmap's own
    // size, not the size asked for.
    std::vector<uint8_t> back(pixels.size() + 8, 0);
    ASSERT_EQ(static_cast<int32_t>(pixels.size()),
              YPlatformGetBitmapBits(hBitmap, static_cast<int32_t>(back.size()), back.data()));
    back.resize(pixels.size());
    if (c.bits == 1 || c.bits == 4) {  // only the bits of the pixels themselves are kept
      const uint32_t used = static_cast<uint32_t>(c.width) * c.bits;
      for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t bitInRow = static_cast<uint32_t>(i % c.widthBytes) * 8;
        // Counts the leading bits of this byte that belong to pixels. With 9 pixels of 1 bit, the
        // row's first byte keeps 8 and its second keeps 1, as 9 - 8; the mask is then the low byte
        // of 0xFF00 >> 1, 0x80.
        const uint32_t keep = bitInRow + 8 <= used ? 8 : bitInRow >= used ? 0 : used - bitInRow;
        const uint8_t mask = static_cast<uint8_t>(0xFF00 >> keep);
        EXPECT_EQ(pixels[i] & mask, back[i] & mask) << i;
      }
    } else if (c.bits == 8 || c.bits == 32) {
      for (size_t i = 0; i < pixels.size(); ++i) {
        // Skips padding: a row of 5 pixels at 8 bits has 6 bytes, and the byte in column 5 is not
        // compared.
        if (static_cast<int32_t>(i % c.widthBytes) < c.width * static_cast<int32_t>(c.bits / 8)) {
          EXPECT_EQ(pixels[i], back[i]) << i;
        }
      }
    } else {
      // The 16-bit case has 3 pixels in 6 bytes, so there is no padding and whole buffers can be
      // compared.
      EXPECT_EQ(pixels, back);
    }
    // Fewer bytes asked for: that many.
    EXPECT_EQ(4, YPlatformGetBitmapBits(hBitmap, 4, back.data()));
    EXPECT_NE(0, YPlatformDeleteObject(hBitmap));
  }
}

TEST(PlatformBitmap, BrushesHaveTheirOwnRecord) {
  void* hBrush = YPlatformCreateSolidBrush(0x00336699);
  ASSERT_NE(nullptr, hBrush);
  YPlatformDibSection room;
  YPlatformLogBrush brush;
  // The room offered is much larger than a brush needs, so the 16 returned depends on the kind of
  // object and not on the size passed.
  ASSERT_EQ(16, YPlatformGetObjectW(hBrush, sizeof room, &room));
  std::memcpy(&brush, &room, sizeof brush);
  EXPECT_EQ(0u, brush.style);
  EXPECT_EQ(0x00336699u, brush.color);
  EXPECT_NE(0, YPlatformDeleteObject(hBrush));
}

TEST(PlatformBitmap, DeletedHandlesAreRefused) {
  InfoBlock b = InfoHeader(40, 2, 2, 24, 0, 0);
  // Raw variables are used instead of Section, whose destructor would expect a second delete of
  // this handle to succeed.
  void* pBits = nullptr;
  void* hSection = YPlatformCreateDIBSection(nullptr, b.bytes.data(), Y_PLATFORM_DIB_RGB_COLORS, &pBits, nullptr, 0);
  ASSERT_NE(nullptr, hSection);
  ASSERT_NE(0, YPlatformDeleteObject(hSection));
  YPlatformDibSection d;
  EXPECT_EQ(0, YPlatformGetObjectW(hSection, sizeof d, &d));
#if !defined(_WIN32)
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
  EXPECT_EQ(0, YPlatformGetObjectW(reinterpret_cast<void*>(uintptr_t{0x1234}), sizeof d, &d));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
  EXPECT_EQ(0, YPlatformDeleteObject(hSection));
  EXPECT_EQ(Y_PLATFORM_ERROR_INVALID_HANDLE, YPlatformGetLastError());
#endif
  EXPECT_EQ(0, YPlatformGetBitmapBits(hSection, 12, &d));
  void* hdc = YPlatformCreateCompatibleDC(nullptr);
  ASSERT_NE(nullptr, hdc);
  void* selected = YPlatformSelectObject(hdc, hSection);
  // Either failure value is accepted. The refused call leaves the context as it was, so deleting
  // it next still succeeds.
  EXPECT_TRUE(selected == nullptr || selected == Y_PLATFORM_HGDI_ERROR);
  EXPECT_NE(0, YPlatformDeleteDC(hdc));
  // The context is now a deleted handle itself, and both selecting into it and deleting it again
  // must fail.
  EXPECT_EQ(nullptr, YPlatformSelectObject(hdc, hSection));
  EXPECT_EQ(0, YPlatformDeleteDC(hdc));
  EXPECT_EQ(1, YPlatformGdiFlush());
}

TEST(PlatformBitmap, MalformedHeadersMakeNoSection) {
  struct Case {
    uint32_t headerSize;
    int32_t width, height;
    uint16_t bits;
    uint32_t compression;
  };
  const Case cases[] = {
      {40, 0, 2, 24, 0},   // no width
      {40, -2, 2, 24, 0},  // negative width
      {40, 2, 2, 7, 0},    // no such depth
      {40, 2, 2, 24, 3},   // bit fields at 24 bits
      {20, 2, 2, 24, 0},   // no such header
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.headerSize << " " << c.bits << "-bit " << c.width << " x " << c.height);
    // The 20-byte case still gets a full 40-byte block, and only its size field is changed on the
    // next line. One byte is enough for that, as the sizes used here are below 256.
    InfoBlock b = InfoHeader(c.headerSize < 40 ? 40 : c.headerSize, c.width, c.height, c.bits, c.compression, 0);
    b.bytes[0] = static_cast<uint8_t>(c.headerSize);
    // Leaves room for three masks behind the header, which the bit-field case calls for.
    b.bytes.resize(b.bytes.size() + 12, 0);
    // Starts as a non-null value, so the null expected afterwards must have been written by the
    // failing call.
    void* pBits = reinterpret_cast<void*>(uintptr_t{1});
    EXPECT_EQ(nullptr,
              YPlatformCreateDIBSection(nullptr, b.bytes.data(), Y_PLATFORM_DIB_RGB_COLORS, &pBits, nullptr, 0));
    EXPECT_EQ(nullptr, pBits);
  }
}

}  // namespace
