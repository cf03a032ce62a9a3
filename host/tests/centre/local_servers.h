#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "httplib_backlog.h"

namespace lumora::centre::test {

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
    if (port_ > 0) support::widen_backlog(port_);
    if (port_ <= 0) return;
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
  explicit RawServer(std::function<void(int fd)> on_connection = nullptr, int backlog = 16) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;  // shut down
        on_connection(client);
        ::close(client);
      }
    });
  }
  ~RawServer() {
    ::shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }

  // Reads what the client sent, up to the end of its head.
  static void read_head(int fd) {
    std::string seen;
    char buffer[4096];
    while (seen.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      seen.append(buffer, static_cast<size_t>(n));
    }
  }
  // Blocks until the client has closed its side.
  static void wait_for_close(int fd) {
    char buffer[256];
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
  }

 private:
  int fd_ = -1;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace lumora::centre::test
