// The one way the host shows outside text (a name, an image's or the
// database's path, a name read from the database) on the terminal.
#pragma once

#include <string>

namespace yhost {

// text as it may be shown: every C0 control, DEL, every C1 control (U+0080
// to U+009F) and every byte that is not part of valid UTF-8 as \xNN, so
// that no text can drive the terminal; valid UTF-8 otherwise unchanged.
std::string Printable(const std::string& text);

}  // namespace yhost
