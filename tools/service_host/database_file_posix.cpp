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

bool DatabaseFileIsPrivate(const std::string& path, std::string* pError) {
  struct stat s {};
  // A missing file is made 0600; a link is refused by SQLite's open.
  if (lstat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return true;
  if ((s.st_mode & 077) == 0) return true;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(s.st_mode & 07777));
  *pError = path + ": mode " + mode + " lets other users read or change the templates: refused (chmod 600 " + path +
            " makes it its owner's only)";
  return false;
}

bool CreateFileBeside(const std::string& path, std::string* pTemp, std::string* pError) {
  std::string name = path + ".new-XXXXXX";
  // mkstemp makes the file with mode 0600, and never through a link.
  int fd = mkstemp(name.data());
  if (fd < 0) {
    *pError = path + ": cannot create the template database: " + std::strerror(errno);
    return false;
  }
  close(fd);
  *pTemp = name;
  return true;
}

bool PublishNewFile(const std::string& temp, const std::string& path, bool* pPublished, std::string* pError) {
  // link never replaces path, nor follows a link there.
  int linked = link(temp.c_str(), path.c_str());
  int error = errno;
  unlink(temp.c_str());
  *pPublished = linked == 0;
  if (linked != 0 && error != EEXIST) {
    *pError = path + ": cannot create the template database: " + std::strerror(error);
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
