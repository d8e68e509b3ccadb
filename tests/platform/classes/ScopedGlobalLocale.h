#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

// Sets the process's C locale for the object's lifetime, as the Qt display does from the
// environment when the program starts.
class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const char* name)
        : saved_(std::setlocale(LC_ALL, nullptr)), active_(std::setlocale(LC_ALL, name)) {}
    ~ScopedGlobalLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_;
};

// The set-up script generates the German locale; in CI its absence is a failure, elsewhere the
// test is skipped with the command that makes it available.
#define REQUIRE_LOCALE(locale)                                                                     \
    do {                                                                                           \
        if (!(locale).Active()) {                                                                  \
            if (std::getenv("CI") != nullptr)                                                      \
                FAIL() << "locale missing: run tools/setup.sh as root to generate it";             \
            GTEST_SKIP() << "locale missing: run tools/setup.sh as root to generate it";           \
        }                                                                                          \
    } while (false)
