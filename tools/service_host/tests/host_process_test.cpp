// The service host as processes on one template database: hosts started at
// once enroll and verify without losing a change, and hosts killed at
// random moments leave every committed record, every name with its record
// and the anti-replay record.  POSIX only (processes spawned and killed).
#include "adapter/host_seams.h"
#include "tools/service_host/library_loader.h"
#include "tools/service_host/printable.h"
#include "testing/test_data.h"
#include "tools/service_host/storage.h"
#include "tools/service_host/template_database.h"
#include "tools/service_host/tests/hot_journal.h"
#include "tools/service_host/tests/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using yhost::Printable;
using yhost::TemplateDatabase;
using yhosttest::TempFolder;
using Clock = std::chrono::steady_clock;

std::string Image(int finger, int impression) {
  return std::string(Y_TEST_DATA_DIR) + "/fingerprints/synthetic-10x8/" + std::to_string(finger) + "_" +
         std::to_string(impression) + ".bmp";
}

// One ybio-host process on the database, its output in a file of its own.
class Host {
 public:
  Host(const std::string& db, const std::string& output, const std::vector<std::string>& args) : output_(output) {
    std::vector<std::string> all = {Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "--db", db};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, Y_HOST_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Host() {
    if (pid_ > 0 && !done_) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  bool Started() const { return pid_ > 0; }
  void Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  // The exit code, or -1 when the process was killed.
  int Wait() {
    if (done_) return code_;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    done_ = true;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }
  std::string Output() const {
    std::ifstream in(output_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string output_;
  pid_t pid_ = -1;
  bool done_ = false;
  int code_ = -1;
};

// A host run to its end: the exit code and the output.
std::pair<int, std::string> RunHost(const std::string& db, const std::string& output,
                                    const std::vector<std::string>& args) {
  Host host(db, output, args);
  EXPECT_TRUE(host.Started());
  int code = host.Wait();
  return {code, host.Output()};
}

// Each name enrolled from the first three impressions of its finger; false
// (the failure added) when one is not.
bool EnrollEach(const std::string& db, const std::string& output,
                std::initializer_list<std::pair<const char*, int>> names) {
  for (const auto& [name, finger] : names) {
    auto enrolled = RunHost(db, output, {"enroll", name, Image(finger, 1), Image(finger, 2), Image(finger, 3)});
    if (enrolled.first != 0) {
      ADD_FAILURE() << name << ": " << enrolled.second;
      return false;
    }
  }
  return true;
}

// SQL run on the database as another program would.
bool ChangeAsAnotherProgram(const std::string& db, const char* sql) {
  sqlite3* other = nullptr;
  bool ok = sqlite3_open(db.c_str(), &other) == SQLITE_OK &&
            sqlite3_exec(other, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(other);
  sqlite3_close(other);
  return ok;
}

std::string ListOf(const std::string& db) {
  TemplateDatabase database;
  std::string error;
  std::vector<TemplateDatabase::Enrolled> enrolled;
  EXPECT_TRUE(database.Open(db, &error)) << error;
  EXPECT_TRUE(database.List(&enrolled, &error)) << error;
  std::string text;
  for (const auto& e : enrolled) text += e.name + " finger " + std::to_string(e.subFactor) + "\n";
  return text;
}

TEST(HostProcessTest, EightHostsEnrollAtOnceAndEachVerifies) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::vector<std::unique_ptr<Host>> hosts;
  for (int finger = 103; finger <= 110; ++finger)
    hosts.push_back(std::make_unique<Host>(
        db, folder.File("enroll" + std::to_string(finger)),
        std::vector<std::string>{"enroll", "f" + std::to_string(finger), Image(finger, 1), Image(finger, 2),
                                 Image(finger, 3)}));
  for (size_t i = 0; i < hosts.size(); ++i) {
    EXPECT_EQ(hosts[i]->Wait(), 0) << hosts[i]->Output();
    EXPECT_NE(hosts[i]->Output().find("enrolled f" + std::to_string(103 + i) + ", finger 2\n"), std::string::npos)
        << hosts[i]->Output();
  }
  std::string expected;
  for (int finger = 103; finger <= 110; ++finger) expected += "f" + std::to_string(finger) + " finger 2\n";
  EXPECT_EQ(ListOf(db), expected);
  auto listed = RunHost(db, folder.File("list"), {"list"});
  EXPECT_EQ(listed.first, 0);
  EXPECT_EQ(listed.second, expected);
  hosts.clear();
  for (int finger = 103; finger <= 110; ++finger)
    hosts.push_back(std::make_unique<Host>(
        db, folder.File("verify" + std::to_string(finger)),
        std::vector<std::string>{"verify", "f" + std::to_string(finger), Image(finger, 2)}));
  for (size_t i = 0; i < hosts.size(); ++i) {
    EXPECT_EQ(hosts[i]->Wait(), 0) << hosts[i]->Output();
    EXPECT_EQ(hosts[i]->Output(), "match\n") << "f" << 103 + i;
  }
}

TEST(HostProcessTest, AnEnrollmentRacingAVerificationIsNeverLost) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto first = RunHost(db, folder.File("alice"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(first.first, 0) << first.second;
  // 20 rounds, fewer when a loaded machine runs them slowly.
  int enrolled = 0, matched = 0, rounds = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(40);
  for (int round = 0; round < 20 && (round < 5 || Clock::now() < deadline); ++round, ++rounds) {
    const int finger = 103 + round % 8;
    Host enroll(db, folder.File("enroll"), {"enroll", "bob", Image(finger, 1), Image(finger, 2)});
    Host verify(db, folder.File("verify"), {"verify", "alice", Image(102, 4 + round % 5)});
    int enrollCode = enroll.Wait(), verifyCode = verify.Wait();
    ASSERT_EQ(enrollCode, 0) << "round " << round << ": " << enroll.Output();
    EXPECT_EQ(verifyCode, 0) << "round " << round << ": " << verify.Output();
    enrolled += enrollCode == 0;
    matched += verifyCode == 0;
    ASSERT_EQ(ListOf(db), "alice finger 2\nbob finger 2\n") << "round " << round;
    TemplateDatabase database;
    std::string error;
    std::vector<uint8_t> removed;
    ASSERT_TRUE(database.Open(db, &error)) << error;
    ASSERT_TRUE(database.BeginOperation(&error)) << error;
    ASSERT_TRUE(database.Remove("bob", WINBIO_SUBTYPE_ANY, &removed, &error)) << error;
    ASSERT_TRUE(database.EndOperation(true, &error)) << error;
  }
  std::printf("%d rounds: %d enrollments reported and found, %d matches\n", rounds, enrolled, matched);
}

// A name keeps one record per finger: a second enrollment of the same name
// and finger number (with another finger) is refused before anything is
// stored, whether it comes after the first or at the same time, and the
// finger enrolled first still verifies.
TEST(HostProcessTest, ANameAndFingerAreEnrolledOnce) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  const std::string refused = "bob finger 2 is already enrolled: delete it first\n";
  auto enroll = [&](const std::string& output, int finger) {
    return std::make_unique<Host>(db, folder.File(output),
                                  std::vector<std::string>{"enroll", "bob", Image(finger, 1), Image(finger, 2),
                                                           Image(finger, 3)});
  };
  // In turn.
  auto first = RunHost(db, folder.File("first"), {"enroll", "bob", Image(103, 1), Image(103, 2), Image(103, 3)});
  ASSERT_EQ(first.first, 0) << first.second;
  auto second = RunHost(db, folder.File("second"), {"enroll", "bob", Image(104, 1), Image(104, 2), Image(104, 3)});
  EXPECT_EQ(second.first, 1) << second.second;
  EXPECT_TRUE(second.second.size() >= refused.size() &&
              second.second.compare(second.second.size() - refused.size(), refused.size(), refused) == 0)
      << second.second;
  EXPECT_EQ(ListOf(db), "bob finger 2\n");
  EXPECT_EQ(RunHost(db, folder.File("verify"), {"verify", "bob", Image(103, 5)}).second, "match\n");
  EXPECT_EQ(RunHost(db, folder.File("verify"), {"verify", "bob", Image(104, 5)}).second, "no match\n");
  // Another finger number of the name is another record.
  auto third = RunHost(db, folder.File("third"),
                       {"enroll", "--finger", "3", "bob", Image(104, 1), Image(104, 2), Image(104, 3)});
  EXPECT_EQ(third.first, 0) << third.second;
  EXPECT_EQ(ListOf(db), "bob finger 2\nbob finger 3\n");

  // At once, from a database without bob: one is enrolled, the other refused.
  for (int round = 0; round < 3; ++round) {
    std::vector<uint8_t> removed;
    {
      TemplateDatabase database;
      std::string error;
      ASSERT_TRUE(database.Open(db, &error) && database.BeginOperation(&error) &&
                  database.Remove("bob", WINBIO_SUBTYPE_ANY, &removed, &error) && database.EndOperation(true, &error))
          << error;
    }
    auto a = enroll("a", 105), b = enroll("b", 106);
    const int codeA = a->Wait(), codeB = b->Wait();
    ASSERT_EQ(codeA + codeB, 1) << "round " << round << ":\n" << a->Output() << "\n" << b->Output();
    Host& winner = codeA == 0 ? *a : *b;
    Host& loser = codeA == 0 ? *b : *a;
    EXPECT_NE(winner.Output().find("enrolled bob, finger 2\n"), std::string::npos) << winner.Output();
    const std::string lost = loser.Output();
    EXPECT_TRUE(lost.size() >= refused.size() && lost.compare(lost.size() - refused.size(), refused.size(), refused) == 0)
        << "round " << round << ": " << lost;
    EXPECT_EQ(ListOf(db), "bob finger 2\n") << "round " << round;
    // An impression of the enrollment, another one each round (the same
    // image twice in a row is a replay).
    const int won = codeA == 0 ? 105 : 106;
    EXPECT_EQ(RunHost(db, folder.File("verify"), {"verify", "bob", Image(won, 2 + round % 2)}).second, "match\n")
        << "round " << round;
  }
}

// Under a file-size limit, a change that would write past it fails with
// the reason (exit 2) instead of ending the host by SIGXFSZ, and is rolled
// back: the database is as it was, and the next host without the limit
// answers.
TEST(HostProcessTest, AWritePastTheFileSizeLimitFailsWithTheReason) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto seed = RunHost(db, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(seed.first, 0) << seed.second;
  std::ifstream in(db, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string output = folder.File("limited");
  // The host run with its output to the file, then the limit (the journal's
  // first page is past it); its wait status.
  auto runLimited = [&](std::vector<std::string> all, rlim_t bytes = 1024) {
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = 0;
    pid_t pid = fork();
    EXPECT_GE(pid, 0);
    if (pid < 0) return status;
    if (pid == 0) {
      int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0) _exit(120);
      struct rlimit limit = {bytes, bytes};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(121);
      execv(Y_HOST_PROGRAM, argv.data());
      _exit(122);
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  };
  int status =
      runLimited({Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "--db", db, "verify", "alice", Image(102, 4)});
  std::ifstream shown(output);
  const std::string text((std::istreambuf_iterator<char>(shown)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << text;
  EXPECT_EQ(WEXITSTATUS(status), 2) << text;
  EXPECT_NE(text.find(db + ": "), std::string::npos) << text;
  EXPECT_NE(text.find("File too large"), std::string::npos) << text;
  EXPECT_EQ(text.find("match"), std::string::npos) << text;
  std::ifstream again(db, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before)
      << "the change was rolled back";
  EXPECT_FALSE(std::filesystem::exists(db + "-journal"));
  EXPECT_EQ(RunHost(db, folder.File("after"), {"verify", "alice", Image(102, 4)}).second, "match\n");

  // The limit at the database's own size: the journal is written, and the
  // commit's write that grows the database fails; the reason is the
  // system's all the same, though SQLite has rolled back since.
  const std::string grown = folder.File("grown.db");
  auto enrolled = RunHost(grown, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(enrolled.first, 0) << enrolled.second;
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(grown));
  status = runLimited({Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "--db", grown, "verify", "alice", Image(102, 4)},
                      size);
  std::ifstream grownShown(output);
  const std::string grownText((std::istreambuf_iterator<char>(grownShown)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << grownText;
  EXPECT_EQ(WEXITSTATUS(status), 2) << grownText;
  EXPECT_EQ(grownText, grown + ": the change was not stored: disk I/O error (" + std::strerror(EFBIG) + ")\n");
  EXPECT_EQ(std::filesystem::file_size(grown), size);
  EXPECT_EQ(RunHost(grown, folder.File("after"), {"verify", "alice", Image(102, 4)}).second, "match\n");

  // A new database made under the limit says the system's reason as well.
  const std::string fresh = folder.File("fresh.db");
  status = runLimited({Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "--db", fresh, "list"});
  std::ifstream made(output);
  const std::string said((std::istreambuf_iterator<char>(made)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(status)) << said;
  EXPECT_EQ(WEXITSTATUS(status), 2) << said;
  EXPECT_EQ(said, fresh + ": cannot create the template database: disk I/O error (" + std::strerror(EFBIG) + ")\n");
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

// ---- Output, the default database, damaged records ------------------------------------------

// A host run to its end with its standard output to a file, to /dev/full,
// closed (outPath "-") or to a pipe whose reading end is closed (outPath
// "|", as `| true` leaves it), its standard error to a file of its own, and
// the environment changed: each of env's names set to its value, or removed
// when the value is empty; feeds give it bytes through pipes.  RunProgram
// runs any program so (the command's first word is its path).
struct Ran {
  int code = -1;
  std::string out, err;
};
// Bytes fed to a program through a pipe at its descriptor fd (0: its
// standard input; another, as /dev/fd/N, the way a shell's <(...) gives it).
struct Feed {
  int fd;
  std::string bytes;
};
Ran RunProgram(const std::vector<std::string>& command, const std::string& outPath, const std::string& errPath,
               const std::vector<std::pair<std::string, std::string>>& env = {}, const std::vector<Feed>& feeds = {});
Ran RunHostWith(const std::vector<std::string>& args, const std::string& outPath, const std::string& errPath,
                const std::vector<std::pair<std::string, std::string>>& env = {}, const std::vector<Feed>& feeds = {}) {
  std::vector<std::string> all = {Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(all, outPath, errPath, env, feeds);
}
Ran RunProgram(const std::vector<std::string>& command, const std::string& outPath, const std::string& errPath,
               const std::vector<std::pair<std::string, std::string>>& env, const std::vector<Feed>& feeds) {
  std::vector<std::string> all = command;
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    bool replaced = false;
    for (const auto& [name, value] : env) replaced = replaced || v.rfind(name + "=", 0) == 0;
    if (!replaced) variables.push_back(v);
  }
  for (const auto& [name, value] : env)
    if (!value.empty()) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int pipeEnds[2] = {-1, -1};
  if (outPath == "-") {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else if (outPath == "|") {
    EXPECT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);  // nobody reads: every write is to a closed pipe
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::pair<int, int>> fed;  // each feed's pipe: its reading and writing ends
  for (const Feed& feed : feeds) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(pipe(ends), 0);
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, ends[0], feed.fd);
    fed.push_back({ends[0], ends[1]});
  }
  pid_t pid = -1;
  Ran ran;
  if (posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  std::vector<std::thread> writers;
  for (size_t i = 0; i < fed.size(); ++i) {
    close(fed[i].first);
    writers.emplace_back([&, i] {
      // The reader may stop early (a refusal past the size bound): a write
      // to its closed end then fails (SIGPIPE blocked in this thread
      // alone), which ends the feed.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      const std::string& bytes = feeds[i].bytes;
      for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fed[i].second, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      close(fed[i].second);
    });
  }
  EXPECT_GT(pid, 0);
  if (pid <= 0) {
    for (std::thread& writer : writers) writer.join();
    return ran;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  for (std::thread& writer : writers) writer.join();
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  if (outPath != "-" && outPath != "|" && outPath != "/dev/full") ran.out = read(outPath);
  ran.err = read(errPath);
  return ran;
}

// A new database's file (FILE.new-XXXXXX) and its journal that a killed
// maker left are removed by the next command that makes or opens the
// database; one whose maker's lock is held (a live maker) is left, and so
// is every other file.
TEST(HostProcessTest, WhatAKilledMakerLeftIsRemoved) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto touch = [](const std::string& path) { std::ofstream(path, std::ios::binary) << "left"; };
  for (bool exists : {false, true}) {
    touch(db + ".new-Ab1XyZ");
    touch(db + ".new-Ab1XyZ-journal");
    touch(db + ".new-Orph4n-journal");  // its file gone
    touch(db + ".new-toolong1");        // not mkstemp's name
    touch(folder.File("other.db.new-Ab1XyZ"));
    // A live maker: the lock held by this process on its own descriptor.
    const std::string live = db + ".new-L1ve00";
    touch(live);
    touch(live + "-journal");
    const int fd = open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    const Ran ran = RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_TRUE(fs::is_regular_file(db)) << exists;
    EXPECT_FALSE(fs::exists(db + ".new-Ab1XyZ")) << exists;
    EXPECT_FALSE(fs::exists(db + ".new-Ab1XyZ-journal")) << exists;
    EXPECT_FALSE(fs::exists(db + ".new-Orph4n-journal")) << exists;
    EXPECT_TRUE(fs::exists(db + ".new-toolong1")) << exists;
    EXPECT_TRUE(fs::exists(folder.File("other.db.new-Ab1XyZ"))) << exists;
    EXPECT_TRUE(fs::exists(live)) << exists << ": a live maker's file";
    EXPECT_TRUE(fs::exists(live + "-journal")) << exists;
    close(fd);
    fs::remove(live);
    fs::remove(live + "-journal");
  }
}

// For list and identify the answer is standard output: when it cannot be
// written (a full disk, a closed output) the command fails with the
// reason on standard error, and identify says that its sample was stored
// as the anti-replay record all the same (the same image is then a
// replay).  For verify the exit code is the answer: it stays, with the
// same line on standard error.
TEST(HostProcessTest, AnAnswerThatCannotBeWrittenFailsListAndIdentify) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto seed = RunHost(db, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(seed.first, 0) << seed.second;
  const std::string full = std::string("standard output: ") + std::strerror(ENOSPC);
  const std::string closed = std::string("standard output: ") + std::strerror(EBADF);
  const std::string stored = "; the sample is already stored as the anti-replay record\n";
  struct Row {
    std::vector<std::string> args;
    const char* out;
    int code;
    std::string err;
  };
  const Row rows[] = {
      {{"list"}, "/dev/full", 2, full + "\n"},
      {{"list"}, "-", 2, closed + "\n"},
      {{"identify", Image(102, 5)}, "/dev/full", 2, full + stored},
      {{"identify", Image(102, 5)}, "", 1, ""},  // the stored sample: a replay
      {{"identify", Image(109, 4)}, "-", 2, closed + stored},
      {{"verify", "alice", Image(102, 6)}, "/dev/full", 0, full + "\n"},
      {{"verify", "alice", Image(102, 7)}, "-", 0, closed + "\n"},
      {{"list"}, "", 0, ""},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = {"--db", db};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const std::string out = *row.out != '\0' ? std::string(row.out) : folder.File("out");
    const Ran ran = RunHostWith(args, out, folder.File("err"));
    EXPECT_EQ(ran.code, row.code) << row.args[0] << " > " << out << ": " << ran.out << ran.err;
    EXPECT_EQ(ran.err, row.err) << row.args[0] << " > " << out;
  }
  EXPECT_EQ(RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err")).out, "alice finger 2\n");
}

// The default database under a home folder or data folder reached through
// a link (a home folder on another mount) is made and used where the link
// leads; a default path too long for SQLite is refused before any folder is
// made.
TEST(HostProcessTest, TheDefaultDatabaseWorksThroughALinkedHomeAndDataFolder) {
  Y_SKIP_WITHOUT_TEST_DATA();
  namespace fs = std::filesystem;
  TempFolder folder;
  fs::create_directories(folder.File("home"));
  fs::create_directories(folder.File("data"));
  fs::create_directory_symlink(folder.File("home"), folder.File("home-link"));
  fs::create_directory_symlink(folder.File("data"), folder.File("data-link"));
  const std::vector<std::pair<std::string, std::string>> linkedHome = {{"HOME", folder.File("home-link")},
                                                                       {"XDG_DATA_HOME", ""}};
  const std::vector<std::pair<std::string, std::string>> linkedData = {{"HOME", folder.File("home")},
                                                                       {"XDG_DATA_HOME", folder.File("data-link")}};
  Ran ran = RunHostWith({"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)}, folder.File("out"),
                        folder.File("err"), linkedHome);
  EXPECT_EQ(ran.code, 0) << ran.out << ran.err;
  EXPECT_TRUE(fs::is_regular_file(folder.File("home") + "/.local/share/ybio/templates.db"));
  ran = RunHostWith({"list"}, folder.File("out"), folder.File("err"), linkedHome);
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.out, "alice finger 2\n");
  ran = RunHostWith({"list"}, folder.File("out"), folder.File("err"), linkedData);
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.out, "");
  EXPECT_TRUE(fs::is_regular_file(folder.File("data") + "/ybio/templates.db"));

  // A HOME that names no folder is refused by name, and never made.
  for (const std::string& home : {folder.File("no-home"), Image(102, 1)}) {
    ran = RunHostWith({"list"}, folder.File("out"), folder.File("err"), {{"HOME", home}, {"XDG_DATA_HOME", ""}});
    EXPECT_EQ(ran.code, 2) << home;
    const std::string reason = home == Image(102, 1) ? "not a folder" : std::strerror(ENOENT);
    EXPECT_EQ(ran.err, "no folder for the database: the home folder " + home + " (HOME): " + reason +
                           "; give --db FILE\n");
  }
  EXPECT_FALSE(fs::exists(folder.File("no-home")));

  std::string deep = fs::canonical(folder.File("")).string() + "/long";
  while (deep.size() < 600) deep += "/" + std::string(100, 'h');
  fs::create_directories(deep);
  ran = RunHostWith({"list"}, folder.File("out"), folder.File("err"), {{"HOME", deep}, {"XDG_DATA_HOME", ""}});
  EXPECT_EQ(ran.code, 2);
  EXPECT_NE(ran.err.find(deep + "/.local/share/ybio/templates.db: the database path is "), std::string::npos) << ran.err;
  EXPECT_NE(ran.err.find(" bytes long; SQLite takes at most "), std::string::npos) << ran.err;
  EXPECT_TRUE(fs::is_empty(deep)) << "no folder made";
}

// An existing default data folder that others may write (another tool made
// it 0777) is not used silently: the host exits 2 naming the folder, and
// makes nothing in it.
TEST(HostProcessTest, ADefaultDataFolderOthersMayWriteIsRefused) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string ybio = folder.File("data") + "/ybio";
  yhosttest::MakeOwnFolders(ybio);
  ASSERT_EQ(chmod(ybio.c_str(), 0777), 0);
  const std::string resolved = fs::canonical(ybio).string();
  Ran ran = RunHostWith({"list"}, folder.File("out"), folder.File("err"),
                        {{"HOME", folder.File("")}, {"XDG_DATA_HOME", folder.File("data")}});
  EXPECT_EQ(ran.code, 2) << ran.err;
  EXPECT_NE(ran.err.find(resolved + " (mode 0777) can be written by others: the template database must be in a "
                                    "folder only its owner can write; chmod go-w " + resolved),
            std::string::npos)
      << ran.err;
  EXPECT_TRUE(fs::is_empty(ybio)) << "no database made";
}

// A user and a group of this run's own, made by root for one test and
// removed with it, under names no other run takes.
class SecondUser {
 public:
  SecondUser(const TempFolder& folder) : folder_(folder) {
    std::random_device random;
    const std::string tag = std::to_string(getpid()) + "-" + std::to_string(random() % 1000000);
    user_ = "ybio-u" + tag;
    group_ = "ybio-g" + tag;
    empty_ = "ybio-e" + tag;
    // useradd and groupadd lock the account files: another run's may hold
    // them a moment.
    for (int attempt = 0; attempt < 50 && !groupMade_; ++attempt) {
      groupMade_ = Run({"/usr/sbin/groupadd", group_});
      if (!groupMade_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int attempt = 0; attempt < 50 && !emptyMade_; ++attempt) {
      emptyMade_ = Run({"/usr/sbin/groupadd", empty_});
      if (!emptyMade_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (const group* empty = emptyMade_ ? getgrnam(empty_.c_str()) : nullptr) emptyGid_ = empty->gr_gid;
    // The group is the user's primary group and lists no member.
    for (int attempt = 0; attempt < 50 && groupMade_ && !userMade_; ++attempt) {
      userMade_ = Run({"/usr/sbin/useradd", "-M", "-N", "-g", group_, "-s", "/usr/sbin/nologin", user_});
      if (!userMade_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (const passwd* account = userMade_ ? getpwnam(user_.c_str()) : nullptr) {
      uid_ = account->pw_uid;
      gid_ = account->pw_gid;
    }
  }
  ~SecondUser() {
    for (int attempt = 0; attempt < 50 && userMade_; ++attempt) {
      userMade_ = !Run({"/usr/sbin/userdel", "-f", user_});
      if (userMade_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int attempt = 0; attempt < 50 && groupMade_; ++attempt) {
      groupMade_ = !Run({"/usr/sbin/groupdel", group_});
      if (groupMade_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int attempt = 0; attempt < 50 && emptyMade_; ++attempt) {
      emptyMade_ = !Run({"/usr/sbin/groupdel", empty_});
      if (emptyMade_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(userMade_ || groupMade_ || emptyMade_)
        << "the second user " << user_ << " and the groups " << group_ << " and " << empty_ << " are removed";
  }
  bool Made() const { return userMade_ && uid_ != 0 && emptyMade_ && emptyGid_ != 0; }
  const std::string& Name() const { return user_; }
  const std::string& Group() const { return group_; }
  uid_t Uid() const { return uid_; }
  gid_t Gid() const { return gid_; }
  // A group of no member (none lists it, no account has it as its own).
  gid_t EmptyGid() const { return emptyGid_; }

 private:
  bool Run(const std::vector<std::string>& command) {
    return RunProgram(command, folder_.File("account.out"), folder_.File("account.err")).code == 0;
  }
  const TempFolder& folder_;
  std::string user_, group_, empty_;
  bool userMade_ = false, groupMade_ = false, emptyMade_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0, emptyGid_ = 0;
};

// The second user's attack on the folders of a database in a folder above
// which he may rename entries: a process of his exchanges (atomically, both
// names always there) the database's folder with one of his own, which
// holds a hot journal of his database, his finger enrolled as alice, until
// it is stopped.
class FolderSwapper {
 public:
  FolderSwapper(const std::string& parent, const std::string& ours, const std::string& theirs, uid_t uid, gid_t gid) {
    // The folder is opened before the user is taken: the folders above it
    // are this run's, which he may not search.
    const int at = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      if (at < 0 || setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
      for (;;) {
        if (renameat2(at, ours.c_str(), at, theirs.c_str(), RENAME_EXCHANGE) != 0) _exit(errno == EACCES ? 4 : 5);
      }
    }
    if (at >= 0) close(at);
  }
  // The exit code of a process that ends by itself (4: an exchange refused).
  int End() {
    int status = 0;
    while (pid_ > 0 && waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Stops the process: true when it was still exchanging (it was let).
  bool Stop() {
    if (pid_ <= 0) return false;
    int status = 0;
    const bool running = waitpid(pid_, &status, WNOHANG) == 0;
    if (running) {
      kill(pid_, SIGKILL);
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
    return running;
  }
  ~FolderSwapper() { Stop(); }

 private:
  pid_t pid_ = -1;
};

// The attack of a second local user who may rename the database's folder
// (a group-writable parent folder of a group he is in, or a parent he
// owns): with either set-up every command exits 2, naming the parent, its
// mode and owner and the remedy, before any file is opened, while he
// exchanges the folder with his own; his journal is never rolled in, and
// once no one else may write the parent (a group of no other member may)
// alice's finger matches and his does not.
// As root only (it makes the second user).
TEST(HostProcessTest, ASecondUserWhoMayRenameTheDatabasesFolderNeverGetsHisJournalRolledIn) {
  Y_SKIP_WITHOUT_TEST_DATA();
  if (geteuid() != 0) GTEST_SKIP() << "not root: no second user can be made (the folder rule's table covers the rule)";
  for (const char* tool : {"/usr/sbin/useradd", "/usr/sbin/groupadd", "/usr/sbin/userdel", "/usr/sbin/groupdel"})
    if (access(tool, X_OK) != 0) GTEST_SKIP() << "no " << tool << ": no second user can be made";
  namespace fs = std::filesystem;
  TempFolder folder;
  SecondUser bob(folder);
  ASSERT_TRUE(bob.Made()) << "a second user";
  const std::string parent = folder.File("shared"), ours = parent + "/alice", theirs = parent + "/bob";
  yhosttest::MakeOwnFolders(ours);
  ASSERT_EQ(chmod(parent.c_str(), 0755), 0);
  const std::string db = ours + "/t.db";
  Ran ran = RunHostWith({"--db", db, "enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)},
                        folder.File("out"), folder.File("err"));
  ASSERT_EQ(ran.code, 0) << ran.err;
  const std::string aliceBytes = yhosttest::ReadWholeFile(db);
  // His folder: his database, his finger enrolled as alice, and the hot
  // journal of a change to it left half done.
  yhosttest::MakeOwnFolders(theirs);
  const std::string his = theirs + "/t.db";
  ran = RunHostWith({"--db", his, "enroll", "alice", Image(103, 1), Image(103, 2), Image(103, 3)}, folder.File("out"),
                    folder.File("err"));
  ASSERT_EQ(ran.code, 0) << ran.err;
  {
    const yhosttest::HotPair pair = yhosttest::HalfDoneChange(his);
    ASSERT_GT(pair.journal.size(), 512u);
    std::ofstream(his, std::ios::binary | std::ios::trunc) << pair.db;
    std::ofstream(his + "-journal", std::ios::binary | std::ios::trunc) << pair.journal;
  }
  const std::string hisJournal = yhosttest::ReadWholeFile(his + "-journal");
  for (const std::string& file : {theirs, his, his + "-journal"})
    ASSERT_EQ(chown(file.c_str(), bob.Uid(), bob.Gid()), 0);
  const std::string shownParent = fs::canonical(parent).string(), shownOurs = fs::canonical(ours).string();
  const std::string above = ", a folder above the template database's folder " + shownOurs + ", ";
  struct SetUp {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string refusal;
  };
  const SetUp setUps[] = {
      {"a parent its group may write, a group he is in", 0, bob.Gid(), 0775,
       shownParent + " (mode 0775, owner root)" + above + "can be written by its group " + bob.Group() +
           ", which has members other than root: another folder could take the database's; chmod g-w,o-w " +
           shownParent + "\n"},
      {"a parent he owns", bob.Uid(), 0, 0755,
       shownParent + " (mode 0755, owner " + bob.Name() + ")" + above +
           "belongs to another user: another folder could take the database's; chown root " + shownParent + "\n"},
  };
  for (const SetUp& setUp : setUps) {
    ASSERT_EQ(chown(parent.c_str(), setUp.owner, setUp.group), 0);
    ASSERT_EQ(chmod(parent.c_str(), setUp.mode), 0);
    FolderSwapper swapper(parent, "alice", "bob", bob.Uid(), bob.Gid());
    for (int verify = 0; verify < 10; ++verify) {
      ran = RunHostWith({"--db", db, "verify", "alice", Image(103, 4)}, folder.File("out"), folder.File("err"));
      EXPECT_EQ(ran.code, 2) << setUp.what << ": " << ran.out << ran.err;
      EXPECT_EQ(ran.err, setUp.refusal) << setUp.what;
    }
    EXPECT_TRUE(swapper.Stop()) << setUp.what << ": he could exchange the folders all along";
    // His folder back at his name, if the last exchange left it at ours.
    struct stat s {};
    ASSERT_EQ(stat(ours.c_str(), &s), 0);
    if (s.st_uid == bob.Uid())
      ASSERT_EQ(renameat2(AT_FDCWD, ours.c_str(), AT_FDCWD, theirs.c_str(), RENAME_EXCHANGE), 0);
    EXPECT_TRUE(yhosttest::ReadWholeFile(db) == aliceBytes) << setUp.what << ": alice's database as it was";
    EXPECT_TRUE(yhosttest::ReadWholeFile(his + "-journal") == hisJournal)
        << setUp.what << ": his journal never rolled back";
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(ours)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"t.db"}) << setUp.what << ": no file made beside alice's database";
  }
  // The parent root's, and written only by a group that no one else is in:
  // his exchange is refused, alice's finger matches, his does not.
  ASSERT_EQ(chown(parent.c_str(), 0, bob.EmptyGid()), 0);
  ASSERT_EQ(chmod(parent.c_str(), 0775), 0);
  FolderSwapper refused(parent, "alice", "bob", bob.Uid(), bob.Gid());
  EXPECT_EQ(refused.End(), 4) << "his exchange is refused";
  ran = RunHostWith({"--db", db, "verify", "alice", Image(102, 5)}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(ran.code, 0) << ran.err;
  EXPECT_EQ(ran.out, "match\n");
  ran = RunHostWith({"--db", db, "verify", "alice", Image(103, 4)}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(ran.code, 1) << ran.err;
  EXPECT_EQ(ran.out, "no match\n");
}

// list prints the good records and a line on standard error for each one
// it leaves out as damaged, and then fails.  A name read from the database
// outside the naming rule is damaged, and shown through the escaper.
TEST(HostProcessTest, ListFailsWhenItLeavesOutADamagedRecord) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  for (const auto& [name, finger] : {std::pair<const char*, int>{"alice", 102}, {"bob", 103}}) {
    auto enrolled = RunHost(db, folder.File("seed"), {"enroll", name, Image(finger, 1), Image(finger, 2), Image(finger, 3)});
    ASSERT_EQ(enrolled.first, 0) << enrolled.second;
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other,
                         "UPDATE records SET identity = X'0102' WHERE id = (SELECT max(id) FROM records);"
                         "UPDATE names SET name = 'al' || char(27) || '[2J' || char(155) || 'ice' WHERE name = 'alice'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* row = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT max(id) FROM records", -1, &row, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
  const std::string id = std::to_string(sqlite3_column_int64(row, 0));
  sqlite3_finalize(row);
  sqlite3_close(other);
  const Ran ran = RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.out, "");
  // alice's record, whose name is outside the naming rule, is left without
  // a name; bob's name without its record.
  EXPECT_EQ(ran.err, db + ": a damaged record (row 1) is not listed\n" + db + ": a damaged record (row " + id +
                         ") is not listed\n" + db + ": the name al\\x1B[2J\\xC2\\x9Bice (row 1 of the names) is damaged\n" +
                         db + ": the name bob (row 2 of the names) has no record: the name or its record is damaged\n");
  const Ran found = RunHostWith({"--db", db, "identify", Image(102, 5)}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(found.code, 2) << found.err;
  EXPECT_EQ(found.out, "");
  // bob's record, an identity of two bytes, is damaged in itself: no
  // identification can read the records.
  EXPECT_EQ(found.err, db + ": a damaged record (row " + id + ") cannot be used\n");
}

// ---- Paths, pipes, the library ------------------------------------------------------------

// Image paths are read as the system gives them, whatever their bytes: an
// enrollment, a verification, an identification and eval over a folder so
// named all work, and every echo of the path shows it escaped.
TEST(HostProcessTest, ImagePathsOfAnyBytesAreRead) {
  Y_SKIP_WITHOUT_TEST_DATA();
  namespace fs = std::filesystem;
  struct Row {
    const char* what;
    std::string name;   // a folder and the start of the image files' names
    std::string shown;  // the name as the host echoes it
  };
  const Row rows[] = {
      {"ASCII", "plain", "plain"},
      {"Latin-1 letters", "d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},
      {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"an emoji", "\xF0\x9F\x91\x86", "\xF0\x9F\x91\x86"},
      {"a C1 control", "a\xC2\x9B" "b", "a\\xC2\\x9Bb"},
      {"an invalid byte", "a\xFF" "b", "a\\xFFb"},
  };
  for (const Row& row : rows) {
    TempFolder folder;
    const std::string db = folder.File("t.db");
    const std::string dir = folder.File(row.name);
    fs::create_directories(dir);
    std::vector<std::string> images;
    for (int impression = 1; impression <= 5; ++impression) {
      images.push_back(dir + "/" + row.name + std::to_string(impression) + ".bmp");
      fs::copy_file(Image(102, impression), images.back());
    }
    const std::string shownDir = folder.File(row.shown);
    Ran ran = RunHostWith({"--db", db, "enroll", "alice", images[0], images[1], images[2]}, folder.File("out"),
                          folder.File("err"));
    EXPECT_EQ(ran.code, 0) << row.what << ": " << ran.out << ran.err;
    EXPECT_EQ(ran.out.rfind(shownDir + "/" + row.shown + "1.bmp: ", 0), 0u) << row.what << ": " << ran.out;
    ran = RunHostWith({"--db", db, "verify", "alice", images[3]}, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 0) << row.what << ": " << ran.err;
    EXPECT_EQ(ran.out, "match\n") << row.what;
    ran = RunHostWith({"--db", db, "identify", images[4]}, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 0) << row.what << ": " << ran.err;
    EXPECT_EQ(ran.out, "alice, finger 2\n") << row.what;
    // A file that is not an image: its path in the message, escaped.
    std::ofstream(dir + "/" + row.name + "x.bmp") << "not an image";
    ran = RunHostWith({"--db", db, "identify", dir + "/" + row.name + "x.bmp"}, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 2) << row.what;
    EXPECT_EQ(ran.err.rfind(shownDir + "/" + row.shown + "x.bmp: not an image", 0), 0u) << row.what << ": " << ran.err;
    // eval over a folder of that name.
    const std::string set = dir + "/set";
    fs::create_directories(set);
    for (int impression = 1; impression <= 4; ++impression)
      fs::copy_file(Image(102, impression), set + "/102_" + std::to_string(impression) + ".bmp");
    ran = RunHostWith({"--width", "256", "eval", set}, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 0) << row.what << ": " << ran.err;
    EXPECT_NE(ran.out.find("rank-1 identification 100.0 % (1/1)"), std::string::npos) << row.what << ": " << ran.out;
  }
}

// A write to a closed pipe (`| true`) takes the way of every other lost
// output: no command ends by SIGPIPE; list, identify, eval and --help fail
// with the reason, the others keep their exit code and say it.
TEST(HostProcessTest, AClosedPipeIsALostOutput) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  std::filesystem::create_directories(folder.File("set"));
  for (int impression = 1; impression <= 4; ++impression)
    std::filesystem::copy_file(Image(103, impression), folder.File("set/103_" + std::to_string(impression) + ".bmp"));
  const std::string broken = std::string("standard output: ") + std::strerror(EPIPE);
  const std::string stored = "; the sample is already stored as the anti-replay record";
  struct Row {
    std::vector<std::string> args;
    int code;
    std::string err;  // the end of standard error
  };
  const Row rows[] = {
      {{"--db", db, "enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)}, 0, broken + "\n"},
      {{"--db", db, "verify", "alice", Image(102, 4)}, 0, broken + "\n"},
      {{"--db", db, "verify", "alice", Image(103, 4)}, 1, broken + "\n"},
      {{"--db", db, "identify", Image(102, 5)}, 2, broken + stored + "\n"},
      {{"--db", db, "list"}, 2, broken + "\n"},
      {{"--db", db, "delete", "bob"}, 1, broken + "\n"},
      {{"--db", db, "delete", "alice"}, 0, broken + "\n"},
      {{"--width", "256", "eval", folder.File("set")}, 2, broken + "\n"},
      {{"--help"}, 2, broken + "\n"},
  };
  for (const Row& row : rows) {
    // --help is taken alone: without --library.
    const Ran ran = row.args[0] == "--help" ? RunProgram({Y_HOST_PROGRAM, "--help"}, "|", folder.File("err"))
                                            : RunHostWith(row.args, "|", folder.File("err"));
    const std::string& command = row.args[row.args[0] == "--db" ? 2 : row.args.size() - 1];
    EXPECT_EQ(ran.code, row.code) << command << ": " << ran.err;
    EXPECT_TRUE(ran.err.size() >= row.err.size() &&
                ran.err.compare(ran.err.size() - row.err.size(), row.err.size(), row.err) == 0)
        << command << ": " << ran.err;
  }
  EXPECT_EQ(RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err")).out, "")
      << "alice was enrolled and deleted through the closed pipe";
}

// -h and --help print the usage with exit 0 only as the one argument;
// anywhere else (with a command, as a name or an image) they are refused
// with exit 2 and the usage on standard error, so that an image so named
// never answers with the exit code of a match.  "--" ends the options:
// every argument after it is the command's, whatever its first character;
// before it, an unknown option is refused wherever it stands.
TEST(HostProcessTest, HelpIsTakenAloneAndDashDashEndsTheOptions) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto seed = RunHost(db, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(seed.first, 0) << seed.second;
  // Images whose names look like options, in the folder the host runs in.
  const std::string dir = folder.File("images");
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(Image(102, 5), dir + "/-h");
  std::filesystem::copy_file(Image(102, 6), dir + "/--help");
  std::filesystem::copy_file(Image(102, 7), dir + "/--finger");
  std::filesystem::copy_file(Image(102, 8), dir + "/plain.bmp");
  std::filesystem::copy_file(Image(102, 4), dir + "/-x");
  const std::string usage = "usage: ybio-host [OPTIONS] COMMAND\n";
  const std::string alone = " is taken alone, with no command (an argument so named follows --)\n" + usage;
  const std::vector<std::string> host = {Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "--db", db};
  struct Row {
    std::vector<std::string> args;  // after the program (and "--library L --db DB" when withDb)
    bool withDb;
    int code;
    std::string out;  // the start of standard output
    std::string err;  // the start of standard error
  };
  const Row rows[] = {
      {{"--help"}, false, 0, usage, ""},
      {{"-h"}, false, 0, usage, ""},
      {{"--help", "list"}, false, 2, "", "ybio-host: --help" + alone},
      {{"list", "-h"}, false, 2, "", "ybio-host: -h" + alone},
      {{"list", "--help"}, true, 2, "", "ybio-host: --help" + alone},
      {{"verify", "alice", "--help"}, true, 2, "", "ybio-host: --help" + alone},
      {{"verify", "alice", "-h"}, true, 2, "", "ybio-host: -h" + alone},
      {{"verify", "-h", "plain.bmp"}, true, 2, "", "ybio-host: -h" + alone},
      {{"enroll", "carol", "plain.bmp", "-h"}, true, 2, "", "ybio-host: -h" + alone},
      {{"delete", "alice", "--help"}, true, 2, "", "ybio-host: --help" + alone},
      {{"identify", "--help"}, true, 2, "", "ybio-host: --help" + alone},
      {{"verify", "alice", "--finger"}, true, 2, "", "ybio-host: --finger needs a value "},
      // After "--", every argument is the command's.
      {{"verify", "alice", "--", "-h"}, true, 0, "match\n", ""},
      {{"verify", "alice", "--", "--help"}, true, 0, "match\n", ""},
      {{"--", "verify", "alice", "--finger"}, true, 0, "match\n", ""},
      {{"delete", "--", "--help"}, true, 1, "no record of --help\n", ""},
      {{"--", "--help"}, false, 2, "", "ybio-host: --help: no such command "},
      // An unknown option is refused anywhere before "--", an image so
      // named in the folder or not.
      {{"enroll", "carol", "plain.bmp", "-x"}, true, 2, "", "ybio-host: -x: no such option "},
      {{"enroll", "carol", "-x", "plain.bmp"}, true, 2, "", "ybio-host: -x: no such option "},
      {{"verify", "alice", "-x"}, true, 2, "", "ybio-host: -x: no such option "},
      {{"identify", "--bogus"}, true, 2, "", "ybio-host: --bogus: no such option "},
      {{"list", "-x"}, true, 2, "", "ybio-host: -x: no such option "},
      {{"-x", "list"}, true, 2, "", "ybio-host: -x: no such option "},
      {{"delete", "alice", "--finger", "2", "-x"}, true, 2, "", "ybio-host: -x: no such option "},
      {{"verify", "alice", "--", "-x"}, true, 0, "match\n", ""},
  };
  for (const Row& row : rows) {
    // The host runs in the images' folder (a shell changes to it first).
    std::vector<std::string> command = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir};
    if (row.withDb)
      command.insert(command.end(), host.begin(), host.end());
    else
      command.push_back(Y_HOST_PROGRAM);
    command.insert(command.end(), row.args.begin(), row.args.end());
    std::string shown;
    for (const std::string& a : row.args) shown += " " + a;
    const Ran ran = RunProgram(command, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, row.code) << shown << ": " << ran.out << ran.err;
    EXPECT_EQ(ran.out.substr(0, row.out.size()), row.out) << shown;
    if (row.out.empty()) {
      EXPECT_EQ(ran.out, "") << shown;
    }
    EXPECT_EQ(ran.err.substr(0, row.err.size()), row.err) << shown;
    if (row.err.empty()) {
      EXPECT_EQ(ran.err, "") << shown;
    }
  }
  // Nothing refused changed the database.
  EXPECT_EQ(RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err")).out, "alice finger 2\n");
}

// eval and --help check their output as list does.
TEST(HostProcessTest, EvalAndHelpFailWhenTheirOutputCannotBeWritten) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  std::filesystem::create_directories(folder.File("set"));
  for (int impression = 1; impression <= 4; ++impression)
    std::filesystem::copy_file(Image(103, impression), folder.File("set/103_" + std::to_string(impression) + ".bmp"));
  const std::string full = std::string("standard output: ") + std::strerror(ENOSPC) + "\n";
  Ran ran = RunProgram({Y_HOST_PROGRAM, "--help"}, "/dev/full", folder.File("err"));
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, full);
  ran = RunHostWith({"--width", "256", "eval", folder.File("set")}, "/dev/full", folder.File("err"));
  EXPECT_EQ(ran.code, 2);
  EXPECT_TRUE(ran.err.size() >= full.size() && ran.err.compare(ran.err.size() - full.size(), full.size(), full) == 0)
      << ran.err;
  ran = RunProgram({Y_HOST_PROGRAM, "--help"}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(ran.code, 0);
  EXPECT_EQ(ran.out.rfind("usage: ybio-host", 0), 0u);
}

// --library: an empty value is refused as --db's is; the path, and the
// loader's text that repeats it, are shown through the escaper.
TEST(HostProcessTest, TheLibraryPathIsCheckedAndShownEscaped) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  const std::string odd = "/no/such/\x1B[2J\xC2\x9B\xFF\nlib.so", shown = "/no/such/\\x1B[2J\\xC2\\x9B\\xFF\\x0Alib.so";
  struct Row {
    std::string library;
    std::string err;  // the start of standard error
  };
  const Row rows[] = {
      {"", "ybio-host: --library needs a file name (ybio-host --help tells more)\n"},
      {odd, "cannot load " + shown + ": " + shown + ": "},
      {"lib\x1B[2J.so", "the library path must name a file (lib\\x1B[2J.so)\n"},
  };
  for (const Row& row : rows) {
    const Ran ran = RunHostWith({"--library", row.library, "--db", db, "identify", Image(102, 1)}, folder.File("out"),
                                folder.File("err"));
    EXPECT_EQ(ran.code, 2) << Printable(row.library);
    EXPECT_EQ(ran.err.rfind(row.err, 0), 0u) << ran.err;
    EXPECT_EQ(ran.err.find_first_of("\x1B\x9B\xFF"), std::string::npos) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
  }
  EXPECT_FALSE(std::filesystem::exists(db));
}

// The library's version is asked first: another major version, an earlier
// minor one, a library without the version functions and one that does not
// load are refused by name by every command before any database is opened
// and before the default database's data folder is made; a later minor
// version is taken (the stand-in then lacks the rest of the library).
TEST(HostProcessTest, ALibraryOfAnotherVersionIsRefused) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  const std::string major = std::to_string(yhost::kHostLibraryMajor);
  const std::string minor = std::to_string(yhost::kHostLibraryMinor);
  struct Row {
    const char* library;
    std::string err;
  };
  std::vector<Row> rows = {
      {Y_HOST_STANDIN_V5, std::string(Y_HOST_STANDIN_V5) + " is version 5.0.0 of the library; this host takes " + major +
                              ".x\n"},
      {Y_HOST_STANDIN_UNVERSIONED, std::string(Y_HOST_STANDIN_UNVERSIONED) + " does not export YCoreModuleOf\n"},
      {Y_HOST_STANDIN_V4_LATER, std::string(Y_HOST_STANDIN_V4_LATER) + " does not export WbioQuerySensorInterface\n"},
  };
  if (yhost::kHostLibraryMinor > 0)
    rows.push_back({Y_HOST_STANDIN_V4_0, std::string(Y_HOST_STANDIN_V4_0) + " is version " + major +
                                             ".0.0 of the library; this host takes " + major + "." + minor +
                                             " or later\n"});
  rows.push_back({"/no/such/libybio.so", "cannot load /no/such/libybio.so: /no/such/libybio.so: "});
  const std::string home = folder.File("home");
  std::filesystem::create_directories(home);
  for (const Row& row : rows) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"identify", Image(102, 1)},
          std::vector<std::string>{"enroll", "alice", Image(102, 1), Image(102, 2)}, std::vector<std::string>{"list"},
          std::vector<std::string>{"delete", "alice"}}) {
      // With --db, and with the default database in the data folder.
      for (bool given : {true, false}) {
        std::vector<std::string> args = {"--library", row.library};
        if (given) args.insert(args.end(), {"--db", db});
        args.insert(args.end(), command.begin(), command.end());
        const Ran ran =
            RunHostWith(args, folder.File("out"), folder.File("err"), {{"HOME", home}, {"XDG_DATA_HOME", ""}});
        EXPECT_EQ(ran.code, 2) << row.library << " " << command[0];
        EXPECT_EQ(ran.err.substr(0, row.err.size()), row.err) << command[0];
        EXPECT_FALSE(std::filesystem::exists(db)) << row.library << " " << command[0] << ": no database made";
        EXPECT_TRUE(std::filesystem::is_empty(home)) << row.library << " " << command[0] << ": no data folder made";
      }
    }
  }
}

// The database's checks say what the system says: a folder the user may
// not search is "Permission denied" (not a journal that is no file), a
// device is not a regular file, a journal that is a link is named as one.
TEST(HostProcessTest, TheDatabaseIsRefusedForWhatItIs) {
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto seed = RunHost(db, folder.File("seed"), {"list"});
  ASSERT_EQ(seed.first, 0) << seed.second;
  std::filesystem::create_symlink(folder.File("elsewhere"), db + "-journal");
  Ran ran = RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, db + ": its journal " + db + "-journal is a symbolic link\n");
  std::filesystem::remove(db + "-journal");
  ran = RunHostWith({"--db", "/dev/null", "list"}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, "/dev/null is not a regular file\n");

  if (geteuid() == 0) GTEST_SKIP() << "root searches every folder: no EACCES to show";
  const std::string closed = folder.File("closed");
  std::filesystem::create_directories(closed);
  auto inside = RunHost(closed + "/t.db", folder.File("seed"), {"list"});
  ASSERT_EQ(inside.first, 0) << inside.second;
  std::filesystem::permissions(closed, std::filesystem::perms::none);
  for (const char* command : {"list", "delete"}) {
    std::vector<std::string> args = {"--db", closed + "/t.db", command};
    if (std::strcmp(command, "delete") == 0) args.push_back("alice");
    ran = RunHostWith(args, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 2) << command;
    EXPECT_EQ(ran.err, closed + "/t.db: " + std::strerror(EACCES) + "\n") << command;
  }
  std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
}

// A record list calls damaged is damaged for every command: its identity
// changed to random bytes, to identity type 0, to a GUID of 15, 17 or 72
// bytes or of none, its name stored as a blob, its name's identity changed,
// cut short or stored as text, its sub-factor out of range (255, the
// service's "any", included) or text.  Enrolling another finger under the
// name is refused as verify and delete are.  identify and enroll's duplicate check never answer with it,
// verify and delete refuse the name it was enrolled under; every line
// names the record's or the name's row (list names a name left without a
// record too), nothing is shown as a bare identity, nothing is deleted
// under a wrong finger.  An identify that matched the damaged record has
// stored its sample, as it says: the same image again is a replay.
TEST(HostProcessTest, ADamagedRecordIsDamagedForEveryCommand) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::string unlisted = "a damaged record (row 1) is not listed";
  const std::string matched = "a damaged record (row 1) matched: it is not named";
  const std::string unusable = "a damaged record (row 1) cannot be used";
  const std::string recordless = "the name alice (row 1 of the names) has no record: the name or its record is damaged";
  const std::string damagedName = "the name alice (row 1 of the names) is damaged";
  const std::string stored = "; the sample is already stored as the anti-replay record";
  struct Kind {
    const char* what;
    const char* sql;
    std::vector<std::string> listed;  // list's lines, after "DB: "
    std::string identified;           // identify's line, after "DB: "
    std::string duplicate;            // enroll's line, after "DB: "
    std::string named;                // verify's and delete's line, after "DB: "
  };
  const Kind kinds[] = {
      {"random identity", "UPDATE records SET identity = randomblob(16) WHERE id = 1", {unlisted, recordless},
       matched + stored, matched, recordless},
      // An identity of another size than its type gives is damaged in
      // itself: every query that reads it fails.
      {"identity type 0", "UPDATE records SET identity_type = 0 WHERE id = 1", {unlisted, recordless}, unusable,
       unusable, recordless},
      {"a 15-byte GUID", "UPDATE records SET identity = substr(identity, 1, 15) WHERE id = 1", {unlisted, recordless},
       unusable, unusable, recordless},
      {"an empty GUID", "UPDATE records SET identity = X'' WHERE id = 1", {unlisted, recordless}, unusable, unusable,
       recordless},
      {"a 17-byte GUID", "UPDATE records SET identity = identity || X'00' WHERE id = 1", {unlisted, recordless},
       unusable, unusable, recordless},
      {"a 72-byte GUID", "UPDATE records SET identity = identity || zeroblob(56) WHERE id = 1", {unlisted, recordless},
       unusable, unusable, recordless},
      {"a name stored as a blob", "UPDATE names SET name = CAST(name AS BLOB) WHERE name = 'alice'",
       {unlisted, damagedName}, matched + stored, matched, damagedName},
      {"a name's identity stored as text", "UPDATE names SET identity = CAST(identity AS TEXT) WHERE name = 'alice'",
       {unlisted, damagedName}, matched + stored, matched, damagedName},
      {"the name's identity", "UPDATE names SET identity = randomblob(16) WHERE name = 'alice'",
       {unlisted, recordless}, matched + stored, matched, recordless},
      {"the name's identity cut short", "UPDATE names SET identity = X'0102' WHERE name = 'alice'",
       {unlisted, damagedName}, matched + stored, matched, damagedName},
      {"sub-factor -5", "UPDATE records SET sub_factor = -5 WHERE id = 1", {unlisted}, unusable, unusable,
       "a damaged record (row 1) of alice"},
      {"sub-factor 256", "UPDATE records SET sub_factor = 256 WHERE id = 1", {unlisted}, unusable, unusable,
       "a damaged record (row 1) of alice"},
      {"sub-factor 255, the service's any", "UPDATE records SET sub_factor = 255 WHERE id = 1", {unlisted}, unusable,
       unusable, "a damaged record (row 1) of alice"},
      {"sub-factor as text", "UPDATE records SET sub_factor = '2' || 'x' WHERE id = 1", {unlisted}, unusable, unusable,
       "a damaged record (row 1) of alice"},
      {"identity type as text", "UPDATE records SET identity_type = 'two' WHERE id = 1", {unlisted, recordless},
       unusable, unusable, recordless},
      {"a template over 1 MiB", "UPDATE records SET template = zeroblob(1048577) WHERE id = 1", {unlisted}, unusable,
       unusable, "a damaged record (row 1) of alice"},
      {"a template that is text", "UPDATE records SET template = 'text' WHERE id = 1", {unlisted}, unusable, unusable,
       "a damaged record (row 1) of alice"},
      {"a payload over 1 MiB", "UPDATE records SET payload = zeroblob(1048577) WHERE id = 1", {unlisted}, unusable,
       unusable, "a damaged record (row 1) of alice"},
      {"a payload that is a number", "UPDATE records SET payload = 5 WHERE id = 1", {unlisted}, unusable, unusable,
       "a damaged record (row 1) of alice"},
      {"an identity over 72 bytes", "UPDATE records SET identity = zeroblob(73) WHERE id = 1", {unlisted, recordless},
       unusable, unusable, recordless},
  };
  for (const Kind& kind : kinds) {
    TempFolder folder;
    const std::string db = folder.File("t.db");
    auto seed = RunHost(db, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
    ASSERT_EQ(seed.first, 0) << seed.second;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, kind.sql, nullptr, nullptr, nullptr), SQLITE_OK) << kind.what;
    sqlite3_close(other);
    std::string listed;
    for (const std::string& line : kind.listed) listed += db + ": " + line + "\n";
    struct Command {
      std::vector<std::string> args;
      std::string err;  // standard error
      std::string out;
    };
    const Command commands[] = {
        {{"list"}, listed, ""},
        {{"identify", Image(102, 5)}, db + ": " + kind.identified + "\n", ""},
        {{"enroll", "bob", Image(102, 4), Image(102, 6), Image(102, 7)}, db + ": " + kind.duplicate + "\n", ""},
        {{"verify", "alice", Image(102, 8)}, db + ": " + kind.named + "\n", ""},
        {{"delete", "alice"}, db + ": " + kind.named + "\n", ""},
        // Another finger under the name is refused: nothing is added
        // beside a damaged row.
        {{"enroll", "--finger", "3", "alice", Image(103, 1), Image(103, 2), Image(103, 3)},
         db + ": " + kind.named + "\n", ""},
    };
    for (const Command& command : commands) {
      std::vector<std::string> args = {"--db", db};
      args.insert(args.end(), command.args.begin(), command.args.end());
      const Ran ran = RunHostWith(args, folder.File("out"), folder.File("err"));
      EXPECT_EQ(ran.code, 2) << kind.what << ", " << command.args[0] << ": " << ran.out << ran.err;
      EXPECT_EQ(ran.err, command.err) << kind.what << ", " << command.args[0];
      if (command.args[0] != "enroll") {
        EXPECT_EQ(ran.out, command.out) << kind.what << ", " << command.args[0];
      }
      EXPECT_EQ(ran.out.find("enrolled "), std::string::npos) << kind.what;
      EXPECT_EQ(ran.out.find("already enrolled as"), std::string::npos) << kind.what;
    }
    if (kind.identified.size() > stored.size()) {
      const Ran again = RunHostWith({"--db", db, "identify", Image(102, 5)}, folder.File("out"), folder.File("err"));
      EXPECT_EQ(again.code, 1) << kind.what << ": " << again.err;
      EXPECT_EQ(again.out.rfind("rejected: ", 0), 0u) << kind.what << ": " << again.out;
    }
    // Nothing was deleted or added: the damaged row is still there, alone.
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM records WHERE id = 1", -1, &row, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 1) << kind.what;
    sqlite3_finalize(row);
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM records WHERE sub_factor = 3", -1, &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 0) << kind.what;
    sqlite3_finalize(row);
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM names WHERE name = 'bob'", -1, &row, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 0) << kind.what;
    sqlite3_finalize(row);
    sqlite3_close(other);
  }
}

// Nothing stored is stuck: every row list calls damaged (a name outside
// the naming rule or stored as a blob, a record of finger 255, a record
// repeated, a name its record went from) is deleted by the reference list
// gives it, "delete --row names:N" or "records:N", until list is clean; a
// row that is not damaged, or not there, is refused, and so is every other
// form of the option, without a change.
TEST(HostProcessTest, EveryRowListCallsDamagedIsDeletedByItsReference) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  ASSERT_TRUE(EnrollEach(db, folder.File("seed"), {{"alice", 102}, {"bob", 103}, {"carol", 104}}));
  ASSERT_TRUE(ChangeAsAnotherProgram(
      db,
      "UPDATE names SET name = 'al ice' WHERE name = 'alice';"
      "INSERT INTO records (identity_type, identity, sub_factor, template, payload)"
      " SELECT identity_type, identity, sub_factor, template, payload FROM records WHERE id = 2;"
      "UPDATE records SET sub_factor = 255 WHERE id = 3;"
      "INSERT INTO names (name, identity) VALUES (CAST('dave' AS BLOB), randomblob(16))"));
  const Ran listed = RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(listed.code, 2);
  EXPECT_EQ(listed.out, "bob finger 2\n") << "bob's repeated record is listed once";
  EXPECT_EQ(listed.err, db + ": a damaged record (row 1) is not listed\n" + db + ": a damaged record (row 3) is not listed\n" +
                            db + ": a damaged record (row 4) is not listed\n" + db +
                            ": the name al ice (row 1 of the names) is damaged\n" + db +
                            ": the name dave (row 4 of the names) is damaged\n");
  // A damaged name of the same bytes is refused, not enrolled beside.
  const Ran dave = RunHostWith({"--db", db, "enroll", "dave", Image(105, 1), Image(105, 2), Image(105, 3)},
                               folder.File("out"), folder.File("err"));
  EXPECT_EQ(dave.code, 2);
  EXPECT_EQ(dave.err, db + ": the name dave (row 4 of the names) is damaged\n");
  const Ran bob = RunHostWith({"--db", db, "verify", "bob", Image(103, 5)}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(bob.code, 2);
  EXPECT_EQ(bob.err, db + ": a damaged record (row 4) of bob\n");

  struct Refused {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  };
  const std::string form = "the row is names:N or records:N, as list names it (ybio-host --help tells more)\n";
  const std::string alone = "delete --row TABLE:N: the row alone, with no name or finger\n";
  const Refused refusals[] = {
      {{"delete", "--row", "records:2"}, 1, "row 2 of the records is not damaged: delete NAME [--finger N] removes it\n", ""},
      {{"delete", "--row", "names:2"}, 1, "row 2 of the names is not damaged: delete bob removes it\n", ""},
      {{"delete", "--row", "names:99"}, 1, "no row 99 of the names\n", ""},
      {{"delete", "--row", "records:99"}, 1, "no row 99 of the records\n", ""},
      {{"delete", "--row", "3"}, 2, "", "ybio-host: --row 3: " + form},
      {{"delete", "--row", "name:1"}, 2, "", "ybio-host: --row name:1: " + form},
      {{"delete", "--row", "records:0"}, 2, "", "ybio-host: --row records:0: " + form},
      {{"delete", "--row", "records:-1"}, 2, "", "ybio-host: --row records:-1: " + form},
      {{"delete", "--row", "records:1x"}, 2, "", "ybio-host: --row records:1x: " + form},
      {{"delete", "--row", "records: 1"}, 2, "", "ybio-host: --row records: 1: " + form},
      {{"delete", "--row", "records:"}, 2, "", "ybio-host: --row records:: " + form},
      {{"delete", "--row", "records:9223372036854775808"}, 2, "", "ybio-host: --row records:9223372036854775808: " + form},
      {{"delete", "--row", "records:1", "bob"}, 2, "", alone},
      {{"delete", "--row", "records:1", "--finger", "2"}, 2, "", alone},
      {{"list", "--row", "records:1"}, 2, "", "ybio-host: --row is delete's alone (ybio-host --help tells more)\n"},
  };
  for (const Refused& row : refusals) {
    std::vector<std::string> args = {"--db", db};
    args.insert(args.end(), row.args.begin(), row.args.end());
    std::string shown;
    for (const std::string& a : row.args) shown += " " + a;
    const Ran ran = RunHostWith(args, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, row.code) << shown << ": " << ran.out << ran.err;
    EXPECT_EQ(ran.out, row.out) << shown;
    EXPECT_EQ(ran.err, row.err) << shown;
  }
  EXPECT_EQ(RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err")).err, listed.err)
      << "a refusal changed the database";

  // Each reference list gives, deleted by it; a name left without its
  // record is named by the next list, and deleted in turn.
  const std::string prefix = db + ": ";
  int deleted = 0;
  for (int round = 0; round < 3; ++round) {
    const Ran ran = RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err"));
    if (ran.code == 0) break;
    std::vector<std::string> references;
    for (size_t at = 0, end; (end = ran.err.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = ran.err.substr(at, end - at);
      const size_t row = line.rfind("(row ");
      ASSERT_NE(row, std::string::npos) << line;
      const size_t close = line.find(')', row);
      const std::string inside = line.substr(row + 5, close - row - 5);
      const size_t space = inside.find(' ');
      references.push_back(space == std::string::npos ? "records:" + inside : "names:" + inside.substr(0, space));
      EXPECT_TRUE(space == std::string::npos || inside.substr(space) == " of the names") << line;
    }
    for (const std::string& reference : references) {
      const Ran gone = RunHostWith({"--db", db, "delete", "--row", reference}, folder.File("out"), folder.File("err"));
      EXPECT_EQ(gone.code, 0) << reference << ": " << gone.out << gone.err;
      EXPECT_EQ(gone.out.rfind("deleted the damaged ", 0), 0u) << gone.out;
      ++deleted;
    }
  }
  EXPECT_EQ(deleted, 6) << "three records, two names, then carol's name without its record";
  const Ran clean = RunHostWith({"--db", db, "list"}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(clean.code, 0) << clean.err;
  EXPECT_EQ(clean.out, "bob finger 2\n");
  EXPECT_EQ(clean.err, "");
  const Ran verified = RunHostWith({"--db", db, "verify", "bob", Image(103, 5)}, folder.File("out"), folder.File("err"));
  EXPECT_EQ(verified.code, 0) << verified.out << verified.err;
  // The names may be enrolled again.
  const Ran again = RunHostWith({"--db", db, "enroll", "carol", Image(104, 1), Image(104, 2), Image(104, 3)},
                                folder.File("out"), folder.File("err"));
  EXPECT_EQ(again.code, 0) << again.out << again.err;
}

// A database another program holds locked is waited for 30 s, then said
// to be locked, exit 2, by each command (never "not a template database").
TEST(HostProcessTest, ALockedDatabaseIsSaidToBeLocked) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  ASSERT_TRUE(EnrollEach(db, folder.File("seed"), {{"alice", 102}}));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::vector<std::vector<std::string>> commands = {
      {"list"},
      {"verify", "alice", Image(102, 4)},
      {"enroll", "bob", Image(103, 1), Image(103, 2), Image(103, 3)},
      {"delete", "alice"},
  };
  const auto start = Clock::now();
  std::vector<std::unique_ptr<Host>> hosts;
  for (size_t i = 0; i < commands.size(); ++i)
    hosts.push_back(std::make_unique<Host>(db, folder.File("out" + std::to_string(i)), commands[i]));
  for (size_t i = 0; i < hosts.size(); ++i) {
    EXPECT_EQ(hosts[i]->Wait(), 2) << commands[i][0] << ": " << hosts[i]->Output();
    EXPECT_EQ(hosts[i]->Output(), db + " is locked by another program (waited 30 s)\n") << commands[i][0];
  }
  EXPECT_GE(Clock::now() - start, std::chrono::seconds(30));
  sqlite3_close(other);
  EXPECT_EQ(ListOf(db), "alice finger 2\n");
}

// The anti-replay record's identity is never a name's, and the record is
// checked as every other: a name changed to its identity is damaged for
// every command (list, verify under the record's finger, delete, enroll),
// nothing removes the record by that name, and the name's own record, left
// without a name, is damaged too; an anti-replay record whose sub-factor is
// out of range is listed as damaged and fails every command that reads it.
TEST(HostProcessTest, TheAntiReplayRecordIsNoName) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::string antiReplay = "X'0CB4AA726009B648BA60F741C3B1FBF7'";
  const std::string stored = "; the sample is already stored as the anti-replay record";
  struct Command {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;  // after "DB: "
  };
  struct Kind {
    const char* what;
    std::string sql;
    std::vector<Command> commands;
  };
  const std::string damagedBob = "the name bob (row 2 of the names) is damaged\n";
  const Kind kinds[] = {
      {"a name with the anti-replay identity",
       "UPDATE names SET identity = " + antiReplay + " WHERE name = 'bob'",
       {
           {{"list"}, 2, "alice finger 2\n", "a damaged record (row 2) is not listed\nDB: " + damagedBob},
           {{"verify", "--finger", "240", "bob", Image(102, 5)}, 2, "", damagedBob},
           {{"verify", "bob", Image(103, 5)}, 2, "", damagedBob},
           {{"delete", "bob"}, 2, "", damagedBob},
           {{"delete", "--finger", "240", "bob"}, 2, "", damagedBob},
           {{"identify", Image(103, 6)}, 2, "", "a damaged record (row 2) matched: it is not named" + stored + "\n"},
       }},
      {"an anti-replay record of sub-factor 300",
       "UPDATE records SET sub_factor = 300 WHERE identity = " + antiReplay,
       {
           {{"list"}, 2, "alice finger 2\nbob finger 2\n", "a damaged record (row 3) is not listed\n"},
           {{"verify", "alice", Image(102, 6)}, 2, "", "a damaged record (row 3) cannot be used\n"},
           {{"identify", Image(102, 7)}, 2, "", "a damaged record (row 3) cannot be used\n"},
       }},
  };
  for (const Kind& kind : kinds) {
    TempFolder folder;
    const std::string db = folder.File("t.db");
    for (const auto& [name, finger] : {std::pair<const char*, int>{"alice", 102}, {"bob", 103}}) {
      auto enrolled =
          RunHost(db, folder.File("seed"), {"enroll", name, Image(finger, 1), Image(finger, 2), Image(finger, 3)});
      ASSERT_EQ(enrolled.first, 0) << enrolled.second;
    }
    // The anti-replay record: stored by a verification, as row 3.
    auto verified = RunHost(db, folder.File("seed"), {"verify", "alice", Image(102, 4)});
    ASSERT_EQ(verified.first, 0) << verified.second;
    sqlite3* other = nullptr;
    auto count = [&](const std::string& sql) {
      sqlite3_stmt* row = nullptr;
      EXPECT_EQ(sqlite3_prepare_v2(other, sql.c_str(), -1, &row, nullptr), SQLITE_OK) << sql;
      EXPECT_EQ(sqlite3_step(row), SQLITE_ROW) << sql;
      const int n = sqlite3_column_int(row, 0);
      sqlite3_finalize(row);
      return n;
    };
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(count("SELECT count(*) FROM records WHERE id = 3 AND identity = " + antiReplay), 1);
    ASSERT_EQ(sqlite3_exec(other, kind.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << kind.what;
    sqlite3_close(other);
    for (const Command& command : kind.commands) {
      std::vector<std::string> args = {"--db", db};
      args.insert(args.end(), command.args.begin(), command.args.end());
      std::string shown;
      for (const std::string& a : command.args) shown += " " + a;
      const Ran ran = RunHostWith(args, folder.File("out"), folder.File("err"));
      std::string err = db + ": " + command.err;
      for (size_t at = 0; (at = err.find("DB: ", at)) != std::string::npos;) err.replace(at, 2, db);
      EXPECT_EQ(ran.code, command.code) << kind.what << ":" << shown << ": " << ran.out << ran.err;
      EXPECT_EQ(ran.out, command.out) << kind.what << ":" << shown;
      EXPECT_EQ(ran.err, err) << kind.what << ":" << shown;
    }
    // Nothing was removed: the anti-replay record and bob's name are there.
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(count("SELECT count(*) FROM records WHERE identity = " + antiReplay), 1) << kind.what;
    EXPECT_EQ(count("SELECT count(*) FROM records"), 3) << kind.what;
    EXPECT_EQ(count("SELECT count(*) FROM names WHERE name = 'bob'"), 1) << kind.what;
    sqlite3_close(other);
  }
}

// A verification answers for one state of the database: while another
// host deletes and enrolls the name again and again (a new identity each
// time), the genuine finger is a match or "not enrolled" (or a refused
// sample), never a plain "no match".
TEST(HostProcessTest, AVerificationSeesTheNameItVerifies) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto seed = RunHost(db, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(seed.first, 0) << seed.second;
  std::atomic<bool> done{false};
  std::atomic<int> cycles{0};
  std::thread churn([&] {
    while (!done) {
      RunHost(db, folder.File("delete"), {"delete", "alice"});
      RunHost(db, folder.File("enroll"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
      // Enrolled for a while: verifications begin in both states.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      ++cycles;
    }
  });
  int matches = 0, unknown = 0;
  for (int i = 0; i < 40; ++i) {
    // Images 4 to 8 in turn: never the sample just stored (a replay).
    auto v = RunHost(db, folder.File("verify"), {"verify", "alice", Image(102, 4 + i % 5)});
    if (v.first == 0 && v.second == "match\n") {
      ++matches;
      continue;
    }
    if (v.first == 1 && v.second == "no match: alice is not enrolled\n") {
      ++unknown;
      continue;
    }
    // A sample the engine takes for the one before it is refused as such.
    if (v.first == 1 && v.second.rfind("rejected: ", 0) == 0) continue;
    ADD_FAILURE() << "verification " << i << ": exit " << v.first << ": " << v.second;
  }
  done = true;
  churn.join();
  EXPECT_GT(matches, 0);
  std::printf("%d matches, %d not enrolled, over %d deletions and enrollments\n", matches, unknown, cycles.load());
}

// ---- Images from pipes, folders that cannot be read ----------------------------------------

// An image is read from any file the system can read: a pipe as standard
// input (/dev/stdin), a pipe as a shell's <(...) gives it (/dev/fd/N) and a
// FIFO, through enroll, verify and identify; a pipe that gives no byte is an
// empty file, one that gives more than the bound is refused by name.
TEST(HostProcessTest, AnImageFromAPipeIsRead) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO's writer: it waits (30 s at most) for the host to open the
  // FIFO, then writes the bytes and closes it.
  auto feedFifo = [&](const std::string& content) {
    return std::thread([fifo, content] {
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      int fd = -1;
      for (auto until = Clock::now() + std::chrono::seconds(30); fd < 0 && Clock::now() < until;) {
        fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      ASSERT_GE(fd, 0) << "no reader opened the FIFO";
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      for (size_t at = 0; at < content.size();) {
        const ssize_t n = write(fd, content.data() + at, content.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
      close(fd);
    });
  };
  std::thread writer = feedFifo(bytes(Image(102, 3)));
  Ran ran = RunHostWith({"--db", db, "enroll", "alice", "/dev/stdin", "/dev/fd/3", fifo}, folder.File("out"),
                        folder.File("err"), {}, {{0, bytes(Image(102, 1))}, {3, bytes(Image(102, 2))}});
  writer.join();
  EXPECT_EQ(ran.code, 0) << ran.out << ran.err;
  EXPECT_NE(ran.out.find("enrolled alice, finger 2"), std::string::npos) << ran.out;
  struct Row {
    std::vector<std::string> args;
    std::vector<Feed> feeds;
    bool fifo;
    std::string out;
  };
  const Row rows[] = {
      {{"verify", "alice", "/dev/stdin"}, {{0, bytes(Image(102, 4))}}, false, "match\n"},
      {{"verify", "alice", "/dev/fd/3"}, {{3, bytes(Image(102, 5))}}, false, "match\n"},
      {{"verify", "alice", fifo}, {}, true, "match\n"},
      {{"identify", "/dev/stdin"}, {{0, bytes(Image(102, 7))}}, false, "alice, finger 2\n"},
      {{"identify", "/dev/fd/3"}, {{3, bytes(Image(102, 8))}}, false, "alice, finger 2\n"},
  };
  for (const Row& row : rows) {
    std::thread fed = row.fifo ? feedFifo(bytes(Image(102, 6))) : std::thread();
    std::vector<std::string> args = {"--db", db};
    args.insert(args.end(), row.args.begin(), row.args.end());
    ran = RunHostWith(args, folder.File("out"), folder.File("err"), {}, row.feeds);
    if (fed.joinable()) fed.join();
    EXPECT_EQ(ran.code, 0) << row.args[0] << " " << row.args.back() << ": " << ran.err;
    EXPECT_EQ(ran.out, row.out) << row.args[0] << " " << row.args.back();
  }
  ran = RunHostWith({"--db", db, "identify", "/dev/stdin"}, folder.File("out"), folder.File("err"), {}, {{0, ""}});
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, "/dev/stdin: an empty file, not an image\n");
  const size_t bound = size_t{4096} * 4096 * 8 + (size_t{1} << 20);
  ran = RunHostWith({"--db", db, "identify", "/dev/stdin"}, folder.File("out"), folder.File("err"), {},
                    {{0, std::string(bound + 1, 'x')}});
  EXPECT_EQ(ran.code, 2);
  EXPECT_EQ(ran.err, "/dev/stdin: a file of more than " + std::to_string(bound) +
                         " bytes; the host reads image files of " + std::to_string(bound) + " bytes at most\n");
  // A device without end is refused as past the bound, and reading it
  // takes the bound and a margin: the buffer is never doubled and copied.
  const std::string out = folder.File("out"), err = folder.File("err");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(120);
    execl(Y_HOST_PROGRAM, Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "--db", db.c_str(), "identify", "/dev/zero",
          static_cast<char*>(nullptr));
    _exit(121);
  }
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(bytes(err), "/dev/zero: a file of more than " + std::to_string(bound) +
                            " bytes; the host reads image files of " + std::to_string(bound) + " bytes at most\n");
  // ru_maxrss is in KiB: the bound once, and 96 MiB for the host itself
  // (under the sanitizers too); doubling the buffer took twice the bound.
  EXPECT_LT(static_cast<uint64_t>(usage.ru_maxrss), bound / 1024 + 96 * 1024) << "KiB at the peak";
  std::printf("reading /dev/zero: %ld KiB at the peak (the bound: %zu KiB)\n", usage.ru_maxrss, bound / 1024);
}

// A folder that cannot be read is said with the system's reason (its name
// escaped), and a file given as a folder is called so: eval, xyt-match and
// fingerprint-eval exit 2.
TEST(HostProcessTest, AFolderThatCannotBeReadIsSaid) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  const std::string missing = folder.File("missing"), file = Image(102, 1);
  // A folder name with control bytes is shown escaped.
  const std::string odd = folder.File("a\x1B[2J\x07" "b"), oddShown = folder.File("a\\x1B[2J\\x07b");
  struct Row {
    std::vector<std::string> command;
    std::string err;
  };
  const Row rows[] = {
      {{Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "eval", missing},
       missing + ": " + std::strerror(ENOENT) + "\n"},
      {{Y_HOST_PROGRAM, "--library", Y_HOST_LIBRARY, "eval", file}, file + " is not a folder\n"},
      {{Y_XYT_MATCH_PROGRAM, missing},
       "xyt-match: cannot read the folder " + missing + ": " + std::strerror(ENOENT) + "\n"},
      {{Y_XYT_MATCH_PROGRAM, file}, "xyt-match: cannot read the folder " + file + ": " + std::strerror(ENOTDIR) + "\n"},
      {{Y_XYT_MATCH_PROGRAM, odd},
       "xyt-match: cannot read the folder " + oddShown + ": " + std::strerror(ENOENT) + "\n"},
      {{Y_FINGERPRINT_EVAL_PROGRAM, missing},
       "fingerprint-eval: cannot read the folder " + missing + ": " + std::strerror(ENOENT) + "\n"},
      {{Y_FINGERPRINT_EVAL_PROGRAM, file},
       "fingerprint-eval: cannot read the folder " + file + ": " + std::strerror(ENOTDIR) + "\n"},
      {{Y_FINGERPRINT_EVAL_PROGRAM, odd},
       "fingerprint-eval: cannot read the folder " + oddShown + ": " + std::strerror(ENOENT) + "\n"},
  };
  for (const Row& row : rows) {
    const Ran ran = RunProgram(row.command, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, 2) << row.command.back() << ": " << ran.err;
    EXPECT_EQ(ran.err, row.err);
    EXPECT_EQ(ran.out, "");
  }
}

// fingerprint-eval and xyt-match take -h and --help as the host does: the
// usage on standard output with exit 0 alone, refused with exit 2 and the
// usage on standard error anywhere else.
TEST(HostProcessTest, TheToolsTakeHelpAlone) {
  TempFolder folder;
  struct Row {
    std::vector<std::string> command;
    int code;
    std::string out;  // the start of standard output
    std::string err;  // the start of standard error
  };
  const std::string evalUsage = "usage: fingerprint-eval FOLDER", matchUsage = "usage: xyt-match <folder>";
  const Row rows[] = {
      {{Y_FINGERPRINT_EVAL_PROGRAM, "--help"}, 0, evalUsage, ""},
      {{Y_FINGERPRINT_EVAL_PROGRAM, "-h"}, 0, evalUsage, ""},
      {{Y_FINGERPRINT_EVAL_PROGRAM, folder.File(""), "--help"},
       2,
       "",
       "fingerprint-eval: --help is taken alone\n" + evalUsage},
      {{Y_FINGERPRINT_EVAL_PROGRAM, "-h", "--time"}, 2, "", "fingerprint-eval: -h is taken alone\n" + evalUsage},
      {{Y_XYT_MATCH_PROGRAM, "--help"}, 0, matchUsage, ""},
      {{Y_XYT_MATCH_PROGRAM, "-h"}, 0, matchUsage, ""},
      {{Y_XYT_MATCH_PROGRAM, folder.File(""), "--help"}, 2, "", "xyt-match: --help is taken alone\n" + matchUsage},
      {{Y_XYT_MATCH_PROGRAM, "-h", "--scalar"}, 2, "", "xyt-match: -h is taken alone\n" + matchUsage},
  };
  for (const Row& row : rows) {
    const Ran ran = RunProgram(row.command, folder.File("out"), folder.File("err"));
    std::string shown;
    for (const std::string& a : row.command) shown += " " + a;
    EXPECT_EQ(ran.code, row.code) << shown << ": " << ran.out << ran.err;
    EXPECT_EQ(ran.out.substr(0, row.out.size()), row.out) << shown;
    if (row.out.empty()) {
      EXPECT_EQ(ran.out, "") << shown;
    }
    EXPECT_EQ(ran.err.substr(0, row.err.size()), row.err) << shown;
    if (row.err.empty()) {
      EXPECT_EQ(ran.err, "") << shown;
    }
  }
}

// fingerprint-eval and xyt-match end their options at "--" (the folder
// after it may begin with '-'), and refuse an unknown option and an
// argument past the folder with exit 2 and the usage on standard error.
// fingerprint-eval's --ppi is digits with an optional fraction, from 50 to
// 5000.
TEST(HostProcessTest, TheToolsRefuseUnknownOptionsAndExtraArguments) {
  Y_SKIP_WITHOUT_TEST_DATA();
  TempFolder folder;
  // A set of two images in a folder named like an option, and an empty one.
  const std::string dir = folder.File("run");
  std::filesystem::create_directories(dir + "/-d");
  std::filesystem::create_directories(dir + "/empty");
  std::filesystem::copy_file(Image(102, 1), dir + "/-d/102_1.bmp");
  std::filesystem::copy_file(Image(102, 2), dir + "/-d/102_2.bmp");
  const std::string evalUsage = "usage: fingerprint-eval FOLDER", matchUsage = "usage: xyt-match <folder>";
  const std::string eval = Y_FINGERPRINT_EVAL_PROGRAM, match = Y_XYT_MATCH_PROGRAM;
  const std::string ppi = "fingerprint-eval: --ppi needs a resolution from 50 to 5000, digits with an optional fraction,"
                          " not ";
  struct Row {
    std::vector<std::string> command;  // run in dir
    int code;
    std::string err;  // the start of standard error (0: any)
  };
  const Row rows[] = {
      {{match, "empty"}, 0, "0 pairs"},
      {{match, "--", "-d"}, 0, "0 pairs"},
      {{match, "--scalar", "--", "empty"}, 0, "0 pairs"},
      {{match, "empty", "-x"}, 2, "xyt-match: -x: no such option\n" + matchUsage},
      {{match, "--bogus", "empty"}, 2, "xyt-match: --bogus: no such option\n" + matchUsage},
      {{match, "-d"}, 2, "xyt-match: -d: no such option\n" + matchUsage},
      {{match, "empty", "extra"}, 2, "xyt-match: extra: one folder only\n" + matchUsage},
      {{match, "empty", "--", "extra"}, 2, "xyt-match: extra: one folder only\n" + matchUsage},
      {{match, "--size", "0x5", "empty"}, 2, "xyt-match: --size needs WxH"},
      {{match}, 2, matchUsage},
      {{eval, "--", "-d"}, 0, ""},
      {{eval, "--ppi", "333.3", "--", "-d"}, 0, ""},
      {{eval, "--ppi", "50", "--", "-d"}, 0, ""},
      {{eval, "--ppi", "5000", "--", "-d"}, 0, ""},
      {{eval, "-d"}, 2, "fingerprint-eval: -d: no such option\n" + evalUsage},
      {{eval, "--", "-d", "--time"}, 2, "fingerprint-eval: --time: one folder only\n" + evalUsage},
      {{eval, "empty", "extra"}, 2, "fingerprint-eval: extra: one folder only\n" + evalUsage},
      {{eval, "empty", "--bogus"}, 2, "fingerprint-eval: --bogus: no such option\n" + evalUsage},
      {{eval, "empty", "--ppi"}, 2, "fingerprint-eval: --ppi: needs a value\n" + evalUsage},
      {{eval, "--ppi", "inf", "--", "-d"}, 2, ppi + "\"inf\""},
      {{eval, "--ppi", "1e-300", "--", "-d"}, 2, ppi + "\"1e-300\""},
      {{eval, "--ppi", "0x3", "--", "-d"}, 2, ppi + "\"0x3\""},
      {{eval, "--ppi", " 500", "--", "-d"}, 2, ppi + "\" 500\""},
      {{eval, "--ppi", "500 ", "--", "-d"}, 2, ppi + "\"500 \""},
      {{eval, "--ppi", "+500", "--", "-d"}, 2, ppi + "\"+500\""},
      {{eval, "--ppi", "5e2", "--", "-d"}, 2, ppi + "\"5e2\""},
      {{eval, "--ppi", ".5", "--", "-d"}, 2, ppi + "\".5\""},
      {{eval, "--ppi", "500.", "--", "-d"}, 2, ppi + "\"500.\""},
      {{eval, "--ppi", "49.9", "--", "-d"}, 2, ppi + "\"49.9\""},
      {{eval, "--ppi", "5000.1", "--", "-d"}, 2, ppi + "\"5000.1\""},
      {{eval, "--ppi", "nan", "--", "-d"}, 2, ppi + "\"nan\""},
  };
  for (const Row& row : rows) {
    std::vector<std::string> command = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir};
    command.insert(command.end(), row.command.begin(), row.command.end());
    std::string shown;
    for (size_t i = 1; i < row.command.size(); ++i) shown += " " + row.command[i];
    const Ran ran = RunProgram(command, folder.File("out"), folder.File("err"));
    EXPECT_EQ(ran.code, row.code) << row.command[0] << shown << ": " << ran.err;
    EXPECT_EQ(ran.err.substr(0, row.err.size()), row.err) << row.command[0] << shown;
    if (row.code == 2) {
      EXPECT_EQ(ran.out, "") << row.command[0] << shown;
    }
  }
}

// ---- Kills ---------------------------------------------------------------------------------

struct Snapshot {
  std::vector<yhost::StoredRecord> user;  // the enrolled records, in order
  std::vector<uint8_t> antiReplay;        // the anti-replay record's blob
  int antiReplayCount = 0;
};

bool SameRecord(const yhost::StoredRecord& a, const yhost::StoredRecord& b) {
  return yhost::IdentitiesEqual(a.identity, b.identity) && a.subFactor == b.subFactor &&
         a.templateBlob == b.templateBlob && a.payload == b.payload;
}

// The database as a new host finds it; a failure to open it fails the test.
Snapshot Take(const std::string& db) {
  Snapshot s;
  TemplateDatabase database;
  std::string error;
  std::vector<yhost::StoredRecord> records;
  EXPECT_TRUE(database.Open(db, &error)) << error;
  EXPECT_TRUE(database.Records(&records, &error)) << error;
  for (auto& r : records) {
    if (yadapter::IsAntiReplayIdentity(&r.identity)) {
      s.antiReplay = r.templateBlob;
      ++s.antiReplayCount;
    } else {
      s.user.push_back(std::move(r));
    }
  }
  return s;
}

struct KillCase {
  const char* command;
};

class HostKillTest : public ::testing::TestWithParam<KillCase> {};

// Hosts killed at random moments of one command: after each kill the
// database opens, every record committed before is there byte for byte,
// every name has its record (and an enrollment reported done has both), and
// the anti-replay record, once there, is never lost (a verification or
// identification that answered has stored its own).
TEST_P(HostKillTest, AKilledHostLosesNothingCommitted) {
  Y_SKIP_WITHOUT_TEST_DATA();
  const std::string command = GetParam().command;
  TempFolder folder;
  const std::string db = folder.File("t.db");
  auto seed = RunHost(db, folder.File("seed"), {"enroll", "alice", Image(102, 1), Image(102, 2), Image(102, 3)});
  ASSERT_EQ(seed.first, 0) << seed.second;
  {
    // Ten more named records (copies of alice's template under names of
    // their own), so that every kill has more committed records to keep.
    TemplateDatabase database;
    std::string error;
    std::vector<yhost::StoredRecord> records;
    ASSERT_TRUE(database.Open(db, &error) && database.Records(&records, &error) && records.size() == 1) << error;
    ASSERT_TRUE(database.BeginOperation(&error)) << error;
    for (uint32_t i = 0; i < 10; ++i) {
      WINBIO_IDENTITY identity = yhost::GuidIdentity(0x5EED0 + i);
      WINBIO_STORAGE_RECORD record{};
      record.Identity = &identity;
      record.SubFactor = static_cast<uint8_t>(1 + i % 10);
      record.TemplateBlob = records[0].templateBlob.data();
      record.TemplateBlobSize = records[0].templateBlob.size();
      ASSERT_TRUE(database.AddName("filler" + std::to_string(i), identity, &error)) << error;
      ASSERT_EQ(database.AddRecord(&record), Y_HR_S_OK);
    }
    ASSERT_TRUE(database.EndOperation(true, &error)) << error;
  }
  seed = RunHost(db, folder.File("seed"), {"verify", "alice", Image(102, 8)});
  ASSERT_EQ(seed.first, 0) << seed.second;

  int next = 0;  // the probes go round impressions 4-7 of the enrolled finger
  auto args = [&] {
    if (command == "enroll") return std::vector<std::string>{"enroll", "carol", Image(105, 1), Image(105, 2)};
    std::string image = Image(102, 4 + next++ % 4);
    if (command == "verify") return std::vector<std::string>{"verify", "alice", image};
    return std::vector<std::string>{"identify", image};
  };
  // One whole run gives the span the kills fall in.
  auto started = Clock::now();
  auto whole = RunHost(db, folder.File("whole"), args());
  ASSERT_EQ(whole.first, 0) << whole.second;
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
  if (command == "enroll") {
    TemplateDatabase database;
    std::string error;
    std::vector<uint8_t> removed;
    ASSERT_TRUE(database.Open(db, &error));
    ASSERT_TRUE(database.BeginOperation(&error) && database.Remove("carol", WINBIO_SUBTYPE_ANY, &removed, &error) &&
                database.EndOperation(true, &error))
        << error;
  }

  // Other moments with --gtest_random_seed.
  std::mt19937 random(12345u + static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  std::uniform_int_distribution<int64_t> moment(0, span.count() * 6 / 5);
  const int kKills = 34;
  int kills = 0, finished = 0, committed = 0;
  size_t checked = 0;
  auto deadline = Clock::now() + std::chrono::seconds(25);
  for (int run = 0; run < kKills && Clock::now() < deadline; ++run) {
    const Snapshot before = Take(db);
    Host host(db, folder.File("run"), args());
    ASSERT_TRUE(host.Started());
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    host.Kill();
    const int code = host.Wait();
    const std::string output = host.Output();
    if (code == -1) ++kills; else ++finished;
    ASSERT_TRUE(code == -1 || code == 0 || code == 1) << "run " << run << ": exit " << code << "\n" << output;

    const Snapshot after = Take(db);
    // Every record committed before, byte for byte, in its order.
    size_t at = 0;
    for (const auto& r : after.user)
      if (at < before.user.size() && SameRecord(r, before.user[at])) ++at;
    EXPECT_EQ(at, before.user.size()) << "run " << run << ": a committed record changed or went";
    checked += before.user.size();
    // At most the enrollment's record is new, and it has its name.
    size_t added = after.user.size() - at;
    EXPECT_LE(added, command == "enroll" ? 1u : 0u) << "run " << run;
    TemplateDatabase database;
    std::string error;
    ASSERT_TRUE(database.Open(db, &error)) << error;
    std::vector<std::string> names = {"alice", "carol"};
    for (int i = 0; i < 10; ++i) names.push_back("filler" + std::to_string(i));
    for (const std::string& name : names) {
      WINBIO_IDENTITY identity{};
      bool known = false;
      ASSERT_TRUE(database.FindName(name, &identity, &known, &error)) << error;
      bool recorded = false;
      for (const auto& r : after.user) recorded = recorded || yhost::IdentitiesEqual(r.identity, identity);
      EXPECT_EQ(known, recorded) << "run " << run << ": " << name << " and its record go together";
    }
    if (command == "enroll" && code == 0) {
      EXPECT_EQ(added, 1u) << "run " << run << ": an enrollment reported done is stored\n" << output;
      ++committed;
    }
    if (added == 1) {
      std::vector<uint8_t> removed;
      ASSERT_TRUE(database.BeginOperation(&error) && database.Remove("carol", WINBIO_SUBTYPE_ANY, &removed, &error) &&
                  database.EndOperation(true, &error))
          << error;
    }
    // The anti-replay record: never lost, and a new one after an answer.
    EXPECT_EQ(after.antiReplayCount, 1) << "run " << run;
    if (command != "enroll" && code == 0) {
      EXPECT_NE(after.antiReplay, before.antiReplay) << "run " << run << ": the answered sample's record is stored";
      ++committed;
    }
  }
  std::printf("%s: %d runs, %d killed, %d ended (%d committed), %zu committed records checked, lost 0 unless "
              "reported above\n",
              command.c_str(), kills + finished, kills, finished, committed, checked);
  EXPECT_GE(kills + finished, 5) << "too few runs in the time";
}

INSTANTIATE_TEST_SUITE_P(Commands, HostKillTest,
                         ::testing::Values(KillCase{"enroll"}, KillCase{"verify"}, KillCase{"identify"}),
                         [](const auto& info) { return std::string(info.param.command); });

}  // namespace
