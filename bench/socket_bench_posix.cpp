// Benchmarks of loopback sockets: stream throughput in 64 KiB blocks and a
// 1-byte ping-pong, through YSocketSend and YSocketReceive beside the host's
// send and recv on the same kind of connection.  Native builds only.
#include "core/core.h"
#include "core/io.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Stream benchmarks move 64 MiB an iteration, which is exactly 1024 blocks of 64 KiB, so
// whole-block sends end on the total and leave no bytes in the connection for the next iteration.
// Keep the total a multiple of the block.
constexpr size_t kBlock = 64 * 1024;
constexpr size_t kStreamBytes = 64u << 20;

// A connected loopback pair of the library's sockets.
struct LibraryPair {
  HYObject listener = nullptr, client = nullptr, server = nullptr;
  // Port 0 lets the system pick a free port, which has to be read back after the bind and before
  // the client can connect. One thread can connect and then accept because the listen backlog
  // holds the finished connection in between.
  LibraryPair() {
    YSocketCreate(yafInet, ysotStream, yprtTcp, 0, &listener);
    YSocketBindA(listener, "127.0.0.1", 0);
    YSocketListen(listener, 1);
    HYString hEnd = nullptr;
    YSocketGetLocalEndPoint(listener, &hEnd);
    const YAChar* sz = nullptr;
    YStringGetBufferA(hEnd, nullptr, &sz);
    std::string text = sz;
    YStringUnref(hEnd);
    YUInt32 port = static_cast<YUInt32>(std::stoul(text.substr(text.rfind(':') + 1)));
    YSocketCreate(yafInet, ysotStream, yprtTcp, 0, &client);
    YSocketConnectA(client, "127.0.0.1", port);
    YSocketAccept(listener, &server);
    YInt32 on = 1;
    YSocketSetOption(client, 6, 1, &on, sizeof on);
    YSocketSetOption(server, 6, 1, &on, sizeof on);
  }
  ~LibraryPair() {
    YObjectUnref(server);
    YObjectUnref(client);
    YObjectUnref(listener);
  }
};

// The same with the host's calls.
struct HostPair {
  int listener = -1, client = -1, server = -1;
  HostPair() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listener, 1);
    // The length is in and out: it enters as the room in the address and returns as the size used.
    // The call overwrites the address with the chosen port, already in network byte order, so
    // connect takes it unchanged.
    socklen_t length = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    client = socket(AF_INET, SOCK_STREAM, 0);
    connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a);
    server = accept(listener, nullptr, nullptr);
    int on = 1;
    // Without this, Nagle's algorithm may hold back small segments and add waiting time to the
    // figures.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~HostPair() {
    close(server);
    close(client);
    close(listener);
  }
};

void BM_SocketStream(benchmark::State& state) {
  LibraryPair pair;
  std::vector<char> out(kBlock, 'x');
  std::vector<char> in(kBlock);
  for (auto _ : state) {
    // Sending needs its own thread: 64 MiB exceeds what the socket buffers hold, so a lone thread
    // would block in send with nobody reading.
    std::thread sender([&] {
      for (size_t at = 0; at < kStreamBytes;) {
        YSizeType n = 0;
        if (Y_FAILED(YSocketSend(pair.client, out.data(), kBlock, ysfNone, &n))) break;
        at += n;
      }
    });
    // A stream keeps no block boundaries and a receive may return less than a block, so progress
    // is counted in bytes, not calls.
    for (size_t at = 0; at < kStreamBytes;) {
      YSizeType n = 0;
      if (Y_FAILED(YSocketReceive(pair.server, in.data(), kBlock, ysfNone, &n)) || n == 0) break;
      at += n;
    }
    sender.join();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
}
// Real time is used because the main thread's CPU time leaves out the sender's work and the
// waiting.
BENCHMARK(BM_SocketStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostStream(benchmark::State& state) {
  HostPair pair;
  std::vector<char> out(kBlock, 'x');
  std::vector<char> in(kBlock);
  for (auto _ : state) {
    std::thread sender([&] {
      for (size_t at = 0; at < kStreamBytes;) {
        // MSG_NOSIGNAL makes a send to a closed peer return an error, which ends the loop, instead
        // of raising SIGPIPE.
        ssize_t n = send(pair.client, out.data(), kBlock, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
      }
    });
    for (size_t at = 0; at < kStreamBytes;) {
      ssize_t n = recv(pair.server, in.data(), kBlock, 0);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    sender.join();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
}
BENCHMARK(BM_HostStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// Round trips per iteration; the cost of starting and joining the echo thread is spread over them.
constexpr int kPings = 2000;

void BM_SocketPingPong(benchmark::State& state) {
  LibraryPair pair;
  for (auto _ : state) {
    // Both sides run the same count in lockstep, with one byte under way at a time, so the echo
    // ends with the last ping and the join returns.
    std::thread echo([&] {
      char c = 0;
      YSizeType n = 0;
      for (int i = 0; i < kPings; ++i) {
        YSocketReceive(pair.server, &c, 1, ysfNone, &n);
        YSocketSend(pair.server, &c, 1, ysfNone, &n);
      }
    });
    char c = 'p';
    YSizeType n = 0;
    for (int i = 0; i < kPings; ++i) {
      YSocketSend(pair.client, &c, 1, ysfNone, &n);
      YSocketReceive(pair.client, &c, 1, ysfNone, &n);
    }
    echo.join();
  }
  state.SetItemsProcessed(state.iterations() * kPings);
}
BENCHMARK(BM_SocketPingPong)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostPingPong(benchmark::State& state) {
  HostPair pair;
  for (auto _ : state) {
    std::thread echo([&] {
      char c = 0;
      for (int i = 0; i < kPings; ++i) {
        recv(pair.server, &c, 1, 0);
        send(pair.server, &c, 1, MSG_NOSIGNAL);
      }
    });
    char c = 'p';
    for (int i = 0; i < kPings; ++i) {
      send(pair.client, &c, 1, MSG_NOSIGNAL);
      recv(pair.client, &c, 1, 0);
    }
    echo.join();
  }
  // An item is a full round trip, so 2000 items stand for 4000 one-byte messages.
  state.SetItemsProcessed(state.iterations() * kPings);
}
BENCHMARK(BM_HostPingPong)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
