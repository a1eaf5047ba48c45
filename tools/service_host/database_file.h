// What the template database needs of the system beyond SQLite: the
// database's folder found once, the longest file name it takes, who may
// read an existing database file, a new database made beside its name and
// given the name only when nothing holds it yet, the words of a system
// error, and writes past the file-size limit that fail instead of ending
// the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace yhost {

// The folder (a path ending in a separator, or empty for the current
// folder) as one absolute path through no link: on POSIX every link on the
// way resolved, on Windows the full path.  A part of the folder that does
// not exist yet is kept as given after the part that does, which
// *pExisting names.  false with the system's reason.
bool ResolveFolder(const std::string& folder, std::string* pResolved, std::string* pExisting, std::string* pReason);

// The longest file name the file system of the existing folder takes, in
// bytes (POSIX: its NAME_MAX), or 0 when the system names none.
size_t FileNameLimit(const std::string& folder);

// POSIX: false, with the file's mode and the remedy (naming the file as
// shown), when an existing database file may be read or written by its
// group or by other users.  Windows: true (the folder's access rules
// decide).
bool DatabaseFileIsPrivate(const std::string& path, const std::string& shown, std::string* pError);

// POSIX: false, with a message naming the folder, its mode and owner and
// the remedy, when a folder on the way to the database (resolved through
// its links, every existing one from the root down) fails the rule of
// folder_rule.h: the database's own folder when its group or other users
// may write it, sticky bit or not, or someone other than the user or root
// owns it (whoever can write the folder can plant a journal that SQLite
// rolls the database back from, or one that receives its pages); a folder
// above it when another user owns it or anyone but root and the user may
// write it, but for root's sticky folders and a group of the user's alone
// (another folder could be put in the database's place at any time).  A
// folder that does not exist yet is not checked (nothing can be made in
// it).  Windows: true (nothing more is checked).
bool DatabaseFolderIsPrivate(const std::string& folder, std::string* pError);

// POSIX: false, naming the journal as shown, when an existing journal file
// is owned by someone other than the user or has more than one link (its
// pages would reach another name).  Windows: true.
bool JournalIsPrivate(const std::string& journal, const std::string& shown, std::string* pError);

// Creates an empty file beside path (the owner's only on POSIX), for a new
// database to be made in before it is given path's name; its name in
// *pTemp, and in *pHold the maker's lock on it, held until ReleaseMaker (or
// until the process ends, however it ends).  false with the system's
// reason.
bool CreateFileBeside(const std::string& path, std::string* pTemp, intptr_t* pHold, std::string* pReason);
void ReleaseMaker(intptr_t hold);

// Removes the files that makers of a new database at path left beside it
// when they were killed (PATH.new-*, with its journal): each one whose
// maker's lock can be taken, since the lock goes with its maker; a file a
// live host is making keeps its lock and is left.  Nothing else is
// touched, and a file this user cannot open is left.
void RemoveAbandonedNewFiles(const std::string& path);

// Gives the file temp the name path unless path exists already (another
// host made it first: *pPublished false, temp removed).  Never replaces a
// file, nor follows a link at path.  false with the system's reason.
bool PublishNewFile(const std::string& temp, const std::string& path, bool* pPublished, std::string* pReason);

void RemoveFile(const std::string& path);

// The system's words for an error number of the file functions SQLite
// calls (errno on POSIX, GetLastError on Windows).
std::string SystemErrorText(int code);

// POSIX: a write past the process's file-size limit fails with its reason
// instead of ending the process by SIGXFSZ.  Windows: nothing to do.
void FailWritesPastTheFileSizeLimit();

}  // namespace yhost
