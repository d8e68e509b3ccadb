/*
 * Checks which folder the registry takes as its root: one set by SetRegistryRoot, else one derived
 * from XDG_CONFIG_HOME or HOME, else none. The set root outlives a single test, so each test
 * clears it before it relies on the environment. ScopedVariable objects put the variables back at
 * the end of their scope.
 */
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace win;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copies the old value, since the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // A variable that was not set before is unset again, not left empty.
    ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }

private:
    void Set(const char* value) {
        if (value) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

struct Environment {
    const char* xdgConfigHome;
    const char* home;
    std::filesystem::path root;
};

// A null pointer means unset. An empty or relative XDG_CONFIG_HOME is passed over in favour of
// HOME, and with HOME unset or empty as well the root is an empty path.
const Environment kEnvironments[] = {
    {"/xdg/config", "/home/user", "/xdg/config/rudder-calculator/registry"},
    {nullptr, "/home/user", "/home/user/.config/rudder-calculator/registry"},
    {"", "/home/user", "/home/user/.config/rudder-calculator/registry"},
    {"relative/config", "/home/user", "/home/user/.config/rudder-calculator/registry"},
    {nullptr, nullptr, ""},
    {nullptr, "", ""},
};

TEST(RegistryRootTest, TheDefaultRootFollowsTheUsersConfigurationFolder) {
    SetRegistryRoot({});
    for (const Environment& environment : kEnvironments) {
        SCOPED_TRACE(environment.root);
        const ScopedVariable xdg("XDG_CONFIG_HOME", environment.xdgConfigHome);
        const ScopedVariable home("HOME", environment.home);
        EXPECT_EQ(RegistryRoot(), environment.root);
    }
}

TEST(RegistryRootTest, WithoutAConfigurationFolderNothingIsStored) {
    SetRegistryRoot({});
    const ScopedVariable xdg("XDG_CONFIG_HOME", nullptr);
    const ScopedVariable home("HOME", nullptr);
    HKEY key = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", &key), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "Name", REG_SZ, {}), ERROR_PATH_NOT_FOUND);
}

TEST(RegistryRootTest, ASetRootWinsUntilItIsCleared) {
    const ScopedVariable xdg("XDG_CONFIG_HOME", "/xdg/config");
    SetRegistryRoot("/tmp/elsewhere");
    EXPECT_EQ(RegistryRoot(), "/tmp/elsewhere");
    // Also leaves no set root behind for tests that run later.
    SetRegistryRoot({});
    EXPECT_EQ(RegistryRoot(), "/xdg/config/rudder-calculator/registry");
}

} // namespace
