// The template database's file on POSIX (database_file.h).
#include "tools/service_host/database_file.h"

#include "tools/service_host/printable.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace yhost {

namespace {

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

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
  *pError = shown + ": mode " + ModeText(s.st_mode) +
            " lets other users read or change the templates: refused (chmod 600 " + shown + " makes it its owner's only)";
  return false;
}

bool DatabaseFolderIsPrivate(const std::string& folder, std::string* pError) {
  std::string at = folder.empty() ? "." : folder;
  while (at.size() > 1 && at.back() == '/') at.pop_back();
  struct stat s {};
  if (stat(at.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) return true;
  const std::string shown = Printable(at);
  if ((s.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    *pError = shown + " (mode " + ModeText(s.st_mode) +
              ") can be written by others: the template database must be in a folder only its owner can write; "
              "chmod go-w " + shown;
    return false;
  }
  if (s.st_uid != geteuid() && s.st_uid != 0) {
    *pError = shown + " (mode " + ModeText(s.st_mode) + ") is owned by user " + std::to_string(s.st_uid) +
              ": the template database must be in a folder of its own user's or root's";
    return false;
  }
  // The folders above: another user who may write one without the sticky
  // bit could move the database's folder away and put one of theirs in its
  // place.
  while (at.size() > 1) {
    const size_t cut = at.rfind('/');
    if (cut == std::string::npos) break;
    at = cut == 0 ? "/" : at.substr(0, cut);
    struct stat up {};
    if (stat(at.c_str(), &up) != 0) break;
    if ((up.st_mode & S_IWOTH) != 0 && (up.st_mode & S_ISVTX) == 0) {
      const std::string above = Printable(at);
      *pError = above + " (mode " + ModeText(up.st_mode) + "), a folder above the template database's folder " + shown +
                ", can be written by others and has no sticky bit: another folder could take the database's; "
                "chmod o-w " + above;
      return false;
    }
  }
  return true;
}

bool JournalIsPrivate(const std::string& journal, const std::string& shown, std::string* pError) {
  struct stat s {};
  // A missing journal is made by SQLite in the private folder; a link or
  // another kind of file is refused before.
  if (lstat(journal.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return true;
  if (s.st_uid != geteuid()) {
    *pError = "its journal " + shown + " is owned by user " + std::to_string(s.st_uid) +
              ": the template database cannot be used (remove the journal if it is not the user's own)";
    return false;
  }
  if (s.st_nlink > 1) {
    *pError = "its journal " + shown + " has " + std::to_string(static_cast<unsigned long>(s.st_nlink)) +
              " links: the template database cannot be used (its pages would reach the other names)";
    return false;
  }
  return true;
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
