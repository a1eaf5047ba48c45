// What the template database needs of the system beyond SQLite: who may
// read an existing database file, a new database made beside its name and
// given the name only when nothing holds it yet, the words of a system
// error, and writes past the file-size limit that fail instead of ending
// the process.
#pragma once

#include <string>

namespace yhost {

// POSIX: false, with the file's mode and the remedy, when an existing
// database file may be read or written by its group or by other users.
// Windows: true (the folder's access rules decide).
bool DatabaseFileIsPrivate(const std::string& path, std::string* pError);

// Creates an empty file beside path (the owner's only on POSIX), for a new
// database to be made in before it is given path's name; its name in
// *pTemp.
bool CreateFileBeside(const std::string& path, std::string* pTemp, std::string* pError);

// Gives the file temp the name path unless path exists already (another
// host made it first: *pPublished false, temp removed).  Never replaces a
// file, nor follows a link at path.
bool PublishNewFile(const std::string& temp, const std::string& path, bool* pPublished, std::string* pError);

void RemoveFile(const std::string& path);

// The system's words for an error number of the file functions SQLite
// calls (errno on POSIX, GetLastError on Windows).
std::string SystemErrorText(int code);

// POSIX: a write past the process's file-size limit fails with its reason
// instead of ending the process by SIGXFSZ.  Windows: nothing to do.
void FailWritesPastTheFileSizeLimit();

}  // namespace yhost
