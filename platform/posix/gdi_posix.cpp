// Bitmaps without a graphics device interface: an in-process table of the
// objects the image code exchanges with GDI (device-independent sections with
// their pixel memory and colour table, device-dependent bitmaps, memory device
// contexts, solid brushes).  Handles are numbers of this table, checked on
// every call, so an unknown or deleted handle fails with ERROR_INVALID_HANDLE
// instead of being followed.
#include "platform/platform.h"

#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

static_assert(sizeof(void*) == 8, "the bitmap records are the 64-bit layouts");
static_assert(sizeof(YPlatformBitmap) == 32 && offsetof(YPlatformBitmap, widthBytes) == 12 &&
                  offsetof(YPlatformBitmap, planes) == 16 && offsetof(YPlatformBitmap, bitsPerPixel) == 18 &&
                  offsetof(YPlatformBitmap, pBits) == 24,
              "BITMAP layout");
static_assert(sizeof(YPlatformBitmapInfoHeader) == 40 && offsetof(YPlatformBitmapInfoHeader, bitCount) == 14 &&
                  offsetof(YPlatformBitmapInfoHeader, compression) == 16 &&
                  offsetof(YPlatformBitmapInfoHeader, clrUsed) == 32,
              "BITMAPINFOHEADER layout");
static_assert(sizeof(YPlatformDibSection) == 104 && offsetof(YPlatformDibSection, header) == 32 &&
                  offsetof(YPlatformDibSection, bitFields) == 72 && offsetof(YPlatformDibSection, hSection) == 88 &&
                  offsetof(YPlatformDibSection, offset) == 96,
              "DIBSECTION layout");
static_assert(sizeof(YPlatformLogBrush) == 16, "LOGBRUSH layout");

namespace {

enum class Kind { Free, Section, Bitmap, Context, Brush };

// Sizes beyond which a bitmap is refused as not enough memory, as the
// system's 32-bit size fields would be.
constexpr uint64_t kMaxPixelBytes = 0x7FFFFFFFu;

struct Object {
  Kind kind = Kind::Free;
  uint64_t handle = 0;  // the value handed out; 0 while the slot is free
  bool stock = false;   // deleting it does nothing
  // Bitmaps and sections.
  int32_t width = 0, height = 0;  // height as the header gave it (sections: negative for top-down)
  uint16_t bitsPerPixel = 0;
  int32_t widthBytes = 0;         // sections 4-byte rows, bitmaps 2-byte rows
  std::vector<uint8_t> pixels;
  YPlatformBitmapInfoHeader header{};  // sections: the header as recorded for the object query
  uint32_t bitFields[3] = {0, 0, 0};
  std::vector<uint8_t> colours;   // sections: 4-byte entries
  uint64_t selectedInto = 0;      // the context holding it, 0 when none
  // Contexts.
  uint64_t bitmap = 0, brush = 0;
  // Brushes.
  uint32_t colour = 0;
};

static_assert(std::is_nothrow_move_constructible_v<Object>, "a section's pixels stay in place when the table grows");

struct Table {
  std::mutex lock;
  std::vector<Object> objects;
  uint64_t serial = 0;
  uint64_t stockBitmap = 0, stockBrush = 0;
};

// The table lives for the whole process: handles may be used during exit.
Table& TheTable() {
  static Table* pTable = [] {
    auto* t = new Table;
    Object bitmap;
    bitmap.kind = Kind::Bitmap;
    bitmap.stock = true;
    bitmap.width = bitmap.height = 1;
    bitmap.bitsPerPixel = 1;
    bitmap.widthBytes = 2;
    bitmap.pixels.assign(2, 0);
    Object brush;
    brush.kind = Kind::Brush;
    brush.stock = true;
    brush.colour = 0xFFFFFF;
    t->objects.reserve(16);
    for (Object* o : {&bitmap, &brush}) {
      o->handle = (++t->serial << 24) | (t->objects.size() + 1);
      t->objects.push_back(std::move(*o));
    }
    t->stockBitmap = t->objects[0].handle;
    t->stockBrush = t->objects[1].handle;
    return t;
  }();
  return *pTable;
}

uint64_t HandleValue(const void* h) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)); }
void* AsHandle(uint64_t value) { return reinterpret_cast<void*>(static_cast<uintptr_t>(value)); }

// The live object of a handle, NULL with ERROR_INVALID_HANDLE for anything else.
Object* Find(Table& t, const void* h) {
  const uint64_t value = HandleValue(h);
  const uint64_t index = value & 0xFFFFFF;
  if (index == 0 || index > t.objects.size() || t.objects[index - 1].handle != value) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &t.objects[index - 1];
}

