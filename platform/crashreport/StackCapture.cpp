/*
 * Records the raw addresses of a thread's stack and finds the modules that hold them, leaving
 * symbol names for later. PrepareStackCapture must run before a signal handler uses the capture
 * functions, as it loads the unwinder and fills executablePath. Both capture functions fill the
 * caller's array and return the count; ToRawStack turns such an array into a TRawStack with its
 * own copy of the data. ToRawStack allocates, so it belongs outside a signal handler.
 */
#include "platform/crashreport/StackCapture.h"

#include <algorithm>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <ucontext.h>
#include <unistd.h>

namespace crashreport {

namespace {
char executablePath[4096];

std::uintptr_t InterruptedInstruction(const void* ucontext) {
    const auto* context = static_cast<const ucontext_t*>(ucontext);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}
} // namespace

void PrepareStackCapture() {
    // The first backtrace loads the unwinder, which allocates; later ones do not.
    void* warmUp[4];
    backtrace(warmUp, 4);
    // readlink adds no terminator, so one byte is held back for it. A failed call leaves the path
    // empty.
    const ssize_t length = readlink("/proc/self/exe", executablePath, sizeof(executablePath) - 1);
    executablePath[length > 0 ? length : 0] = '\0';
}

__attribute__((noinline)) int CaptureFrames(void** frames, int capacity, int skip) {
    void* all[128];
    const int count = backtrace(all, std::min(capacity + skip + 1, 128));
    // all[0] is this function.
    int taken = 0;
    // With skip 0 the first frame kept is all[1], the caller's; with skip 2 it is all[3].
    for (int i = skip + 1; i < count && taken < capacity; ++i)
        frames[taken++] = all[i];
    return taken;
}

int CaptureInterruptedFrames(const void* ucontext, void** frames, int capacity) {
    if (capacity <= 0)
        return 0;
    void* all[128];
    const int count = backtrace(all, 128);
    const auto pc = InterruptedInstruction(ucontext);
    // Below the interrupted instruction lie this handler's frames and the signal trampoline.
    int from = 0;
    // If pc is found at index 3, copying resumes at 4 and the handler's frames drop out. If it is
    // not found, from stays 0 and those frames follow pc in the result.
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<std::uintptr_t>(all[i]) == pc) {
            from = i + 1;
            break;
        }
    }
    int taken = 0;
    frames[taken++] = reinterpret_cast<void*>(pc);
    for (int i = from; i < count && taken < capacity; ++i)
        frames[taken++] = all[i];
    return taken;
}

bool FindModule(const void* address, const char*& path, std::uintptr_t& base) {
    dl_find_object found;
    if (_dl_find_object(const_cast<void*>(address), &found) != 0 || !found.dlfo_link_map)
        return false;
    const link_map* map = found.dlfo_link_map;
    base = map->l_addr;
    // The executable's own entry carries no name.
    path = (map->l_name && map->l_name[0]) ? map->l_name : executablePath;
    return path[0] != '\0';
}

TRawStack ToRawStack(void* const* frames, int count, bool firstExact) {
    TRawStack stack;
    stack.FirstExact = firstExact;
    for (int i = 0; i < count; ++i) {
        stack.Frames.push_back(reinterpret_cast<std::uintptr_t>(frames[i]));
        const char* path = nullptr;
        std::uintptr_t base = 0;
        if (!FindModule(frames[i], path, base))
            continue;
        const bool known = std::any_of(stack.Modules.begin(), stack.Modules.end(),
                                       [&](const TModule& m) { return m.Base == base; });
        if (!known)
            stack.Modules.push_back({path, base});
    }
    return stack;
}

} // namespace crashreport
