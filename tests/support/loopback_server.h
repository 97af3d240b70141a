#pragma once
// A small HTTP server on 127.0.0.1 for tests: every request's path gets the status
// and body the test's handler gives, until the server is destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace vb::test {

struct HttpReply {
  int status = 200;
  std::string body;
};

class LoopbackServer {
 public:
  using Handler = std::function<HttpReply(const std::string& path)>;

  explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 8);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:<port>", without a trailing slash.
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void serve() {
    for (;;) {
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buffer[4096] = {};
      (void)!read(c, buffer, sizeof buffer - 1);
      // "GET /path HTTP/1.1": the path is the second word.
      std::string request(buffer);
      std::size_t start = request.find(' ') + 1, end = request.find(' ', start);
      HttpReply r = handler_(start == 0 || end == std::string::npos ? "/" : request.substr(start, end - start));
      std::string reply = "HTTP/1.1 " + std::to_string(r.status) +
                          " X\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          r.body;
      (void)!write(c, reply.data(), reply.size());
      close(c);
    }
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace vb::test
