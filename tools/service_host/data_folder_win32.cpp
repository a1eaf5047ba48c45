// The default database's folder on Windows (data_folder.h): ybio in the
// user's local application data folder, made where missing.
#include "tools/service_host/data_folder.h"

#include "tools/service_host/printable.h"
#include "tools/service_host/template_database.h"

#include <windows.h>

#include <cstdlib>

namespace yhost {

bool DefaultDatabase(std::string* pPath, std::string* pError) {
  const char* data = std::getenv("LOCALAPPDATA");
  if (data == nullptr || data[0] == '\0') {
    *pError = "no folder for the database: LOCALAPPDATA is not set; give --db FILE";
    return false;
  }
  std::string folder = data;
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  folder += "\\ybio";
  // A path too long for SQLite is refused before the folder is made.
  std::string resolved;
  if (!LocateDatabase(folder + "\\templates.db", &resolved, pError)) return false;
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    *pError = "cannot make the database folder " + Printable(folder) + ": Windows error " + std::to_string(GetLastError());
    return false;
  }
  *pPath = folder + "\\templates.db";
  return true;
}

}  // namespace yhost