Object* FindKind(Table& t, const void* h, Kind a, Kind b = Kind::Free) {
  Object* o = Find(t, h);
  if (o != nullptr && o->kind != a && (b == Kind::Free || o->kind != b)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return o;
}

// Stores an object in a free slot (or a new one) and answers its handle; 0
// with ERROR_NOT_ENOUGH_MEMORY when the table cannot grow.
uint64_t Add(Table& t, Object&& o) {
  size_t index = 0;
  while (index < t.objects.size() && t.objects[index].kind != Kind::Free) ++index;
  if (index >= 0xFFFFFF) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  if (index == t.objects.size()) t.objects.emplace_back();
  o.handle = (++t.serial << 24) | (index + 1);
  t.objects[index] = std::move(o);
  return t.objects[index].handle;
}

void Release(Object& o) { o = Object{}; }

bool IsBitDepth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Bytes per row padded to a multiple of alignment bytes.
uint64_t RowBytes(uint64_t width, uint64_t bits, uint64_t alignment) {
  return (width * bits + 8 * alignment - 1) / (8 * alignment) * alignment;
}

uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t ReadU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Reads a BITMAPINFO into a section object: the header (12 bytes, or 40 and
// longer), masks and colour table.  false with the last error set when the
// system would refuse the block.
bool ParseBitmapInfo(const uint8_t* p, Object* pSection) {
  const uint32_t size = ReadU32(p);
  YPlatformBitmapInfoHeader& h = pSection->header;
  h = YPlatformBitmapInfoHeader{};
  h.size = 40;
  uint32_t entrySize = 4;
  if (size == 12) {  // BITMAPCOREHEADER: 16-bit sizes, always bottom-up, 3-byte colours
    h.width = ReadU16(p + 4);
    h.height = ReadU16(p + 6);
    h.planes = ReadU16(p + 8);
    h.bitCount = ReadU16(p + 10);
    entrySize = 3;
  } else if (size >= 40 && size <= 124) {
    std::memcpy(&h.width, p + 4, 4);
    std::memcpy(&h.height, p + 8, 4);
    h.planes = ReadU16(p + 12);
    h.bitCount = ReadU16(p + 14);
    h.compression = ReadU32(p + 16);
    std::memcpy(&h.xPelsPerMeter, p + 24, 4);
    std::memcpy(&h.yPelsPerMeter, p + 28, 4);
    h.clrUsed = ReadU32(p + 32);
    h.clrImportant = ReadU32(p + 36);
  } else {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return false;
  }
  const bool bitFields = h.compression == Y_PLATFORM_BI_BITFIELDS;
  if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN || h.planes != 1 || !IsBitDepth(h.bitCount) ||
      (h.compression != Y_PLATFORM_BI_RGB && !bitFields) || (bitFields && h.bitCount != 16 && h.bitCount != 32)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return false;
  }
  const uint64_t rows = h.height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(h.height)) : h.height;
  const uint64_t stride = RowBytes(static_cast<uint64_t>(h.width), h.bitCount, 4);
  if (stride > kMaxPixelBytes || stride * rows > kMaxPixelBytes) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  h.sizeImage = static_cast<uint32_t>(stride * rows);

  // Masks: inside a header of 52 bytes or more, else right after a 40-byte one.
  const uint8_t* pTable = p + size;
  if (bitFields) {
    const uint8_t* pMasks = size >= 52 ? p + 40 : p + size;
    for (int i = 0; i < 3; ++i) pSection->bitFields[i] = ReadU32(pMasks + 4 * i);
    if (size < 52) pTable += 12;
  } else if (h.bitCount == 16) {  // recorded as the 5-5-5 bit fields it means
    h.compression = Y_PLATFORM_BI_BITFIELDS;
    pSection->bitFields[0] = 0x7C00, pSection->bitFields[1] = 0x03E0, pSection->bitFields[2] = 0x001F;
  }

  // The colour table of an indexed section has room for 2^bits entries, which
  // the record gives as its length: ColorsUsed of them (all when 0) come from
  // the block, the rest are zero.
  const uint32_t given = h.clrUsed;
  h.clrUsed = 0;
  if (h.bitCount <= 8) {
    const uint32_t most = 1u << h.bitCount;
    const uint32_t count = given == 0 || given > most ? most : given;
    h.clrUsed = most;
    pSection->colours.assign(static_cast<size_t>(most) * 4, 0);
    for (uint32_t i = 0; i < count; ++i) std::memcpy(&pSection->colours[4 * i], pTable + entrySize * i, 3);
  }
  pSection->width = h.width;
  pSection->height = h.height;
  h.height = static_cast<int32_t>(rows);  // the record gives the row count, whatever the order
  pSection->bitsPerPixel = h.bitCount;
  pSection->widthBytes = static_cast<int32_t>(stride);
  pSection->pixels.assign(h.sizeImage, 0);
  return true;
}

