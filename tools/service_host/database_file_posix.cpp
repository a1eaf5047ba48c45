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
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif
#include <unistd.h>
#include <vector>

#include "tools/service_host/folder_rule.h"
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

namespace {

// The system's name of a user or group, empty when it has none.
std::string UserName(uid_t id) {
  std::vector<char> buffer(1024);
  passwd entry {}, *found = nullptr;
  int rc;
  while ((rc = getpwuid_r(id, &entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  return rc == 0 && found != nullptr ? std::string(found->pw_name) : std::string();
}

// The group's name and every account in it: its listed members (by their
// numbers) and each account whose primary group it is.
GroupView ViewGroup(gid_t id) {
  GroupView view;
  view.id = id;
  std::vector<char> buffer(1024);
  group entry {}, *found = nullptr;
  int rc;
  while ((rc = getgrgid_r(id, &entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < (1u << 22))
    buffer.resize(buffer.size() * 2);
  if (rc != 0 || found == nullptr) return view;
  view.name = found->gr_name;
  std::vector<std::string> listed;
  for (char** member = found->gr_mem; member != nullptr && *member != nullptr; ++member) listed.emplace_back(*member);
  std::vector<char> account(1024);
  for (const std::string& name : listed) {
    passwd user {}, *named = nullptr;
    while ((rc = getpwnam_r(name.c_str(), &user, account.data(), account.size(), &named)) == ERANGE &&
           account.size() < (1u << 20))
      account.resize(account.size() * 2);
    if (rc == 0 && named != nullptr)
      view.members.push_back(named->pw_uid);
    else
      view.strangerListed = true;
  }
  // The account list is one cursor per process.
  static std::mutex accounts;
  std::lock_guard<std::mutex> guard(accounts);
  setpwent();
  while (const passwd* user = getpwent())
    if (user->pw_gid == id) view.members.push_back(user->pw_uid);
  endpwent();
  return view;
}

// The folder's access-control list's entries: false with the reason when
// the list is there and cannot be read; no entries when it has none (or
// the file system keeps none).
bool ReadAcl(const std::string& path, std::vector<AclEntry>* pEntries, std::string* pReason) {
  pEntries->clear();
#if defined(__linux__)
  const char* kName = "system.posix_acl_access";
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = getxattr(path.c_str(), kName, nullptr, 0);
    if (size < 0) {
      if (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP) return true;
      *pReason = std::strerror(errno);
      return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    const ssize_t got = getxattr(path.c_str(), kName, bytes.data(), bytes.size());
    if (got < 0 && errno == ERANGE) continue;  // it grew meanwhile
    if (got < 0) {
      if (errno == ENODATA) return true;
      *pReason = std::strerror(errno);
      return false;
    }
    if (!ParsePosixAcl(bytes.data(), static_cast<size_t>(got), pEntries)) {
      *pReason = "an unknown layout";
      return false;
    }
    return true;
  }
  *pReason = "it keeps changing";
  return false;
#else
  (void)path;
  (void)pReason;
  return true;
#endif
}

FolderView ViewFolder(const std::string& path, const struct stat& s) {
  FolderView view;
  view.shown = Printable(path);
  view.mode = static_cast<uint32_t>(s.st_mode & 07777);
  view.owner = s.st_uid;
  view.ownerName = UserName(s.st_uid);
  view.group.id = s.st_gid;
  std::vector<AclEntry> entries;
  if (!ReadAcl(path, &entries, &view.aclUnreadable)) return view;
  if (entries.empty()) {
    view.groupWrites = (s.st_mode & S_IWGRP) != 0;
    view.othersWrite = (s.st_mode & S_IWOTH) != 0;
  } else {
    const AclWriters writers = WritersOf(entries);
    view.groupWrites = writers.group;
    view.othersWrite = writers.others;
    for (uint32_t id : writers.users) view.aclUsers.push_back(FolderUser{id, UserName(id)});
    for (uint32_t id : writers.groups) view.aclGroups.push_back(ViewGroup(id));
  }
  // The members are looked up only where they decide.
  if (view.groupWrites) view.group = ViewGroup(s.st_gid);
  return view;
}

}  // namespace

bool DatabaseFolderIsPrivate(const std::string& folder, std::string* pError) {
  std::string at = folder.empty() ? "." : folder;
  while (at.size() > 1 && at.back() == '/') at.pop_back();
  const FolderUser user{static_cast<uint32_t>(geteuid()), UserName(geteuid())};
  const std::string shown = Printable(at);
  // Every existing folder of the path, from the root down: each one is
  // reached through folders already found to be only root's and the
  // user's, so what the system says of it cannot be changed by another
  // user meanwhile.  The first missing one ends the walk (nothing can be
  // made below it), and so does one the user may not search (SQLite then
  // names the reason).
  std::vector<std::string> parts;
  for (size_t end = at.find('/'); end != std::string::npos; end = at.find('/', end + 1))
    if (end > 0 || at.size() > 1) parts.push_back(end == 0 ? "/" : at.substr(0, end));
  parts.push_back(at);
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    struct stat s {};
    if (stat(parts[i].c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) return true;
    const std::string refusal = FolderRefusal(ViewFolder(parts[i], s),
                                              last ? FolderPlace::kDatabaseFolder : FolderPlace::kAbove, user, shown);
    if (!refusal.empty()) {
      *pError = refusal;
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
    *pError = "its journal " + shown + " is owned by " + UserText(FolderUser{s.st_uid, UserName(s.st_uid)}) +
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
