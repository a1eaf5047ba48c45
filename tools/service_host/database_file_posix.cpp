// The template database's file on POSIX (database_file.h).
#include "tools/service_host/database_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yhost {

bool ResolveFolder(const std::string& folder, std::string* pResolved, std::string* pExisting, std::string* pReason) {
  // The longest leading part of the folder that exists as a folder is
  // resolved; what follows it is kept as given (making the file there then
  // fails with the system's reason).
  std::string at = folder.empty() ? "./" : folder, missing;
  for (;;) {
    if (char* resolved = realpath(at.c_str(), nullptr)) {
      *pExisting = resolved;
      std::free(resolved);
      break;
    }
    if ((errno != ENOENT && errno != ENOTDIR) || at == "./" || at == "/") {
      *pReason = std::strerror(errno);
      return false;
    }
    while (at.size() > 1 && at.back() == '/') at.pop_back();
    const size_t cut = at.rfind('/');
    missing = (cut == std::string::npos ? at : at.substr(cut + 1)) + "/" + missing;
    at = cut == std::string::npos ? "./" : at.substr(0, cut + 1);
  }
  *pResolved = *pExisting;
  if (pResolved->back() != '/') *pResolved += '/';
  *pResolved += missing;
  return true;
}

size_t FileNameLimit(const std::string& folder) {
  errno = 0;
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : 0;
}

bool DatabaseFileIsPrivate(const std::string& path, const std::string& shown, std::string* pError) {
  struct stat s {};
  // A missing file is made 0600; a link is refused before.
  if (lstat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return true;
  if ((s.st_mode & 077) == 0) return true;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(s.st_mode & 07777));
  *pError = shown + ": mode " + mode + " lets other users read or change the templates: refused (chmod 600 " + shown +
            " makes it its owner's only)";
  return false;
}

bool CreateFileBeside(const std::string& path, std::string* pTemp, std::string* pReason) {
  std::string name = path + ".new-XXXXXX";
  // mkstemp makes the file with mode 0600, and never through a link.
  int fd = mkstemp(name.data());
  if (fd < 0) {
    *pReason = std::strerror(errno);
    return false;
  }
  close(fd);
  *pTemp = name;
  return true;
}

bool PublishNewFile(const std::string& temp, const std::string& path, bool* pPublished, std::string* pReason) {
  // link never replaces path, nor follows a link there.
  int linked = link(temp.c_str(), path.c_str());
  int error = errno;
  unlink(temp.c_str());
  *pPublished = linked == 0;
  if (linked != 0 && error != EEXIST) {
    *pReason = std::strerror(error);
    return false;
  }
  if (linked == 0) {
    // The new name is on the disk before the database is used.
    std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/') + 1);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      close(fd);
    }
  }
  return true;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

std::string SystemErrorText(int code) { return std::strerror(code); }

void FailWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace yhost
