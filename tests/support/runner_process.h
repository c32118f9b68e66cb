// The real buzzpaw binary's runner as a child process driven one command at a time, so a test can
// wait in wall time for what other threads (a Java VM's) send, between frames it asks for.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

class RunnerProcess {
 public:
  // arguments follow "buzzpaw --headless --script -"; environment entries are "NAME=value".
  RunnerProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      close(toChild[1]);
      close(fromChild[0]);
      for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
      std::vector<std::string> words = {BUZZPAW_BINARY, "--headless", "--script", "-"};
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (auto& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
  }
  ~RunnerProcess() { finish(); }
  RunnerProcess(const RunnerProcess&) = delete;
  RunnerProcess& operator=(const RunnerProcess&) = delete;

  bool running() const { return in_ && out_; }

  // One command, its one answer ({"unparsed": ...} or {"closed": true} when the runner is gone).
  nlohmann::json run(const std::string& line) {
    if (!running()) return {{"closed", true}};
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
    std::string answer;
    for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) answer += static_cast<char>(c);
    if (answer.empty()) return {{"closed", true}};
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json{{"unparsed", answer}} : parsed;
  }

  // Closes the script and gives the exit status (-1 if it never ran).
  int finish() {
    if (in_) std::fclose(in_);
    in_ = nullptr;
    if (out_) std::fclose(out_);
    out_ = nullptr;
    if (pid_ <= 0) return -1;
    int status = -1;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
};

}  // namespace test_support
