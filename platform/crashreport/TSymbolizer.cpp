/*
 * Looks addresses up with elfutils' libdwfl. The constructor reports the given modules at their
 * bases, and Describe() finds the module that covers an address and adds whatever is known:
 * symbol, source line, module offset and inlined calls. Each lookup may fail by itself and then
 * only its part is missing, so the least result is the bare address. The stack version calls the
 * single one for each frame and decides which addresses are return addresses.
 */
#include "platform/crashreport/TSymbolizer.h"

#include "platform/crashreport/ReportText.h"
#include "platform/crashreport/SignalSafeText.h"

#include <dwarf.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>

#include <cstdlib>

namespace crashreport {

namespace {
std::string Hex(std::uintptr_t value) {
    TSignalSafeText text;
    text.AddHex(value);
    return std::string(text.Data(), text.Length());
}

std::string BaseName(const std::string& path) {
    // Without a slash, npos + 1 wraps to 0 and the whole path is returned; "/usr/lib/libm.so"
    // gives "libm.so".
    return path.substr(path.find_last_of('/') + 1);
}

// A function's full name from its debug information, following an inlined copy to the
// function it copies.
std::string FunctionName(Dwarf_Die* die) {
    // The linkage name is preferred because it carries scope and parameters; the plain name serves
    // when there is none, as for C functions.
    Dwarf_Attribute attribute;
    if (const char* linkage =
            dwarf_formstring(dwarf_attr_integrate(die, DW_AT_linkage_name, &attribute)))
        return TypeName(linkage);
    const char* name = dwarf_diename(die);
    return name ? name : "?";
}

// Where an inlined copy was called: "file:line".
std::string CallSite(Dwarf_Die* inlined, Dwarf_Die* unit) {
    Dwarf_Attribute attribute;
    // The defaults stand when an attribute is missing: no file gives "?:42", neither file nor line
    // "?:0". The index is checked against the unit's file table before use.
    Dwarf_Word file = 0;
    Dwarf_Word line = 0;
    Dwarf_Files* files = nullptr;
    std::size_t count = 0;
    const char* name = nullptr;
    if (dwarf_formudata(dwarf_attr(inlined, DW_AT_call_file, &attribute), &file) == 0 &&
        dwarf_getsrcfiles(unit, &files, &count) == 0 && file < count)
        name = dwarf_filesrc(files, file, nullptr, nullptr);
    dwarf_formudata(dwarf_attr(inlined, DW_AT_call_line, &attribute), &line);
    return std::string(name ? name : "?") + ':' + std::to_string(line);
}
} // namespace

// The inlined copies of functions whose code lies at `pc`, innermost first, each with the place
// it was called from.
std::vector<TSymbolizer::TInlined> TSymbolizer::InlinedCalls(Dwfl_Module* module,
                                                             std::uint64_t pc) {
    std::vector<TInlined> calls;
    Dwarf_Addr bias = 0;
    Dwarf_Die* unit = dwfl_module_addrdie(module, pc, &bias);
    Dwarf_Die* scopes = nullptr;
    // Debug information uses the file's own addresses, so the bias is taken off first. The scopes
    // come innermost first; an error gives -1 and the loop does not run.
    const int count = unit ? dwarf_getscopes(unit, pc - bias, &scopes) : 0;
    for (int i = 0; i < count; ++i) {
        const int tag = dwarf_tag(&scopes[i]);
        // The real function that contains the code ends the search; scopes further out are not
        // inlined copies.
        if (tag == DW_TAG_subprogram)
            break;
        if (tag == DW_TAG_inlined_subroutine)
            calls.push_back({FunctionName(&scopes[i]), CallSite(&scopes[i], unit)});
    }
    // dwarf_getscopes() allocates the array and leaves it to the caller to free; the calls hold
    // their own strings by now.
    std::free(scopes);
    return calls;
}

TSymbolizer::TSymbolizer(const std::vector<TModule>& modules) {
    static char* debugInfoPath = nullptr;
    // Static because the session keeps a pointer to the callbacks, and they one to the path, for
    // as long as it lives.
    static const Dwfl_Callbacks callbacks = {dwfl_build_id_find_elf, dwfl_standard_find_debuginfo,
                                             dwfl_offline_section_address, &debugInfoPath};
    dwfl_ = dwfl_begin(&callbacks);
    if (!dwfl_)
        return;
    dwfl_report_begin(dwfl_);
    // With -1 for the descriptor the library opens the file itself. The result is not checked:
    // addresses in a module that could not be added are shown bare.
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
    // A return address points behind the call, perhaps already at another line or function. For a
    // 5-byte call at 0x1000 it is 0x1005, and 0x1004 is looked up, still inside the call.
    const Dwarf_Addr pc = returnAddress ? address - 1 : address;
    Dwfl_Module* module = dwfl_ ? dwfl_addrmodule(dwfl_, pc) : nullptr;
    if (!module)
        return line;
    const std::vector<TInlined> inlined = InlinedCalls(module, pc);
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
    // The offset is taken from the address as printed, not from pc: 0x7f0000001234 with bias
    // 0x7f0000000000 gives 0x1234. It stays the same whatever the load address.
    line += " (" + std::string(moduleName ? moduleName : "?") + '+' + Hex(address - bias) + ')';
    for (const TInlined& call : inlined)
        line += "\n        inlined: " + call.Function + " called at " + call.CallSite;
    return line;
}

std::string TSymbolizer::Describe(const TRawStack& stack) const {
    std::string text;
    for (std::size_t i = 0; i < stack.Frames.size(); ++i) {
        // Only frame 0 can be the exact place where the thread stood, and only when FirstExact
        // says so; the others are return addresses.
        const bool returnAddress = !(i == 0 && stack.FirstExact);
        text += "  #" + std::to_string(i) + ' ' + Describe(stack.Frames[i], returnAddress) + '\n';
    }
    return text;
}

} // namespace crashreport
