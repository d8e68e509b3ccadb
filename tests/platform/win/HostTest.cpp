#include "platform/win/Host.h"

#include <gtest/gtest.h>

namespace {

// The window system has no display of its own: a program that installed none ends with a
// message naming the fault instead of drawing into nothing.
TEST(HostDeathTest, WithoutAnInstalledHostTheProgramEndsSayingSo) {
    EXPECT_DEATH(
        {
            win::SetHost(nullptr);
            win::CurrentHost();
        },
        "no display host is installed");
}

} // namespace
