// The files a host killed in the middle of a change leaves beside a
// template database: the database with part of the change written, and its
// hot journal, which rolls the change back.  For the host's tests.
#pragma once

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

namespace yhosttest {

struct HotPair {
  std::string db, journal;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pair of the template database at path, read while a change that
// deletes every record is half done; the change is then rolled back and the
// database left as it was.  Empty journal bytes when the change could not
// be made.
inline HotPair HalfDoneChange(const std::string& path) {
  HotPair pair;
  sqlite3* writer = nullptr;
  // A cache too small for the change: its pages reach the file before the
  // commit, once the journal that undoes them is on the disk.
  if (sqlite3_open(path.c_str(), &writer) == SQLITE_OK &&
      sqlite3_exec(writer,
                   "PRAGMA cache_size = 2; BEGIN; DELETE FROM records; CREATE TABLE filler (x);"
                   "INSERT INTO filler VALUES (zeroblob(200000))",
                   nullptr, nullptr, nullptr) == SQLITE_OK) {
    pair = HotPair{ReadWholeFile(path), ReadWholeFile(path + "-journal")};
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(writer);
  return pair;
}

}  // namespace yhosttest
