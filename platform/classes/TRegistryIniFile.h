#pragma once

#include "platform/classes/TRegistry.h"

#include <map>
#include <memory>
#include <string>

// Ini-file style access to a registry key of the current user: each section is a sub-key of the
// key, each identifier a value in it.
//
// A section's key is opened at its first use and stays open until the adapter is released, so
// that everything written to it reaches its file in one write, when the adapter is released or
// UpdateFile is called.
//
// Integers are REG_DWORD values, or decimal text where a text value of that name already exists;
// floats are REG_BINARY values of 8 bytes (a little-endian double); truth values are the texts
// "1" and "0". A missing section or value reads as the default; a value of a type that does not
// fit raises ERegistryException naming it, as does any failure to create a section or write a
// value.
class TRegistryIniFile {
public:
    // Opens `fileName` (levels separated by "\") below HKEY_CURRENT_USER, creating it when
    // missing, also when the adapter is only read.
    explicit TRegistryIniFile(const std::string& fileName);

    // False when the key could be neither opened nor created, or names no key below the root
    // (an empty name). Every other method then raises
    // ERegistryException, so that nothing is ever read from or written to another key.
    bool IsOpen() const { return FOpen; }

    // True when the section's sub-key exists and holds at least one value.
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) const;
    void WriteString(const std::string& section, const std::string& ident,
                     const std::string& value);
    // A text value reads as an integer after optional blanks and sign: decimal digits, or hex
    // digits after "$" or "0x"; text that is no integer in the range of int reads as the default.
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) const;
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    // An integer read with 1 or 0 as the default; true when it is not 0.
    bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;
    void WriteBool(const std::string& section, const std::string& ident, bool value);
    double ReadFloat(const std::string& section, const std::string& ident,
                     double defaultValue) const;
    void WriteFloat(const std::string& section, const std::string& ident, double value);

    // Deletes the section with everything in it; a missing section is left as it is.
    void EraseSection(const std::string& section);

    // Writes what was changed in every section to the store now; raises ERegistryException
    // naming the section whose file could not be written. Releasing the adapter writes too,
    // but cannot report a failure.
    void UpdateFile();

private:
    // Sections are opened and deleted through a registry of their own rooted at the adapter's
    // key, so that the adapter's key stays open and no section name, not even one starting
    // with "\", reaches outside it. Raises when the adapter is not open.
    void RootAtAdapterKey(TRegistry& key) const;
    // The section's sub-key, opened at the first use; nullptr when it is missing and not
    // `create`d. Raises when it cannot be created.
    TRegistry* Section(const std::string& section, bool create) const;

    std::string FFileName;
    TRegistry FRegistry; // its current key is the adapter's key
    bool FOpen = false;
    mutable std::map<std::string, std::unique_ptr<TRegistry>> FSections; // by the name used
};
