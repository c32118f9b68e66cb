// Starts the project's reference server (tools/refserver/refserver.py) on a free loopback port
// for one test, over HTTPS with a certificate it makes at start, and stops it at the end. The
// game is told to trust that certificate through the web client's test-only setting.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/web/web_client.h"

extern char** environ;

namespace test_support {

// Runs a request to its end on a client of its own (for talking to the server's control side).
inline std::shared_ptr<engine::WebRequest> fetchBlocking(const std::string& method, const std::string& url,
                                                         const std::string& body = {}, double seconds = 30) {
  engine::WebClient client;
  auto request = std::make_shared<engine::WebRequest>();
  request->method = method;
  request->url = url;
  if (method == "POST") {
    request->body = body;
    request->hasBody = true;
    request->headers.emplace_back("Content-Type", "application/json");
  }
  client.send(request);
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!request->isDone() && std::chrono::steady_clock::now() < until) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return request;
}

// A loopback port nobody listens on: a connection to it is refused.
inline int refusedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class ReferenceServer {
 public:
  // appId and appKey are what the server checks signatures with; they reach it by environment.
  ReferenceServer(const std::string& appId, const std::string& appKey) {
    static int counter = 0;
    workdir_ = std::filesystem::temp_directory_path() /
               ("buzzpaw-refserver-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(workdir_);
    setenv("REFSERVER_APP_ID", appId.c_str(), 1);
    setenv("REFSERVER_APP_KEY", appKey.c_str(), 1);
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("refserver: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string script = std::string(BUZZPAW_TESTS_DIR) + "/../tools/refserver/refserver.py";
    std::string dir = workdir_.string();
    const char* argv[] = {"python3", script.c_str(), "--workdir", dir.c_str(), nullptr};
    int failed = posix_spawnp(&pid_, "python3", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("REFSERVER_APP_KEY");
    close(out[1]);
    if (failed) {
      close(out[0]);
      throw std::runtime_error("refserver: python3 cannot be started");
    }
    std::string line;
    pollfd waiting{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&waiting, 1, 20000) > 0) {
      char buffer[512];
      ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    char cert[1024] = {};
    if (sscanf(line.c_str(), "READY %d %1023s", &port_, cert) != 2) {
      stop();
      throw std::runtime_error("refserver: did not start: " + line);
    }
    certificate_ = cert;
    engine::WebClient::setTestTrust(certificate_);
  }
  ~ReferenceServer() {
    stop();
    engine::WebClient::setTestTrust("");
    std::error_code ignored;
    std::filesystem::remove_all(workdir_, ignored);
  }
  ReferenceServer(const ReferenceServer&) = delete;
  ReferenceServer& operator=(const ReferenceServer&) = delete;

  int port() const { return port_; }
  // "https://127.0.0.1:<port>/"
  std::string root() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

  // Faults, served documents and key lists (see the server's header).
  void control(const nlohmann::json& order) const {
    auto done = fetchBlocking("POST", root() + "__control", order.dump());
    if (!done->error().empty()) throw std::runtime_error("refserver control: " + done->error());
  }
  // The server dies at once (SIGKILL), in the middle of whatever it was sending.
  void goAway() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  // Every signed request the server has checked, oldest first, with its verdict.
  nlohmann::json requests() const {
    auto done = fetchBlocking("GET", root() + "__requests");
    return nlohmann::json::parse(done->text(), nullptr, false);
  }

 private:
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int port_ = 0;
  std::string certificate_;
  std::filesystem::path workdir_;
};

}  // namespace test_support