YPlatformBitmap BitmapRecord(const Object& o) {
  YPlatformBitmap b{};
  b.type = 0;
  b.width = o.width;
  b.height = o.height < 0 ? -o.height : o.height;
  b.widthBytes = o.widthBytes;
  b.planes = 1;
  b.bitsPerPixel = o.bitsPerPixel;
  b.pBits = o.kind == Kind::Section ? const_cast<uint8_t*>(o.pixels.data()) : nullptr;
  return b;
}

}  // namespace

extern "C" void* YPlatformCreateDIBSection(void* /*hdc*/, const void* pBitmapInfo, uint32_t usage, void** ppBits,
                                           void* hSection, uint32_t offset) {
  if (ppBits != nullptr) *ppBits = nullptr;
  if (pBitmapInfo == nullptr || usage != Y_PLATFORM_DIB_RGB_COLORS || hSection != nullptr || offset != 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  try {
    Object section;
    section.kind = Kind::Section;
    if (!ParseBitmapInfo(static_cast<const uint8_t*>(pBitmapInfo), &section)) return nullptr;
    Table& t = TheTable();
    std::lock_guard<std::mutex> guard(t.lock);
    const uint64_t h = Add(t, std::move(section));
    if (h == 0) return nullptr;
    if (ppBits != nullptr) *ppBits = Find(t, AsHandle(h))->pixels.data();
    return AsHandle(h);
  } catch (const std::bad_alloc&) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

// Drawing is never deferred here: the pixel memory is the section itself.
extern "C" int YPlatformGdiFlush(void) { return 1; }

extern "C" int YPlatformDeleteObject(void* hObject) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  Object* o = Find(t, hObject);
  if (o == nullptr) return 0;
  if (o->kind == Kind::Context) {  // contexts go through DeleteDC
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return 0;
  }
  if (o->stock) return 1;
  if (o->selectedInto != 0) {  // still selected: the context uses it
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  Release(*o);
  return 1;
}

extern "C" int32_t YPlatformGetObjectW(void* hObject, int32_t size, void* pBuffer) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  Object* o = Find(t, hObject);
  if (o == nullptr) return 0;
  switch (o->kind) {
    case Kind::Section:
      if (pBuffer == nullptr) return sizeof(YPlatformDibSection);
      if (size >= static_cast<int32_t>(sizeof(YPlatformDibSection))) {
        YPlatformDibSection d{};
        d.bitmap = BitmapRecord(*o);
        d.header = o->header;
        std::memcpy(d.bitFields, o->bitFields, sizeof d.bitFields);
        d.hSection = nullptr;
        d.offset = 0;
        std::memcpy(pBuffer, &d, sizeof d);
        return sizeof d;
      }
      [[fallthrough]];
    case Kind::Bitmap: {
      if (pBuffer == nullptr) return sizeof(YPlatformBitmap);
      if (size < static_cast<int32_t>(sizeof(YPlatformBitmap))) break;
      const YPlatformBitmap b = BitmapRecord(*o);
      std::memcpy(pBuffer, &b, sizeof b);
      return sizeof b;
    }
    case Kind::Brush: {
      if (pBuffer == nullptr) return sizeof(YPlatformLogBrush);
      if (size < static_cast<int32_t>(sizeof(YPlatformLogBrush))) break;
      const YPlatformLogBrush b{0, o->colour, 0};
      std::memcpy(pBuffer, &b, sizeof b);
      return sizeof b;
    }
    default:  // a context has no record
      YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
      return 0;
  }
  YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
  return 0;
}

extern "C" void* YPlatformCreateCompatibleDC(void* hdc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  if (hdc != nullptr && FindKind(t, hdc, Kind::Context) == nullptr) return nullptr;
  try {
    Object context;
    context.kind = Kind::Context;
    context.bitmap = t.stockBitmap;
    context.brush = t.stockBrush;
    return AsHandle(Add(t, std::move(context)));
  } catch (const std::bad_alloc&) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

extern "C" void* YPlatformSelectObject(void* hdc, void* hObject) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  Object* context = FindKind(t, hdc, Kind::Context);
  if (context == nullptr) return nullptr;
  const uint64_t contextHandle = context->handle;
  Object* o = Find(t, hObject);
  if (o == nullptr) return nullptr;
  if (o->kind == Kind::Brush) {
    const uint64_t previous = context->brush;
    context->brush = o->handle;
    return AsHandle(previous);
  }
  if (o->kind != Kind::Section && o->kind != Kind::Bitmap) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!o->stock && o->selectedInto != 0 && o->selectedInto != contextHandle) {  // held by another context
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const uint64_t previous = context->bitmap;
  if (Object* old = Find(t, AsHandle(previous)); old != nullptr && !old->stock) old->selectedInto = 0;
  if (!o->stock) o->selectedInto = contextHandle;
  context->bitmap = o->handle;
  return AsHandle(previous);
}

extern "C" uint32_t YPlatformGetDIBColorTable(void* hdc, uint32_t start, uint32_t count, void* pColors) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  Object* context = FindKind(t, hdc, Kind::Context);
  if (context == nullptr) return 0;
  Object* o = Find(t, AsHandle(context->bitmap));
  const uint32_t length = o != nullptr && o->kind == Kind::Section ? static_cast<uint32_t>(o->colours.size() / 4) : 0;
  if (pColors == nullptr || start >= length) {  // no section, no table, or nothing from start
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  const uint32_t copied = count < length - start ? count : length - start;
  std::memcpy(pColors, &o->colours[static_cast<size_t>(start) * 4], static_cast<size_t>(copied) * 4);
  return copied;
}

extern "C" int YPlatformDeleteDC(void* hdc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  Object* context = FindKind(t, hdc, Kind::Context);
  if (context == nullptr) return 0;
  if (Object* o = Find(t, AsHandle(context->bitmap)); o != nullptr && !o->stock) o->selectedInto = 0;
  Release(*context);
  return 1;
}

extern "C" int32_t YPlatformGetBitmapBits(void* hBitmap, int32_t size, void* pBits) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  Object* o = FindKind(t, hBitmap, Kind::Bitmap, Kind::Section);
  if (o == nullptr) return 0;
  // Rows of 2-byte multiples, top-down; a section's rows are taken from its
  // own 4-byte rows in display order.
  const uint64_t rows = o->height < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(o->height)) : o->height;
  const uint64_t rowBytes = RowBytes(static_cast<uint64_t>(o->width), o->bitsPerPixel, 2);
  const uint64_t total = rowBytes * rows;
  if (pBits == nullptr) return static_cast<int32_t>(total);
  if (size <= 0) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return 0;
  }
  const uint64_t wanted = static_cast<uint64_t>(size) < total ? static_cast<uint64_t>(size) : total;
  auto* pOut = static_cast<uint8_t*>(pBits);
  for (uint64_t done = 0, row = 0; done < wanted; ++row) {
    const bool bottomUp = o->kind == Kind::Section && o->height > 0;
    const uint64_t source = (bottomUp ? rows - 1 - row : row) * static_cast<uint64_t>(o->widthBytes);
    const uint64_t n = wanted - done < rowBytes ? wanted - done : rowBytes;
    std::memcpy(pOut + done, &o->pixels[source], n);
    done += n;
  }
  return static_cast<int32_t>(wanted);
}

