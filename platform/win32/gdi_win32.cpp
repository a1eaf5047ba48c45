// Bitmaps on the Windows graphics device interface: each function forwards to
// the gdi32 call of its name.  The records the object query writes are the
// system's own BITMAP, BITMAPINFOHEADER, DIBSECTION and LOGBRUSH, which the
// asserts below hold to the layouts platform.h declares.
#include "platform/platform.h"

#include <windows.h>

#include <cstddef>

// Four 4-byte fields and two 2-byte ones end at byte 20; the pointer is aligned to 24 and ends at
// 32. These figures hold only with 8-byte pointers.
static_assert(sizeof(YPlatformBitmap) == sizeof(BITMAP) && sizeof(BITMAP) == 32 &&
                  offsetof(YPlatformBitmap, widthBytes) == offsetof(BITMAP, bmWidthBytes) &&
                  offsetof(YPlatformBitmap, planes) == offsetof(BITMAP, bmPlanes) &&
                  offsetof(YPlatformBitmap, bitsPerPixel) == offsetof(BITMAP, bmBitsPixel) &&
                  offsetof(YPlatformBitmap, pBits) == offsetof(BITMAP, bmBits) && offsetof(BITMAP, bmBits) == 24,
              "BITMAP layout");
static_assert(sizeof(YPlatformBitmapInfoHeader) == sizeof(BITMAPINFOHEADER) &&
                  offsetof(YPlatformBitmapInfoHeader, compression) == offsetof(BITMAPINFOHEADER, biCompression) &&
                  offsetof(YPlatformBitmapInfoHeader, clrUsed) == offsetof(BITMAPINFOHEADER, biClrUsed),
              "BITMAPINFOHEADER layout");
// The 32-byte bitmap and the 40-byte header put the three colour masks at 72. They end at 84, the
// section handle is aligned to 88, the offset follows at 96, and padding brings the total to 104.
static_assert(sizeof(YPlatformDibSection) == sizeof(DIBSECTION) && sizeof(DIBSECTION) == 104 &&
                  offsetof(YPlatformDibSection, header) == offsetof(DIBSECTION, dsBmih) &&
                  offsetof(DIBSECTION, dsBmih) == 32 &&
                  offsetof(YPlatformDibSection, bitFields) == offsetof(DIBSECTION, dsBitfields) &&
                  offsetof(DIBSECTION, dsBitfields) == 72 &&
                  offsetof(YPlatformDibSection, hSection) == offsetof(DIBSECTION, dshSection) &&
                  offsetof(DIBSECTION, dshSection) == 88 &&
                  offsetof(YPlatformDibSection, offset) == offsetof(DIBSECTION, dsOffset) &&
                  offsetof(DIBSECTION, dsOffset) == 96,
              "DIBSECTION layout");
static_assert(sizeof(YPlatformLogBrush) == sizeof(LOGBRUSH), "LOGBRUSH layout");
// These values are passed to the system unchanged, so they must be equal.
static_assert(BI_RGB == Y_PLATFORM_BI_RGB && BI_BITFIELDS == Y_PLATFORM_BI_BITFIELDS &&
                  DIB_RGB_COLORS == Y_PLATFORM_DIB_RGB_COLORS,
              "bitmap constants differ");

extern "C" void* YPlatformCreateDIBSection(void* hdc, const void* pBitmapInfo, uint32_t usage, void** ppBits,
                                           void* hSection, uint32_t offset) {
  // The pixel pointer stored in ppBits belongs to the bitmap when hSection is null, and is gone
  // once the bitmap is deleted.
  return CreateDIBSection(static_cast<HDC>(hdc), static_cast<const BITMAPINFO*>(pBitmapInfo), usage, ppBits,
                          static_cast<HANDLE>(hSection), offset);
}

// GDI batches drawing calls, so flush before touching a DIB section's pixels through its pointer.
extern "C" int YPlatformGdiFlush(void) { return GdiFlush() ? 1 : 0; }

extern "C" int YPlatformDeleteObject(void* hObject) { return DeleteObject(static_cast<HGDIOBJ>(hObject)) ? 1 : 0; }

extern "C" int32_t YPlatformGetObjectW(void* hObject, int32_t size, void* pBuffer) {
  // Returns the bytes stored. With room for 104, a DIB section fills the whole record while a
  // plain bitmap fills only the first 32, which tells them apart.
  return GetObjectW(static_cast<HANDLE>(hObject), size, pBuffer);
}

extern "C" void* YPlatformCreateCompatibleDC(void* hdc) { return CreateCompatibleDC(static_cast<HDC>(hdc)); }

extern "C" void* YPlatformSelectObject(void* hdc, void* hObject) {
  // Returns the object that was selected before. Keep it and select it back before deleting the
  // context or the new object.
  return SelectObject(static_cast<HDC>(hdc), static_cast<HGDIOBJ>(hObject));
}

extern "C" uint32_t YPlatformGetDIBColorTable(void* hdc, uint32_t start, uint32_t count, void* pColors) {
  // Reads from the DIB section currently selected into hdc, so select it first. The result is the
  // number of entries copied, 0 on failure.
  return GetDIBColorTable(static_cast<HDC>(hdc), start, count, static_cast<RGBQUAD*>(pColors));
}

extern "C" int YPlatformDeleteDC(void* hdc) { return DeleteDC(static_cast<HDC>(hdc)) ? 1 : 0; }

extern "C" int32_t YPlatformGetBitmapBits(void* hBitmap, int32_t size, void* pBits) {
  return GetBitmapBits(static_cast<HBITMAP>(hBitmap), size, pBits);
}

extern "C" void* YPlatformCreateBitmap(int32_t width, int32_t height, uint32_t planes, uint32_t bitsPerPixel,
                                       const void* pBits) {
  // Each row of pBits takes an even number of bytes: 3 pixels at 24 bits need 9, so a row is 10.
  return CreateBitmap(width, height, planes, bitsPerPixel, pBits);
}

// Red is in the lowest byte: 0x000000FF is pure red and 0x00FF0000 pure blue.
extern "C" void* YPlatformCreateSolidBrush(uint32_t color) { return CreateSolidBrush(color); }
