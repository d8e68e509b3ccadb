#pragma once

// A virtual X display (Xvfb, 1920 x 1080) for a benchmark's life, optionally under a window
// manager (openbox), on a display number that the server picks, so that it never meets another
// one on this machine. Both are stopped when it goes.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class VirtualDisplay {
public:
    explicit VirtualDisplay(bool withWindowManager) {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        server_ = Start([&] {
            close(ready[0]);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
        });
        close(ready[1]);
        char number[16] = {};
        std::size_t length = 0;
        while (server_ > 0 && length + 1 < sizeof number) {
            const ssize_t got = read(ready[0], number + length, 1);
            if (got <= 0 || number[length] == '\n')
                break;
            ++length;
        }
        close(ready[0]);
        if (length == 0)
            return;
        const std::string name = std::string(":").append(number, length);
        if (withWindowManager && !StartWindowManager(name))
            return;
        name_ = name;
    }
    ~VirtualDisplay() {
        for (const pid_t child : {manager_, server_}) {
            if (child > 0) {
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
            }
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when the server or the window manager could not be started.
    const std::string& Name() const { return name_; }

private:
    // A child process that runs `exec` (which replaces it) with its error output silenced.
    template <class F> static pid_t Start(F exec) {
        const pid_t child = fork();
        if (child == 0) {
            if (std::freopen("/dev/null", "w", stderr) && std::freopen("/dev/null", "w", stdout))
                exec();
            std::_Exit(127);
        }
        return child;
    }

    // Starts the window manager and waits until it manages the screen (up to 10 s).
    bool StartWindowManager(const std::string& name) {
        manager_ = Start([&] {
            setenv("DISPLAY", name.c_str(), 1);
            // The configuration it ships, never a user's, and no dialog about one it cannot read.
            execlp("openbox", "openbox", "--config-file", "/etc/xdg/openbox/rc.xml",
                   static_cast<char*>(nullptr));
        });
        const std::string managed = "DISPLAY=" + name +
                                    " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | "
                                    "grep -q 'window id'";
        for (int attempt = 0; manager_ > 0 && attempt < 100; ++attempt) {
            if (std::system(managed.c_str()) == 0) {
                // Just started, openbox sometimes refuses a window mapped at once ("Trying to
                // manage unmapped window"), which then never shows; a moment later it does not.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string name_;
};
