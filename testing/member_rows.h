// A member table as text, one line per row (name, id, value type,
// attributes, default, minimum, maximum, which of the get, set and reset
// procedures it has, its standard values), and a 64-bit digest of that
// text, so that a test can pin a whole table in one number and print the
// table when it changes.
#pragma once

#include "core/types.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace ytest {

inline std::string MemberText(const YWChar* sz) {
  std::string text;
  if (sz == nullptr) return "(null)";
  for (; *sz != 0; ++sz) {
    if (*sz < 0x80) {
      text.push_back(static_cast<char>(*sz));
    } else {
      char unit[8];
      std::snprintf(unit, sizeof unit, "\\u%04x", static_cast<unsigned>(*sz));
      text += unit;
    }
  }
  return text;
}

// The name of a value type, "-" for none.
inline std::string MemberTypeName(YTypeOfProc typeOf) {
  if (typeOf == nullptr) return "-";
  HYType hType = nullptr;
  if (Y_FAILED(typeOf(&hType)) || hType == nullptr) return "?";
  std::string name = MemberText(hType->name);
  YObjectUnref(&hType->header);
  return name;
}

// value in hexadecimal, digits digits.
inline std::string MemberHex(std::uint64_t value, int digits) {
  std::string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text.push_back("0123456789abcdef"[(value >> shift) & 0xF]);
  return text;
}

// A constant of a row whose value type is typeOf; a floating value as its
// bits, the same text with every C library.
inline std::string MemberConstantText(YTypeOfProc typeOf, const YConstValue& value) {
  if (typeOf == YStringTypeOf) return "\"" + MemberText(value.u.text) + "\"";
  if (typeOf == YDoubleTypeOf || typeOf == YSingleTypeOf) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value.realValue, sizeof bits);
    return "real:" + MemberHex(bits, 16);
  }
  return std::to_string(static_cast<long long>(value.u.value));
}

inline std::string MemberRowText(const YMemberInfo& row) {
  std::string text = MemberText(row.name) + " id=" + std::to_string(row.id) +
                     " attributes=0x" + MemberHex(static_cast<std::uint32_t>(row.attributes), 8) +
                     " type=" + MemberTypeName(row.valueTypeOf);
  if ((row.attributes & yaDefaultValue) != 0) text += " default=" + MemberConstantText(row.valueTypeOf, row.defaultValue);
  if ((row.attributes & yaMinValue) != 0) text += " min=" + MemberConstantText(row.valueTypeOf, row.minValue);
  if ((row.attributes & yaMaxValue) != 0) text += " max=" + MemberConstantText(row.valueTypeOf, row.maxValue);
  text += " procs=";
  text += row.getProc != nullptr ? 'g' : '-';
  text += row.setProc != nullptr ? 's' : '-';
  text += row.resetProc != nullptr ? 'r' : '-';
  if (row.stdValues != nullptr) {
    text += " std=";
    for (YInt32 i = 0; i < row.stdValueCount; ++i) {
      text += (i == 0 ? "" : ",") + MemberText(row.stdValues[i].name) + ":" +
              MemberConstantText(row.valueTypeOf, row.stdValues[i].value);
    }
  }
  return text + "\n";
}

inline std::string MemberRowsText(const YMemberInfo* rows, YInt32 count) {
  std::string text;
  for (YInt32 i = 0; i < count; ++i) text += MemberRowText(rows[i]);
  return text;
}

// FNV-1a over the text's bytes.
inline std::uint64_t MemberRowsDigest(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace ytest
