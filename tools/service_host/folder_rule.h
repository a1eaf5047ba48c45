// Who may change what the template database's path leads to: the rule
// over each folder on the way to the database, from the root down, as a
// function of what the system says of the folder (its owner, its group and
// the group's members, its mode, the writers its access-control list
// adds), so that the rule is tested without other users.  The POSIX host
// gathers the view (database_file_posix.cpp); Windows checks nothing of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yhost {

// A group as the rule needs it: its name (empty when the system cannot
// name it) and every account in it, by user number: its listed members and
// each account whose primary group it is.  strangerListed: a listed member
// whom the system cannot name (counted as another user).
struct GroupView {
  uint32_t id = 0;
  std::string name;
  std::vector<uint32_t> members;
  bool strangerListed = false;
};

// The user the database is for, or a user an access-control list names.
struct FolderUser {
  uint32_t id = 0;
  std::string name;  // empty when the system cannot name the user (the number is shown)
};

// A user as the refusals name them: the name, or "user N, whom the system
// cannot name".
std::string UserText(const FolderUser& user);

// One existing folder.  The owning group's members (and the named groups')
// need be known only where that group may write.
struct FolderView {
  std::string shown;       // the folder's path as the messages show it
  uint32_t mode = 0;       // the permission bits, the sticky bit among them (07777)
  uint32_t owner = 0;      // the owner's user number
  std::string ownerName;   // empty when the system cannot name the owner
  GroupView group;         // the owning group
  bool groupWrites = false;  // the owning group may write (the mode's bit, or the list's entry under its mask)
  bool othersWrite = false;  // every user may write
  std::vector<FolderUser> aclUsers;  // users the access-control list lets write (named entries under the mask)
  std::vector<GroupView> aclGroups;  // groups the access-control list lets write
  std::string aclUnreadable;         // why the access-control list cannot be read (empty: read, or none)
};

// Which folder of the path the view is.
enum class FolderPlace {
  kDatabaseFolder,  // the database's own folder
  kAbove,           // a folder above it
};

// Empty when the folder passes the rule; else the refusal, naming the
// folder, its mode and owner, and the remedy.  The database's own folder is
// refused when its group or other users may write it (sticky or not) or
// another user owns it.  A folder above is refused when another user owns
// it (root and the user may), or when anyone but root and the user may
// write it (its group, other users, a user or group its access-control list
// names), with two exceptions: a folder with the sticky bit that root owns
// (as /tmp), and a group whose only members are the user (and root, who may
// write every folder anyway), as the user-private groups of a umask 002
// set-up.  A group the system cannot name is counted as others'.
// databaseFolder: the database's folder as shown, for the messages of the
// folders above.
std::string FolderRefusal(const FolderView& folder, FolderPlace place, const FolderUser& user,
                          const std::string& databaseFolder);

// One entry of a POSIX access-control list as the system.posix_acl_access
// extended attribute holds it.
struct AclEntry {
  uint16_t tag = 0;   // kAclUserObj ... kAclOther
  uint16_t perm = 0;  // read 4, write 2, execute 1
  uint32_t id = 0;    // the user or group of a named entry
};
inline constexpr uint16_t kAclUserObj = 0x01, kAclUser = 0x02, kAclGroupObj = 0x04, kAclGroup = 0x08,
                          kAclMask = 0x10, kAclOther = 0x20;
inline constexpr uint16_t kAclWrite = 2;

// The entries of the attribute's bytes (little-endian: a 4-byte version,
// 2, then 8 bytes an entry).  false for any other layout.
bool ParsePosixAcl(const uint8_t* pBytes, size_t size, std::vector<AclEntry>* pEntries);

// Who the list's entries let write: the owning group (its entry under the
// mask), the named users and named groups (under the mask, as the system
// applies it), every user (the other entry).
struct AclWriters {
  bool group = false;
  bool others = false;
  std::vector<uint32_t> users;
  std::vector<uint32_t> groups;
};
AclWriters WritersOf(const std::vector<AclEntry>& entries);

}  // namespace yhost
