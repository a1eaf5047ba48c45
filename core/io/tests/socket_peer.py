#!/usr/bin/env python3
"""The far side of the socket tests, over loopback with Python's socket module.

    socket_peer.py stream HOST PORT SIZE   connects to our listener, prints
        "peer TEXT" (the address it sees for us, as Windows writes it), sends
        SIZE bytes of pattern 1, reads SIZE bytes back, prints "ok" when they
        are pattern 2
    socket_peer.py dgram HOST PORT SIZE    binds a datagram socket, prints
        "port N", sends pattern 1 to our port, prints "ok" when the datagram
        that comes back is pattern 2

Every call has a timeout, so a fault ends the script instead of hanging it."""
import socket
import sys

TIMEOUT = 10


def pattern(size, seed):
    return bytes((i * 7 + seed * 31 + i // 253) & 0xFF for i in range(size))


def text(address):
    host, port = address[0], address[1]
    return ("[%s]:%d" if ":" in host else "%s:%d") % (host, port)


def main():
    mode, host, port, size = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    family = socket.AF_INET6 if ":" in host else socket.AF_INET
    if mode == "stream":
        s = socket.socket(family, socket.SOCK_STREAM)
        s.settimeout(TIMEOUT)
        s.connect((host, port))
        print("peer " + text(s.getpeername()), flush=True)
        s.sendall(pattern(size, 1))
        got = bytearray()
        while len(got) < size:
            chunk = s.recv(65536)
            if not chunk:
                break
            got += chunk
        s.close()
    else:
        s = socket.socket(family, socket.SOCK_DGRAM)
        s.settimeout(TIMEOUT)
        s.bind((host, 0))
        print("port %d" % s.getsockname()[1], flush=True)
        s.sendto(pattern(size, 1), (host, port))
        got, _ = s.recvfrom(65536)
        s.close()
    print("ok" if bytes(got) == pattern(size, 2) else "bad", flush=True)


if __name__ == "__main__":
    main()
