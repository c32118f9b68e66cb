// Web answers: the input is the raw bytes a server sends back (status line, headers, body), served
// by a local socket to the real web client, and the finished request goes through the
// signed-request envelope reader and both forms of answer handling, as the backends' answers do.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/web/web_client.h"
#include "engine/web/web_request.h"
#include "tests/fuzz/fuzz_game.h"
#include "services/signed_request.h"

namespace {

// Answers every connection with the current answer bytes, then closes it.
class OneAnswerServer {
 public:
  OneAnswerServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    std::thread([this] { serve(); }).detach();
  }
  int port() const { return port_; }
  void setAnswer(std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(bytes);
  }

 private:
  void serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      // Read the request up to the end of its headers (the fuzz requests carry no body).
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        answer = answer_;
      }
      size_t sent = 0;
      while (sent < answer.size()) {
        const ssize_t n = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      shutdown(client, SHUT_RDWR);
      close(client);
    }
  }
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::game();
  static OneAnswerServer* server = new OneAnswerServer();
  server->setAnswer(std::string(reinterpret_cast<const char*>(data), size));
  auto request = std::make_shared<engine::WebRequest>();
  request->url = "http://127.0.0.1:" + std::to_string(server->port()) + "/fuzz";
  request->timeoutSeconds = 2;
  engine.web().send(request);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
    engine.web().poll();
    if (!request->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  request->responseHeader("Content-Type");
  const signed_request::Prefixes prefixes{"fuzz.answer:", "fuzz.answer: answer"};
  signed_request::readEnvelope(*request, prefixes);
  for (signed_request::Form form : {signed_request::Form::Gated, signed_request::Form::PassThrough})
    signed_request::handleAnswer(*request, prefixes, form, [](const nlohmann::json& document) { (void)document.dump(); });
  fuzz::forgetLog();
  return 0;
}
