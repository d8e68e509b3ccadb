#include "platform/win/Host.h"

#include "platform/win/MessageBox.h"

#include <cstdio>
#include <cstdlib>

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
    // A fault of the program's start, not of its input: nothing could be shown or measured.
    std::fputs("no display host is installed: the program's start installs one (win::SetHost)\n",
               stderr);
    std::abort();
}

Host* SetHost(Host* host) {
    Host* previous = Installed();
    Installed() = host;
    return previous;
}

} // namespace win
