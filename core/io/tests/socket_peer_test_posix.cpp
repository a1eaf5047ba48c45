// YSocket against another implementation: Python's socket module, run as a
// child process (socket_peer.py) with a time limit, over loopback.  Our
// listener takes its connection, reads its pattern and answers with another;
// datagrams go both ways; the address Python sees for us is our local
// endpoint's text.  Native builds only (the child is started with popen).
#include "core/io.h"
#include "core/io/tests/io_test_support.h"
#include "platform/platform.h"
#include "testing/shared.h"

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#if defined(Y_PYTHON3) && defined(Y_SOCKET_PEER_SCRIPT)

namespace {

// Below the child's own limit of 30 s; a Python start on a loaded machine has
// taken 4 s.
constexpr YInt32 kTimeoutMs = 25000;
// Larger than one transfer in either loop of the stream test: with chunks of at most 4099 bytes it
// takes at least 74 receives, and with 65536 at least 5 sends.
constexpr size_t kStreamSize = 300000;
constexpr size_t kDatagramSize = 1000;

// The seed tells the two directions apart: byte 0 is 31 for seed 1 and 62 for seed 2. The i / 253
// term keeps the data from repeating every 256 bytes, so a lost or moved chunk is noticed. For
// seed 1, byte 253 is (1771 + 31 + 1) & 0xFF, which is 11. The script has to use the same formula.
std::vector<unsigned char> Pattern(size_t size, int seed) {
  std::vector<unsigned char> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>((i * 7 + seed * 31 + i / 253) & 0xFF);
  return bytes;
}

// The child with its output as lines.
class Peer {
 public:
  // Passes the mode, host, port and size as arguments and reads the child's standard output. A
  // failed start is recorded as a test failure, and the object stays usable: Line then returns
  // empty text and Close returns -1.
  Peer(const char* mode, const char* host, YUInt32 port, size_t size) {
    std::string command = std::string("timeout 30 ") + Y_PYTHON3 + " " + Y_SOCKET_PEER_SCRIPT + " " + mode + " " +
                          host + " " + std::to_string(port) + " " + std::to_string(size);
    pipe_ = popen(command.c_str(), "r");
    EXPECT_NE(nullptr, pipe_) << command;
  }
  ~Peer() { Close(); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  // Blocks until the child has written a line, and returns empty text once its output has ended.
  // Line ends are stripped, so callers compare plain text.
  std::string Line() {
    char line[256] = {};
    if (pipe_ == nullptr || std::fgets(line, sizeof line, pipe_) == nullptr) return {};
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }
  // Waits for the child to end and returns its wait status, 0 for a normal exit with code 0. The
  // pipe is cleared so that the destructor can follow an explicit call without closing it twice.
  int Close() {
    int status = pipe_ != nullptr ? pclose(pipe_) : -1;
    pipe_ = nullptr;
    return status;
  }

 private:
  FILE* pipe_ = nullptr;
};

// The caller owns the returned reference. Both timeouts are set at once, so a silent peer ends in
// a failed call rather than a hang.
HYObject NewSocket(YAddressFamily family, YSocketType type) {
  HYObject h = nullptr;
  Y_EXPECT_OK(YSocketCreate(family, type, yprtIPv6HopByHopOptions, 0, &h));
  Y_EXPECT_OK(YSocketSetReceiveTimeout(h, kTimeoutMs));
  Y_EXPECT_OK(YSocketSetSendTimeout(h, kTimeoutMs));
  return h;
}

// Cuts at the last colon because an IPv6 address has colons of its own: "[::1]:5000" gives 5000.
YUInt32 PortOf(const std::u16string& endPoint) {
  return static_cast<YUInt32>(std::stoul(ytest::Narrow(endPoint.substr(endPoint.rfind(u':') + 1))));
}

std::u16string EndPoint(HYObject h) {
  HYString hText = nullptr;
  Y_EXPECT_OK(YSocketGetLocalEndPoint(h, &hText));
  return ytest::TakeTextOrNullW(hText);
}

bool HasIPv6Loopback() {
  HYObject h = nullptr;
  if (Y_FAILED(YSocketCreate(yafInet6, ysotStream, yprtIPv6HopByHopOptions, 0, &h))) return false;
  // Creating the socket is not enough: a host can offer the IPv6 family and still have no ::1 to
  // bind to.
  YResult result = YSocketBindA(h, "::1", 0);
  ycore::ErrorClearLast();
  YObjectUnref(h);
  return Y_SUCCEEDED(result);
}

class PythonPeer : public ::testing::TestWithParam<YAddressFamily> {
 protected:
  void SetUp() override {
    if (GetParam() == yafInet6 && !HasIPv6Loopback()) GTEST_SKIP() << "no IPv6 loopback (::1) here";
  }
  const char* Host() const { return GetParam() == yafInet ? "127.0.0.1" : "::1"; }
};

TEST_P(PythonPeer, StreamPatternAndReply) {
  HYObject hListener = NewSocket(GetParam(), ysotStream);
  Y_ASSERT_OK(YSocketBindA(hListener, Host(), 0));
  // The socket must listen before the child starts, or the child's connection could be refused.
  Y_ASSERT_OK(YSocketListen(hListener, 1));
  const YUInt32 port = PortOf(EndPoint(hListener));
  Peer peer("stream", Host(), port, kStreamSize);
  HYObject hAccepted = nullptr;
  Y_ASSERT_OK(YSocketAccept(hListener, &hAccepted));
  Y_ASSERT_OK(YSocketSetReceiveTimeout(hAccepted, kTimeoutMs));
  EXPECT_EQ("peer " + ytest::Narrow(EndPoint(hAccepted)), peer.Line());

  std::vector<unsigned char> got(kStreamSize);
  size_t at = 0;
  while (at < got.size()) {
    YSizeType n = 0;
    Y_ASSERT_OK(YSocketReceive(hAccepted, got.data() + at, std::min<size_t>(4099, got.size() - at), ysfNone, &n));
    // Zero bytes would mean that the child closed early, and the loop would then never reach its
    // end.
    ASSERT_NE(0u, n);
    at += n;
  }
  EXPECT_TRUE(got == Pattern(kStreamSize, 1));
  const std::vector<unsigned char> reply = Pattern(kStreamSize, 2);
  for (at = 0; at < reply.size();) {
    YSizeType n = 0;
    Y_ASSERT_OK(YSocketSend(hAccepted, reply.data() + at, std::min<size_t>(65536, reply.size() - at), ysfNone, &n));
    at += n;
  }
  EXPECT_EQ("ok", peer.Line());
  EXPECT_EQ(0, peer.Close());
  YObjectUnref(hAccepted);
  YObjectUnref(hListener);
}

TEST_P(PythonPeer, DatagramsBothWays) {
  HYObject hSocket = NewSocket(GetParam(), ysotDgram);
  Y_ASSERT_OK(YSocketBindA(hSocket, Host(), 0));
  // A datagram socket is neither connected nor listening: its port comes
  // from the platform layer's record.
  struct Fields {
    YObject_ header;
    void* handle;
  };
  unsigned char record[Y_PLATFORM_SOCKET_ADDRESS_SIZE] = {};
  uint32_t length = 0;
  ASSERT_EQ(1, YPlatformSocketGetLocalAddress(reinterpret_cast<Fields*>(hSocket)->handle, record, &length));
  // The port is stored high byte first: bytes 0x1F and 0x90 make 8080.
  const YUInt32 port = (static_cast<YUInt32>(record[2]) << 8) | record[3];
  Peer peer("dgram", Host(), port, kDatagramSize);
  std::string portLine = peer.Line();
  // Finding the prefix at position 0 means that the line starts with it; the child's port number
  // begins at character 5.
  ASSERT_EQ(0u, portLine.rfind("port ", 0)) << portLine;
  const YUInt32 peerPort = static_cast<YUInt32>(std::stoul(portLine.substr(5)));
  std::vector<unsigned char> got(65536);
  YSizeType n = 0;
  Y_ASSERT_OK(YSocketReceiveFrom(hSocket, got.data(), got.size(), ysfNone, nullptr, &n));
  // Shrinking to the received size makes the comparison cover the length as well as the bytes.
  got.resize(n);
  EXPECT_TRUE(got == Pattern(kDatagramSize, 1));
  const std::vector<unsigned char> reply = Pattern(kDatagramSize, 2);
  Y_ASSERT_OK(YSocketSendToA(hSocket, reply.data(), reply.size(), ysfNone, Host(), peerPort, &n));
  EXPECT_EQ(reply.size(), n);
  EXPECT_EQ("ok", peer.Line());
  EXPECT_EQ(0, peer.Close());
  YObjectUnref(hSocket);
}

INSTANTIATE_TEST_SUITE_P(Loopback, PythonPeer, ::testing::Values(yafInet, yafInet6),
                         [](const auto& info) { return info.param == yafInet ? "Inet" : "Inet6"; });

}  // namespace

#endif
