#include "platform/win/Host.h"

#include "platform/host/headless/HeadlessHost.h"
#include "platform/win/MessageBox.h"

namespace win {

namespace {
Host*& Installed() {
    static Host* host = nullptr;
    return host;
}
} // namespace

int Host::ShowMessageBox(HWND, std::string_view, std::string_view, UINT) {
    return IDOK;
}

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
