// UTF-16 <-> UTF-8 for names that cross the POSIX system boundary.  Both
// directions are strict: what cannot be converted exactly is refused rather
// than replaced, so a name never silently turns into another file's name.
#include "platform/posix/text_posix.h"

#include "platform/platform.h"

namespace {

// Every refusal in either direction goes through Fail and ends in this one number, so a caller
// can't tell from it which rule the name broke.
constexpr uint32_t kErrorInvalidName = 123u;

// Returns false so that a refusal is a single return statement. The output is left as it stands,
// holding what was converted before the fault, so it means something only after a true result.
bool Fail() {
  YPlatformSetLastError(kErrorInvalidName);
  return false;
}

}  // namespace

namespace yplatform {

bool Utf16ToUtf8(const char16_t* szText, std::string* pOut) {
  pOut->clear();
  for (const char16_t* p = szText; *p != 0; ++p) {
    char32_t c = *p;
    if (c >= 0xD800 && c <= 0xDBFF) {
      // Looking one unit ahead stays inside the text: at worst p[1] is the closing zero, which
      // lies below 0xDC00 and is refused here.
      if (p[1] < 0xDC00 || p[1] > 0xDFFF) return Fail();
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
      ++p;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return Fail();
    }
    if (c < 0x80) {
      pOut->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // Example: 0xE9 becomes C3 A9.
      pOut->push_back(static_cast<char>(0xC0 | (c >> 6)));
      pOut->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      pOut->push_back(static_cast<char>(0xE0 | (c >> 12)));
      pOut->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      pOut->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      pOut->push_back(static_cast<char>(0xF0 | (c >> 18)));
      pOut->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      pOut->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      pOut->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

bool Utf8ToUtf16(const char* szText, std::u16string* pOut) {
  pOut->clear();
  const auto* p = reinterpret_cast<const unsigned char*>(szText);
  while (*p != 0) {
    unsigned char lead = *p++;
    char32_t c;
    int extra;
    // The smallest value that needs this many bytes. C0 AF would decode to 0x2F, a slash, but is
    // below 0x80 and so refused as overlong.
    char32_t minimum;
    if (lead < 0x80) {
      c = lead;
      extra = 0;
      minimum = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      extra = 1;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      extra = 2;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      c = lead & 0x07;
      extra = 3;
      minimum = 0x10000;
    } else {
      return Fail();
    }
    for (int i = 0; i < extra; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return Fail();  // also stops at the NUL
      c = (c << 6) | (*p & 0x3F);
    }
    // F4 90 80 80 has a valid shape but decodes to 0x110000, past the last code point.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Fail();
    if (c >= 0x10000) {
      // The reverse of the pairing above: 0x1F600 less 0x10000 is 0xF600, whose upper bits give
      // D83D and lower ten bits DE00.
      pOut->push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      pOut->push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      pOut->push_back(static_cast<char16_t>(c));
    }
  }
  return true;
}

}  // namespace yplatform
