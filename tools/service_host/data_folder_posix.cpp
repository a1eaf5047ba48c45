// The default database's folder on POSIX (data_folder.h): the XDG data
// folder, made with mode 0700 where missing once the database's path is
// known to fit.
#include "tools/service_host/data_folder.h"

#include "tools/service_host/printable.h"
#include "tools/service_host/template_database.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace yhost {
namespace {

// Makes every missing folder of path, as mkdir -p with mode 0700 would.
bool MakeFolders(const std::string& path, std::string* pError) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
    *pError = "cannot make the database folder " + Printable(part) + ": " + std::strerror(errno);
    return false;
  }
  struct stat s {};
  if (stat(path.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
    *pError = "the database folder " + Printable(path) + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace

bool DefaultDatabase(std::string* pPath, std::string* pError) {
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string folder;
  if (data != nullptr && data[0] == '/') {
    folder = data;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      *pError = "no folder for the database: neither XDG_DATA_HOME nor HOME is set; give --db FILE";
      return false;
    }
    // The home folder itself is never made: a HOME that names no folder
    // is a mistake of the environment.
    struct stat s {};
    if (stat(home, &s) != 0 || !S_ISDIR(s.st_mode)) {
      const std::string reason = s.st_mode != 0 && !S_ISDIR(s.st_mode) ? "not a folder" : std::strerror(errno);
      *pError = "no folder for the database: the home folder " + Printable(home) + " (HOME): " + reason +
                "; give --db FILE";
      return false;
    }
    folder = std::string(home) + "/.local/share";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/ybio";
  // The folders may be links; a path too long for SQLite is refused before
  // any folder is made.
  const std::string path = folder + "/templates.db";
  std::string resolved;
  if (!LocateDatabase(path, &resolved, pError) || !MakeFolders(folder, pError)) return false;
  *pPath = path;
  return true;
}

}  // namespace yhost
