#pragma once

// httplib brings the socket headers: Winsock on Windows (and starts it), BSD
// sockets elsewhere.
#include <httplib.h>

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "httplib_backlog.h"
#endif

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace lumora::centre::test {

// The few socket calls the raw servers make, the same on both systems.
#if defined(_WIN32)
using Socket = SOCKET;
constexpr Socket kNoSocket = INVALID_SOCKET;
#else
using Socket = int;
constexpr Socket kNoSocket = -1;
#endif

inline void close_socket(Socket socket) {
#if defined(_WIN32)
  ::closesocket(socket);
#else
  ::close(socket);
#endif
}

inline long receive(Socket socket, char* buffer, size_t size) {
  return static_cast<long>(::recv(socket, buffer, static_cast<int>(size), 0));
}

// Sends all of `text`; a peer that has gone raises no signal.
inline void send_text(Socket socket, const std::string& text) {
#if defined(_WIN32)
  constexpr int flags = 0;
#else
  constexpr int flags = MSG_NOSIGNAL;
#endif
  (void)::send(socket, text.data(), static_cast<int>(text.size()), flags);
}

// Makes closing the socket reset the connection instead of ending it.
inline void reset_on_close(Socket socket) {
  linger abort{1, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
}

// Starts a connection to 127.0.0.1:`port` without waiting for it to be accepted.
inline Socket connect_without_waiting(int port) {
  const Socket socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket == kNoSocket) return socket;
#if defined(_WIN32)
  u_long nonblocking = 1;
  ::ioctlsocket(socket, FIONBIO, &nonblocking);
#else
  ::fcntl(socket, F_SETFD, FD_CLOEXEC);
  ::fcntl(socket, F_SETFL, O_NONBLOCK);
#endif
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return socket;
}

// An httplib server on a loopback address, answering on its own thread
// until the object goes.
class LocalServer {
 public:
  explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                       const std::string& host = "127.0.0.1")
      : server_(std::move(server)) {
    // Enough threads that many calls in flight each get one.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    port_ = server_->bind_to_any_port(host);
    if (port_ <= 0) return;
#if !defined(_WIN32)
    support::widen_backlog(port_);  // the Windows build sets httplib's own backlog
#endif
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the loop runs would be lost and leave it running for ever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  httplib::Server& http() { return *server_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
};

// A bare TCP listener on 127.0.0.1 for what no HTTP server does on purpose:
// never answering, resetting, stalling mid-body. `on_connection` (optional)
// gets each accepted socket on the listener's thread.
class RawServer {
 public:
  explicit RawServer(std::function<void(Socket)> on_connection = nullptr, int backlog = 16) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ == kNoSocket) return;
#if !defined(_WIN32)
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
#endif
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, backlog) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    if (!on_connection) return;
    thread_ = std::thread([this, on_connection] {
      for (;;) {
        const Socket client = ::accept(fd_, nullptr, nullptr);
        if (client == kNoSocket) return;  // shut down
        on_connection(client);
        close_socket(client);
      }
    });
  }
  ~RawServer() {
    if (fd_ == kNoSocket) return;
#if defined(_WIN32)
    // Winsock wakes a blocked accept only by closing the socket.
    close_socket(fd_);
    if (thread_.joinable()) thread_.join();
#else
    ::shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close_socket(fd_);
#endif
  }
  int port() const { return port_; }

  // Reads what the client sent, up to the end of its head.
  static void read_head(Socket fd) {
    std::string seen;
    char buffer[4096];
    while (seen.find("\r\n\r\n") == std::string::npos) {
      const long n = receive(fd, buffer, sizeof buffer);
      if (n <= 0) return;
      seen.append(buffer, static_cast<size_t>(n));
    }
  }
  // Blocks until the client has closed its side.
  static void wait_for_close(Socket fd) {
    char buffer[256];
    while (receive(fd, buffer, sizeof buffer) > 0) {
    }
  }

 private:
  Socket fd_ = kNoSocket;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace lumora::centre::test
