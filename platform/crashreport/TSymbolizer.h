#pragma once

#include "platform/crashreport/StackCapture.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct Dwfl Dwfl;
typedef struct Dwfl_Module Dwfl_Module;

namespace crashreport {

// Turns raw addresses into function names, source files and lines, from the modules' symbol
// tables and debug information, placed at the load biases they had in the run that captured
// them (which may be an earlier run of the program).
class TSymbolizer {
public:
    explicit TSymbolizer(const std::vector<TModule>& modules);
    ~TSymbolizer();
    TSymbolizer(const TSymbolizer&) = delete;
    TSymbolizer& operator=(const TSymbolizer&) = delete;

    // One line for the address: "0x... Function at file:line (module+0xoffset)", with what is
    // known of it, and a line more for each inlined function whose code it is. A return address
    // is looked up one byte back, inside the call.
    std::string Describe(std::uintptr_t address, bool returnAddress) const;
    // Every frame of the stack, numbered, one per line.
    std::string Describe(const TRawStack& stack) const;

private:
    struct TInlined {
        std::string Function;
        std::string CallSite;
    };
    static std::vector<TInlined> InlinedCalls(Dwfl_Module* module, std::uint64_t pc);

    Dwfl* dwfl_ = nullptr;
};

} // namespace crashreport
