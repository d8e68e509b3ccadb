// The main of the test programs that run on the headless display: it is the display under the
// window system for every test, until a test installs another one for its own time.

#include "platform/host/headless/HeadlessHost.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    win::SetHost(&host::HeadlessHost::Instance());
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
