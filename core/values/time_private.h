// What the time-span and date-time code shares: the one-character format of
// their texts read from a string handle, and the step that turns a short
// wide text built on the stack into a new string.
#pragma once

#include "core/runtime/runtime_private.h"
#include "core/text/text_private.h"

namespace ycore {

// The format character of hFormat: 0 for a NULL or empty format, the
// character when it has one, -1 when it is longer (the caller reports it).
inline YResult TimeFormatChar(HYString hFormat, YInt32* pChar) noexcept {
  YInt32 length = 0;
  if (YStringHasBufferW(hFormat)) {
    const YWChar* sz = nullptr;
    Y_CHECK(StringGetW(hFormat, &sz, &length));
    *pChar = length == 0 ? 0 : (length == 1 ? static_cast<YInt32>(sz[0]) : -1);
  } else {
    const YAChar* sz = nullptr;
    Y_CHECK(StringGetA(hFormat, &sz, &length));
    *pChar = length == 0 ? 0 : (length == 1 ? static_cast<YInt32>(static_cast<unsigned char>(sz[0])) : -1);
  }
  return Y_OK;
}

// Writes value in decimal, zero-padded to at least minDigits, at p; returns
// the position after the last digit.  value is not negative.
inline YWChar* TimeDigits(YWChar* p, YInt64 value, int minDigits) noexcept {
  YWChar digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<YWChar>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = count; i < minDigits; ++i) *p++ = u'0';
  while (count > 0) *p++ = digits[--count];
  return p;
}

// The A and W ToString forms wrap their format in a header on the stack.
template <typename T, typename Call>
YResult WithTimeFormat(const T* szFormat, Call call) noexcept {
  YStringHeader header;
  HYString hFormat = nullptr;
  Y_CHECK(TextForm<T>::InHeader(szFormat, -1, &header, &hFormat));
  YResult result = call(hFormat);
  YStringUnref(hFormat);
  return result;
}

}  // namespace ycore
