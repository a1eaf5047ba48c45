// Where ybio-host keeps its template database when no --db is given: the
// user's data folder (on Linux $XDG_DATA_HOME/ybio, else
// ~/.local/share/ybio; on Windows %LOCALAPPDATA%\ybio), made when missing.
#pragma once

#include <string>

namespace yhost {

// The default database file's path, its folders made (mode 0700 on POSIX)
// when missing; false with the reason.
bool DefaultDatabase(std::string* pPath, std::string* pError);

}  // namespace yhost
