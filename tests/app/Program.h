#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

// The gunsim program, run as a user runs it: a process of its own.
struct Ran {
    std::string out;  // standard output
    std::string err;  // standard error
    int exitCode = -1;
};

// Runs `gunsim ARGUMENTS` (words of a shell) with nothing on its standard input; `environment` is what
// `env` is given before the program (VAR=VALUE, -u VAR). A run that has not ended after a minute is
// stopped, and its exit code is timeout's (124).
inline Ran RunGunsimProgram(const std::string& arguments, const std::string& environment = "") {
    const TempFolder files;
    const std::string command = "timeout 60 env " + environment + " " + GUNSIM_PROGRAM + " " + arguments +
                                " >" + files.File("out") + " 2>" + files.File("err") + " </dev/null";
    Ran ran;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) ran.exitCode = WEXITSTATUS(status);
    const auto read = [&](const std::string& name) {
        std::ifstream in(files.File(name));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    ran.out = read("out");
    ran.err = read("err");
    return ran;
}

// `gunsim ARGUMENTS` running beside the test, its standard output read a line at a time; stopped (and
// waited for) when this goes.
class RunningGunsim {
  public:
    explicit RunningGunsim(const std::vector<std::string>& arguments) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            std::vector<char*> argv{const_cast<char*>(GUNSIM_PROGRAM)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(GUNSIM_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        out_ = pipeEnds[0];
    }
    ~RunningGunsim() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    RunningGunsim(const RunningGunsim&) = delete;
    RunningGunsim& operator=(const RunningGunsim&) = delete;

    // The next line it prints, without its newline; empty when none comes within the time.
    std::string NextLine(int timeoutMs = 10'000) {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready{out_, POLLIN, 0};
            if (out_ < 0 || ::poll(&ready, 1, timeoutMs) <= 0) return {};
            char chunk[4096];
            const ssize_t got = ::read(out_, chunk, sizeof chunk);
            if (got <= 0) return {};
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};
