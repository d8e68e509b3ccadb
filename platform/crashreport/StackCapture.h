#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace crashreport {

// One loaded module: its file and the load bias of its addresses (ASLR places it anew in
// every run, so a stack kept for later is useless without it).
struct TModule {
    std::string Path;
    std::uintptr_t Base = 0;
};

// A captured stack: return addresses, innermost first. When FirstExact, the first one is the
// instruction a signal interrupted, not a return address.
struct TRawStack {
    std::vector<std::uintptr_t> Frames;
    bool FirstExact = false;
    std::vector<TModule> Modules;
};

// Makes capture safe inside a signal handler: the unwinder is loaded now, and the
// executable's path is noted.
void PrepareStackCapture();
// The caller's return addresses, `skip` frames of its own left out. Signal safe once prepared.
int CaptureFrames(void** frames, int capacity, int skip);
// The stack of the thread that a signal interrupted (the handler's `ucontext`), from the
// interrupted instruction on; that instruction is frames[0]. Signal safe once prepared.
int CaptureInterruptedFrames(const void* ucontext, void** frames, int capacity);
// The module that holds `address`, with its load bias. Signal safe; false when none does.
bool FindModule(const void* address, const char*& path, std::uintptr_t& base);
// The frames with the modules that hold them, as a stack to symbolise now or later.
TRawStack ToRawStack(void* const* frames, int count, bool firstExact);

} // namespace crashreport
