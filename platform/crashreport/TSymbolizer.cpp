#include "platform/crashreport/TSymbolizer.h"

#include "platform/crashreport/ReportText.h"
#include "platform/crashreport/SignalSafeText.h"

#include <elfutils/libdwfl.h>

namespace crashreport {

namespace {
std::string Hex(std::uintptr_t value) {
    TSignalSafeText text;
    text.AddHex(value);
    return std::string(text.Data(), text.Length());
}

std::string BaseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}
} // namespace

TSymbolizer::TSymbolizer(const std::vector<TModule>& modules) {
    static char* debugInfoPath = nullptr;
    static const Dwfl_Callbacks callbacks = {dwfl_build_id_find_elf, dwfl_standard_find_debuginfo,
                                             dwfl_offline_section_address, &debugInfoPath};
    dwfl_ = dwfl_begin(&callbacks);
    if (!dwfl_)
        return;
    dwfl_report_begin(dwfl_);
    for (const TModule& module : modules)
        dwfl_report_elf(dwfl_, BaseName(module.Path).c_str(), module.Path.c_str(), -1, module.Base,
                        false);
    dwfl_report_end(dwfl_, nullptr, nullptr);
}

TSymbolizer::~TSymbolizer() {
    if (dwfl_)
        dwfl_end(dwfl_);
}

std::string TSymbolizer::Describe(std::uintptr_t address, bool returnAddress) const {
    std::string line = Hex(address);
    Dwfl_Module* module =
        dwfl_ ? dwfl_addrmodule(dwfl_, returnAddress ? address - 1 : address) : nullptr;
    if (!module)
        return line;
    const Dwarf_Addr pc = returnAddress ? address - 1 : address;
    GElf_Off offset = 0;
    GElf_Sym symbol;
    if (const char* name =
            dwfl_module_addrinfo(module, pc, &offset, &symbol, nullptr, nullptr, nullptr))
        line += ' ' + TypeName(name);
    if (Dwfl_Line* source = dwfl_module_getsrc(module, pc)) {
        int lineNumber = 0;
        if (const char* file =
                dwfl_lineinfo(source, nullptr, &lineNumber, nullptr, nullptr, nullptr))
            line += " at " + std::string(file) + ':' + std::to_string(lineNumber);
    }
    Dwarf_Addr bias = 0;
    dwfl_module_getelf(module, &bias);
    const char* moduleName =
        dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    line += " (" + std::string(moduleName ? moduleName : "?") + '+' + Hex(address - bias) + ')';
    return line;
}

std::string TSymbolizer::Describe(const TRawStack& stack) const {
    std::string text;
    for (std::size_t i = 0; i < stack.Frames.size(); ++i) {
        const bool returnAddress = !(i == 0 && stack.FirstExact);
        text += "  #" + std::to_string(i) + ' ' + Describe(stack.Frames[i], returnAddress) + '\n';
    }
    return text;
}

} // namespace crashreport
