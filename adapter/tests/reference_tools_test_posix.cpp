// The adapter's DES, MD5 and base64 against the host's own tools: openssl's
// DES in ECB mode over 1,000 random keys and blocks, Python's hashlib over
// messages of every length from 0 to 300, coreutils base64 with its line
// breaks.  A missing tool skips its test and says so.
#include "adapter/adapter_private.h"
#include "adapter/tests/test_hex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace yadapter;
using yadapter_test::ToHex;

// Runs a shell command and returns what it writes to standard output. A pipe that cannot be opened
// and a non-zero exit both give an empty string, which the tests take as a missing tool. In a
// pipeline the shell reports the status of the last command, so an earlier failure shows only in
// the output.
std::string RunTool(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // Output from a failed command is dropped, so a partial result is not compared.
  if (pclose(pipe) != 0) out.clear();
  return out;
}

// The process id keeps test processes running at the same time from sharing a file. A TMPDIR that
// is not an absolute path is ignored in favour of /tmp.
std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr && dir[0] == '/' ? dir : "/tmp") + "/yadapter_" + std::to_string(getpid()) + "_" + name;
}

TEST(ReferenceToolsTest, DesAgreesWithOpenssl) {
  const std::string probe =
      RunTool("echo 0000000000000000 | xxd -r -p | openssl enc -des-ecb -nopad -provider legacy -provider default "
          "-K 0101010101010101 2>/dev/null | xxd -p");
  // The expected ciphertext is looked for because xxd can exit with success even when openssl
  // printed nothing.
  if (probe.find("8ca64de9c1b123a7") == std::string::npos) GTEST_SKIP() << "openssl with DES (legacy provider) or xxd absent";
  std::mt19937_64 random(46);
  // 1,000 keys, five blocks each in one call per key.
  for (int k = 0; k < 1000; ++k) {
    uint8_t key[8], plain[40];
    for (auto& b : key) b = static_cast<uint8_t>(random());
    for (auto& b : plain) b = static_cast<uint8_t>(random());
    // The -c 64 keeps the 80 hex digits on one line; the default of xxd would break them after 30
    // bytes.
    std::string expected = RunTool("echo " + ToHex(plain, 40) +
                               " | xxd -r -p | openssl enc -des-ecb -nopad -provider legacy -provider default -K " +
                               ToHex(key, 8) + " | xxd -p -c 64");
    DesKeySchedule* schedule = DesKeyScheduleCreate(key, 8);
    uint8_t cipher[40];
    ASSERT_EQ(DesCryptEcb(schedule, plain, 40, 1, cipher), 40);
    DesKeyScheduleFree(schedule);
    std::string ours = ToHex(cipher, 40);
    // xxd prints lower-case digits. The cast matters because tolower is undefined for negative
    // char values.
    for (auto& ch : ours) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    ASSERT_EQ(ours + "\n", expected) << "key " << ToHex(key, 8);
  }
}

TEST(ReferenceToolsTest, Md5AgreesWithPythonHashlibOnEveryLengthTo300) {
  std::string digests = RunTool(
      "python3 -c 'import hashlib\nfor n in range(301): "
      "print(hashlib.md5(bytes((i*31+7)&255 for i in range(n))).hexdigest())' 2>/dev/null");
  // Each of the 301 lines is 32 hex digits and a newline, so digest n starts at 33 x n.
  if (digests.size() != 301 * 33) GTEST_SKIP() << "python3 absent";
  for (size_t n = 0; n <= 300; ++n) {
    std::vector<uint8_t> message(n);
    // Must stay the same formula as in the Python program: byte 9 is 286, stored as 30, on both
    // sides.
    for (size_t i = 0; i < n; ++i) message[i] = static_cast<uint8_t>(i * 31 + 7);
    Md5Context context;
    Md5Init(&context);
    Md5Update(&context, message.data(), n);
    Md5Final(&context);
    std::string ours = ToHex(context.digest, 16);
    for (auto& ch : ours) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(ours, digests.substr(33 * n, 32)) << n;
  }
}

TEST(ReferenceToolsTest, Base64AgreesWithCoreutilsIncludingLineBreaks) {
  std::string path = TempPath("base64.bin");
  std::vector<uint8_t> bytes(1000);
  std::mt19937 random(64);
  for (auto& b : bytes) b = static_cast<uint8_t>(random());
  // Lengths 1 to 3 cover both kinds of padding and none. 57 bytes fill one 76-character line
  // exactly, and 58 start a second.
  for (size_t n : {0u, 1u, 2u, 3u, 57u, 58u, 1000u}) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, n, f);
    std::fclose(f);
    std::string wrapped = RunTool("base64 " + path + " 2>/dev/null");
    // Empty output is correct for n = 0, so only a longer input can reveal a missing tool. The
    // file is removed first because the skip returns from the test.
    if (n > 0 && wrapped.empty()) {
      std::remove(path.c_str());
      GTEST_SKIP() << "coreutils base64 absent";
    }
    std::string flat;
    for (char ch : wrapped)
      if (ch != '\n') flat += ch;
    // The encoder writes no line breaks, so the tool's are stripped before comparing.
    std::string ours(Base64EncodedLength(n), '?');
    ours.resize(Base64Encode(ours.data(), bytes.data(), n));
    EXPECT_EQ(ours, flat) << n;
    if (n > 0) {
      std::vector<uint8_t> decoded(Base64DecodedLength(wrapped.size()) + 3);
      // The wrapped text is passed as it is, so the decoder has to pass over the newlines.
      ASSERT_EQ(Base64Decode(decoded.data(), wrapped.data(), wrapped.size()), static_cast<int32_t>(n));
      EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + static_cast<long>(n), decoded.begin()));
    }
  }
  std::remove(path.c_str());
}

}  // namespace