extern "C" void* YPlatformCreateBitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bitsPerPixel,
                                       const void* pBits) {
  if (width < 0 || height < 0 || planes != 1 || !IsBitDepth(bitsPerPixel)) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  if (width == 0 || height == 0) return AsHandle(t.stockBitmap);  // as the system: the 1 x 1 stock bitmap
  const uint64_t rowBytes = RowBytes(static_cast<uint64_t>(width), bitsPerPixel, 2);
  if (rowBytes > kMaxPixelBytes || rowBytes * static_cast<uint64_t>(height) > kMaxPixelBytes) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  try {
    Object bitmap;
    bitmap.kind = Kind::Bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = static_cast<uint16_t>(bitsPerPixel);
    bitmap.widthBytes = static_cast<int32_t>(rowBytes);
    bitmap.pixels.assign(rowBytes * static_cast<uint64_t>(height), 0);
    if (pBits != nullptr) std::memcpy(bitmap.pixels.data(), pBits, bitmap.pixels.size());
    return AsHandle(Add(t, std::move(bitmap)));
  } catch (const std::bad_alloc&) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}

extern "C" void* YPlatformCreateSolidBrush(uint32_t color) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> guard(t.lock);
  try {
    Object brush;
    brush.kind = Kind::Brush;
    brush.colour = color & 0xFFFFFFu;
    return AsHandle(Add(t, std::move(brush)));
  } catch (const std::bad_alloc&) {
    YPlatformSetLastError(Y_PLATFORM_ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
}
