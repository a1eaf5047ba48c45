// The template database's file on POSIX (database_file.h).
#include "tools/service_host/database_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tools/service_host/printable.h"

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

namespace {

// The maker's lock is flock's, on a descriptor of the maker's own: it
// belongs to that open file, so SQLite's closing of its own descriptors of
// the file (which drops the process's fcntl locks) leaves it, and it goes
// when the maker's process ends.
bool TakeLock(int fd, bool wait) {
  int rc;
  while ((rc = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
  }
  return rc == 0;
}

// Whether the name still leads to the file open at fd.
bool StillNamed(int fd, const std::string& name) {
  struct stat open {}, named {};
  return fstat(fd, &open) == 0 && lstat(name.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

bool CreateFileBeside(const std::string& path, std::string* pTemp, intptr_t* pHold, std::string* pReason) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = path + ".new-XXXXXX";
    // mkstemp makes the file with mode 0600, and never through a link.
    int fd = mkstemp(name.data());
    if (fd < 0) {
      *pReason = std::strerror(errno);
      return false;
    }
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Another host's sweep may take the file between its making and the
    // lock (it finds the lock free): the file is this maker's only while
    // its name still leads to it once the lock is held.
    if (TakeLock(fd, true) && StillNamed(fd, name)) {
      *pTemp = name;
      *pHold = fd;
      return true;
    }
    close(fd);
  }
  *pReason = "no file of its own beside it";
  return false;
}

void ReleaseMaker(intptr_t hold) {
  if (hold >= 0) close(static_cast<int>(hold));
}

void RemoveAbandonedNewFiles(const std::string& path) {
  const size_t cut = path.rfind('/');
  const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
  const std::string prefix = (cut == std::string::npos ? path : path.substr(cut + 1)) + ".new-";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    // mkstemp's six letters or digits, and the journal beside such a file.
    std::string rest = name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : std::string();
    const bool journal =
        rest.size() == 6 + std::strlen("-journal") && rest.compare(6, std::string::npos, "-journal") == 0;
    if (journal) rest.resize(6);
    const auto alphanumeric = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    if (rest.size() == 6 && std::all_of(rest.begin(), rest.end(), alphanumeric)) names.push_back(prefix + rest);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const std::string at = cut == std::string::npos ? "" : folder;
  for (const std::string& name : names) {
    const std::string file = at + name;
    const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // A journal whose file is gone: no host makes a database there.
      if (errno == ENOENT) unlink((file + "-journal").c_str());
      continue;
    }
    if (TakeLock(fd, false) && StillNamed(fd, file)) {
      unlink((file + "-journal").c_str());
      unlink(file.c_str());
    }
    close(fd);
  }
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
