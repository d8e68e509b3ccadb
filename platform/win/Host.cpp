#include "platform/win/Host.h"

#include "platform/host/headless/HeadlessHost.h"

namespace win {

namespace {
Host*& Installed() {
    static Host* host = nullptr;
    return host;
}
} // namespace

Host& CurrentHost() {
    if (Host* host = Installed())
        return *host;
    return host::HeadlessHost::Instance();
}

Host* SetHost(Host* host) {
    Host* previous = Installed();
    Installed() = host;
    return previous;
}

} // namespace win
