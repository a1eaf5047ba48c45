// Text at the POSIX system boundary: file names and environment values are
// UTF-8 bytes there, UTF-16 in the library.
#pragma once

#include <string>

namespace yplatform {

// Strict conversions (a lone surrogate or a malformed UTF-8 sequence fails);
// false on failure with the last error set to ERROR_INVALID_NAME (123).
bool Utf16ToUtf8(const char16_t* szText, std::string* pOut);
bool Utf8ToUtf16(const char* szText, std::u16string* pOut);

}  // namespace yplatform
