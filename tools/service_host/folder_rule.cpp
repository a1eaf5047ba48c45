// The rule over the folders on the way to the template database
// (folder_rule.h): who owns each folder and who may write it, from a view
// of the folder the host gathers, and the refusal's words.  The same code
// on every platform, so that its table test runs everywhere.
#include "tools/service_host/folder_rule.h"

#include <algorithm>
#include <cstdio>

namespace yhost {
namespace {

constexpr uint32_t kGroupWrite = 020, kOthersWrite = 02, kSticky = 01000;

std::string ModeText(uint32_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The user as chown takes it: the name, or the number.
std::string ChownUser(const FolderUser& user) { return user.name.empty() ? std::to_string(user.id) : user.name; }

std::string OwnerText(const FolderView& folder) {
  return folder.ownerName.empty() ? std::to_string(folder.owner) : folder.ownerName;
}

// Root may write every folder anyway; the user is the one the folder is for.
bool Trusted(uint32_t id, const FolderUser& user) { return id == 0 || id == user.id; }

// Why the group counts as others', or empty when its only members are the
// user (and root).
std::string GroupOfOthers(const GroupView& group, const FolderUser& user) {
  if (group.name.empty()) return "group " + std::to_string(group.id) + ", which the system cannot name";
  const bool others = group.strangerListed || std::any_of(group.members.begin(), group.members.end(),
                                                          [&](uint32_t id) { return !Trusted(id, user); });
  if (!others) return std::string();
  return "group " + group.name + ", which has members other than " + ChownUser(user);
}

}  // namespace

std::string UserText(const FolderUser& user) {
  return user.name.empty() ? "user " + std::to_string(user.id) + ", whom the system cannot name" : user.name;
}

std::string FolderRefusal(const FolderView& folder, FolderPlace place, const FolderUser& user,
                          const std::string& databaseFolder) {
  const std::string& shown = folder.shown;
  const std::string mode = ModeText(folder.mode);
  const std::string chown = "chown " + ChownUser(user) + " " + shown;
  if (place == FolderPlace::kDatabaseFolder) {
    // Whoever may write the folder may plant a journal that SQLite rolls
    // the database back from, or one that receives its pages.
    if ((folder.mode & (kGroupWrite | kOthersWrite)) != 0)
      return shown + " (mode " + mode +
             ") can be written by others: the template database must be in a folder only its owner can write; "
             "chmod go-w " + shown;
    if (!Trusted(folder.owner, user))
      return shown + " (mode " + mode + ") is owned by " +
             UserText(FolderUser{folder.owner, folder.ownerName}) +
             ": the template database must be in a folder of its own user's or root's; " + chown;
    return std::string();
  }
  // A folder above: whoever may rename its entries may put another folder,
  // with a journal of theirs, where the database's folder was, at any time
  // while the host uses the database.
  const std::string head = shown + " (mode " + mode + ", owner " + OwnerText(folder) +
                           "), a folder above the template database's folder " + databaseFolder + ", ";
  const std::string tail = ": another folder could take the database's; ";
  const std::string chmod = "chmod g-w,o-w " + shown;
  if (!Trusted(folder.owner, user)) {
    const std::string whose =
        folder.ownerName.empty() ? UserText(FolderUser{folder.owner, folder.ownerName}) : "another user";
    return head + "belongs to " + whose + tail + chown;
  }
  // Root's sticky folder (as /tmp): others may make entries in it, but
  // move only their own.
  if ((folder.mode & kSticky) != 0 && folder.owner == 0) return std::string();
  if (!folder.aclUnreadable.empty())
    return head + "has an access-control list the host cannot read (" + folder.aclUnreadable +
           "): the template database cannot be used";
  if (folder.othersWrite) return head + "can be written by other users" + tail + chmod;
  if (folder.groupWrites) {
    const std::string others = GroupOfOthers(folder.group, user);
    if (!others.empty()) return head + "can be written by its " + others + tail + chmod;
  }
  for (const FolderUser& writer : folder.aclUsers)
    if (!Trusted(writer.id, user))
      return head + "can be written through its access-control list by " + UserText(writer) + tail + chmod;
  for (const GroupView& writer : folder.aclGroups) {
    const std::string others = GroupOfOthers(writer, user);
    if (!others.empty()) return head + "can be written through its access-control list by the " + others + tail + chmod;
  }
  return std::string();
}

bool ParsePosixAcl(const uint8_t* pBytes, size_t size, std::vector<AclEntry>* pEntries) {
  pEntries->clear();
  const auto u16 = [&](size_t at) { return static_cast<uint16_t>(pBytes[at] | pBytes[at + 1] << 8); };
  const auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16;
  };
  if (pBytes == nullptr || size < 4 || (size - 4) % 8 != 0 || u32(0) != 2) return false;
  for (size_t at = 4; at < size; at += 8) pEntries->push_back(AclEntry{u16(at), u16(at + 2), u32(at + 4)});
  return true;
}

AclWriters WritersOf(const std::vector<AclEntry>& entries) {
  // Without a mask entry (a list of the three base entries only) nothing
  // limits the group's entry.
  uint16_t mask = 07;
  for (const AclEntry& e : entries)
    if (e.tag == kAclMask) mask = e.perm;
  const bool maskWrites = (mask & kAclWrite) != 0;
  AclWriters writers;
  for (const AclEntry& e : entries) {
    const bool writes = (e.perm & kAclWrite) != 0;
    if (!writes) continue;
    if (e.tag == kAclGroupObj) writers.group = maskWrites;
    if (e.tag == kAclOther) writers.others = true;
    if (e.tag == kAclUser && maskWrites) writers.users.push_back(e.id);
    if (e.tag == kAclGroup && maskWrites) writers.groups.push_back(e.id);
  }
  return writers;
}

}  // namespace yhost
