#pragma once

// The instructions that callgrind counts for a fresh process of the benchmark program: steady
// on a shared machine, where times wander.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Waits for a child; true when it ended normally with exit code 0.
inline bool Succeeded(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The instructions that this program, started afresh with `arguments`, runs under callgrind with
// `options` (the whole process unless an option narrows what is counted); nothing when valgrind
// is missing or the run failed. `prepare` runs in the child before it starts.
inline std::optional<double> CountInstructions(const std::vector<std::string>& options,
                                               const std::vector<std::string>& arguments,
                                               const std::function<void()>& prepare = {}) {
    char outFile[] = "/tmp/bench-callgrind-XXXXXX";
    const int fd = mkstemp(outFile);
    if (fd < 0)
        return std::nullopt;
    close(fd);
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        alarm(120);
        if (!std::freopen("/dev/null", "w", stderr) || !std::freopen("/dev/null", "w", stdout))
            std::_Exit(3);
        if (prepare)
            prepare();
        std::vector<std::string> words{"valgrind", "--tool=callgrind",
                                       std::string("--callgrind-out-file=") + outFile};
        words.insert(words.end(), options.begin(), options.end());
        words.emplace_back(self);
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp("valgrind", argv.data());
        std::_Exit(127);
    }
    std::optional<double> instructions;
    if (Succeeded(child)) {
        std::ifstream counts(outFile);
        for (std::string line; std::getline(counts, line);) {
            if (line.starts_with("totals:") || line.starts_with("summary:"))
                instructions = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
        }
    }
    unlink(outFile);
    return instructions;
}
