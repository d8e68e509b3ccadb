/*
 * Checks the values held by registry keys, in memory through the API and on disk as text in one
 * file per key folder. Changes stay in memory until the key is flushed or its last handle is
 * closed, and are then written by way of a temporary file; values of HKEY_CURRENT_USER itself are
 * written at once. Tests therefore compare what the calls return with the file before and after
 * such a write, and some put a file in place by hand to see how it is read.
 */
#include "platform/win/Registry.h"
#include "platform/win/RegistryKeyFile.h"
#include "platform/win/RegistryKeyFolder.h"
#include "tests/platform/win/TemporaryRegistryRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace win;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The number of names found so far is the next index. The loop ends at the first error of whatever
// kind, so an empty result can mean a damaged key as well as one without values.
std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    while (RegEnumValue(key, static_cast<DWORD>(names.size()), name) == ERROR_SUCCESS) {
        names.push_back(name);
    }
    return names;
}

class RegistryValuesTest : public TemporaryRegistryRoot {
protected:
    // Fits only tests that work on the key Software, whose folder has the lower-case name.
    fs::path KeyFile() const { return Root() / "software" / kKeyFileName; }
    long FolderEntries() const {
        return std::distance(fs::directory_iterator(KeyFile().parent_path()),
                             fs::directory_iterator());
    }
};

struct StoredValue {
    std::string name;
    DWORD type;
    Bytes data;
};

// Names that differ only by a trailing blank are separate values. Zero bytes, quotes, backslashes
// and bytes above 0x7F have to survive the text format, as do empty data, the empty name and a
// type given as a bare number. The order matters: both the enumeration and the file are compared
// with it.
const StoredValue kValues[] = {
    {"Total Controls", REG_DWORD, {12, 0, 0, 0}},
    {"Window State", REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}},
    {"wp length ", REG_DWORD, {44, 0, 0, 0}},
    {"wp length", REG_DWORD, {45, 0, 0, 0}},
    {"Left", REG_BINARY, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0x3F}},
    {"All bytes", REG_BINARY, {0x00, 0x0A, 0x22, 0x5C, 0x7F, 0x80, 0xFF}},
    {"Nothing", REG_BINARY, {}},
    {"Visible 0", REG_SZ, BytesOf("1")},
    {"Caption", REG_SZ, BytesOf("quote \" backslash \\ \\x41 line\nbreak\ttab \xE4\xFF")},
    {"Empty text", REG_SZ, {}},
    {std::string("odd \"name\"\\ \n\x01\0 end", 20), REG_SZ, BytesOf("x")},
    {"", REG_SZ, BytesOf("the key's default value")},
    {"Other type", 7, {0x61, 0x00, 0x00}},
};

TEST_F(RegistryValuesTest, ValuesKeepTheirNameTypeAndBytes) {
    const HKEY key = CreateKey("Software");
    for (const StoredValue& value : kValues) {
        ASSERT_EQ(RegSetValueEx(key, value.name, value.type, value.data), ERROR_SUCCESS);
    }

    HKEY reopened = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE", &reopened), ERROR_SUCCESS);
    std::vector<std::string> expectedNames;
    for (const StoredValue& value : kValues) {
        SCOPED_TRACE(testing::PrintToString(value.name));
        DWORD type = 0;
        Bytes data;
        ASSERT_EQ(RegQueryValueEx(reopened, value.name, &type, &data), ERROR_SUCCESS);
        EXPECT_EQ(type, value.type);
        EXPECT_EQ(data, value.data);
        expectedNames.push_back(value.name);
    }
    EXPECT_EQ(ValueNames(reopened), expectedNames) << "in the order first set";
    EXPECT_FALSE(fs::exists(KeyFile())) << "nothing is written while the key is open";
    EXPECT_EQ(RegCloseKey(reopened), ERROR_SUCCESS);

    // Flushing writes the file without closing the handle. Parsing it then checks the disk, where
    // the loop above checked what is held in memory.
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    const auto stored = ParseKeyFile(FileText(KeyFile()));
    ASSERT_TRUE(stored.has_value()) << "the file holds every value, in the format";
    ASSERT_EQ(stored->size(), std::size(kValues));
    for (std::size_t i = 0; i < stored->size(); ++i) {
        EXPECT_EQ((*stored)[i].name, kValues[i].name);
        EXPECT_EQ((*stored)[i].type, kValues[i].type);
        EXPECT_EQ((*stored)[i].data, kValues[i].data);
    }
}

TEST_F(RegistryValuesTest, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    const HKEY key = CreateKey("Software");
    ASSERT_EQ(RegSetValueEx(key, "Left", REG_SZ, BytesOf("text")), ERROR_SUCCESS);
    // Replaces type and data in place; the spelling from the first call stays, so enumeration
    // still yields Left.
    ASSERT_EQ(RegSetValueEx(key, "LEFT", REG_BINARY, {1, 2}), ERROR_SUCCESS);

    DWORD type = 0;
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(key, "left", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(data, (Bytes{1, 2}));
    EXPECT_THAT(ValueNames(key), testing::ElementsAre("Left"));
}

TEST_F(RegistryValuesTest, ADwordTakesExactlyFourBytes) {
    const HKEY key = CreateKey("Software");
    EXPECT_EQ(RegSetValueEx(key, "Short", REG_DWORD, {1, 2, 3}), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueEx(key, "Long", REG_DWORD, {1, 2, 3, 4, 5}), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(ValueNames(key).empty());
}

TEST_F(RegistryValuesTest, DeletingAValueKeepsTheOthers) {
    const HKEY key = CreateKey("Software");
    ASSERT_EQ(RegSetValueEx(key, "Left", REG_BINARY, {1}), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Top", REG_BINARY, {2}), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteValue(key, "LEFT"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "Left"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(key, "Left", nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_THAT(ValueNames(key), testing::ElementsAre("Top"));
}

TEST_F(RegistryValuesTest, ValuesOfTheUserRootAreStoredInTheRootFolder) {
    ASSERT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "Name", REG_SZ, BytesOf("v")), ERROR_SUCCESS);
    // No flush or close comes before this check: a value set on the predefined key goes to disk
    // within the call.
    EXPECT_TRUE(fs::is_regular_file(Root() / kKeyFileName));
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(HKEY_CURRENT_USER, "name", nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, BytesOf("v"));
}

TEST_F(RegistryValuesTest, AFileWrittenByHandInTheDocumentedFormatIsRead) {
    const HKEY key = CreateKey("Software");
    // The file appears after the key was created and is still read, so values are loaded at first
    // use and not on opening. Each line holds type, name and data with one blank between: a
    // decimal number for a DWORD, pairs of hex digits in either case for binary, quoted text for a
    // string. In quotes \x takes two hex digits, so \x22 is a quote. Empty binary data keeps the
    // blank after its name.
    WriteFile(KeyFile(), "rudder-registry-key 1\n"
                         "4 \"Total Controls\" 12\n"
                         "3 \"Left\" 000000000000D03f\n"
                         "1 \"Visible 0\" \"1\"\n"
                         "1 \"Quote\\x22d\" \"a\\x5Cb\"\n"
                         "3 \"Empty\" \n");

    DWORD type = 0;
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(key, "Total Controls", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, (Bytes{12, 0, 0, 0}));
    ASSERT_EQ(RegQueryValueEx(key, "Left", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, (Bytes{0, 0, 0, 0, 0, 0, 0xD0, 0x3F}));
    ASSERT_EQ(RegQueryValueEx(key, "Visible 0", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, BytesOf("1"));
    ASSERT_EQ(RegQueryValueEx(key, "Quote\"d", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, BytesOf("a\\b"));
    ASSERT_EQ(RegQueryValueEx(key, "Empty", &type, &data), ERROR_SUCCESS);
    EXPECT_TRUE(data.empty());
}

TEST_F(RegistryValuesTest, AFailedWriteLeavesThePreviousFileAndIsTriedAgain) {
    const HKEY key = CreateKey("Software");
    ASSERT_EQ(RegSetValueEx(key, "Left", REG_SZ, BytesOf("old")), ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    const std::string before = FileText(KeyFile());

    // The new text goes to a temporary file that is then renamed onto values.key. With the rename
    // failing, the set still succeeds, as it changes only memory, and the flush reports the error.
    FailNextKeyFileRename();
    ASSERT_EQ(RegSetValueEx(key, "Left", REG_SZ, BytesOf("new")), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_CANTWRITE);
    EXPECT_EQ(FolderEntries(), 2) << "the failed write leaves its temporary file, as a kill would";
    EXPECT_EQ(FileText(KeyFile()), before);
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(key, "Left", nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, BytesOf("new")) << "the change is kept for the next write";

    ASSERT_EQ(RegFlushKey(key), ERROR_SUCCESS) << "the next write goes through";
    EXPECT_EQ(FolderEntries(), 1) << "and removes the temporary file left over";
    EXPECT_THAT(FileText(KeyFile()), testing::HasSubstr("\"new\""));
}

TEST_F(RegistryValuesTest, AFailedFirstWriteLeavesNoKeyFile) {
    const HKEY key = CreateKey("Software");
    FailNextKeyFileRename();
    ASSERT_EQ(RegSetValueEx(key, "Left", REG_SZ, BytesOf("new")), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_CANTWRITE);
    // There was no earlier file to keep, and an unfinished write must not pass for a key file.
    EXPECT_FALSE(fs::exists(KeyFile()));
}

TEST_F(RegistryValuesTest, ClosingTheLastHandleWritesTheKeyOnce) {
    HKEY first = 0;
    HKEY second = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", &first), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software", &second), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(first, "Left", REG_BINARY, {1}), ERROR_SUCCESS);
    Bytes data;
    ASSERT_EQ(RegQueryValueEx(second, "LEFT", nullptr, &data), ERROR_SUCCESS)
        << "every handle sees the change at once";
    EXPECT_EQ(data, Bytes{1});

    // Handles to one key share its values, and only the close that lets go of the last one writes
    // them.
    EXPECT_EQ(RegCloseKey(first), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(KeyFile())) << "another handle still holds the key";
    EXPECT_EQ(RegCloseKey(second), ERROR_SUCCESS);
    EXPECT_THAT(FileText(KeyFile()), testing::HasSubstr("\"Left\" 01"));
}

// The header must match exactly, the last line needs its newline too, and fields are parted by
// single blanks. Numbers are unsigned decimals below 2^32, so 4294967296 is one too large. Binary
// data needs whole pairs, which 012 lacks. Tab, null and 0xE4 must be escaped inside quotes. Names
// may not repeat in another case, as a and A do. The entry with a null gives its length, 22 + 14 =
// 36.
const std::string kCorruptFiles[] = {
    "",
    "garbage\n",
    "rudder-registry-key 2\n",
    "rudder-registry-key 1",
    "rudder-registry-key 1\n4 \"a\" 1",
    "rudder-registry-key 1\n\n",
    "rudder-registry-key 1\n4 \"a\" -1\n",
    "rudder-registry-key 1\n4 \"a\" 4294967296\n",
    "rudder-registry-key 1\n4 \"a\" 0x10\n",
    "rudder-registry-key 1\n4 \"a\" 1 \n",
    "rudder-registry-key 1\n4  \"a\" 1\n",
    "rudder-registry-key 1\n4 a 1\n",
    "rudder-registry-key 1\nx \"a\" 1\n",
    "rudder-registry-key 1\n4294967296 \"a\" 00\n",
    "rudder-registry-key 1\n3 \"a\" 0g\n",
    "rudder-registry-key 1\n3 \"a\" 012\n",
    "rudder-registry-key 1\n3 \"a\" -1\n",
    "rudder-registry-key 1\n3 \"a\"\n",
    "rudder-registry-key 1\n1 \"a\" \"unterminated\n",
    "rudder-registry-key 1\n1 \"a\" \"bad \\q escape\"\n",
    "rudder-registry-key 1\n1 \"a\" \"short \\x4\"\n",
    "rudder-registry-key 1\n1 \"a\" \"raw\ttab\"\n",
    "rudder-registry-key 1\n1 \"a\" \"raw \xE4\"\n",
    std::string("rudder-registry-key 1\n1 \"a\" \"nul \0\"\n", 36),
    "rudder-registry-key 1\n1 \"a\" \"x\"y\"\n",
    "rudder-registry-key 1\n4 \"a\" 1\n4 \"A\" 2\n",
};

TEST_F(RegistryValuesTest, ADamagedKeyFileReadsAsDamagedUntilTheNextWriteSetsItAside) {
    // Makes the folder directly, so no handle has loaded the key before the first damaged file is
    // in place.
    ASSERT_TRUE(fs::create_directories(KeyFile().parent_path()));
    for (const std::string& corrupt : kCorruptFiles) {
        SCOPED_TRACE(testing::PrintToString(corrupt));
        WriteFile(KeyFile(), corrupt);
        HKEY key = 0;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
        std::string name;
        EXPECT_EQ(RegQueryValueEx(key, "a", nullptr, nullptr), ERROR_BADDB);
        EXPECT_EQ(RegEnumValue(key, 0, name), ERROR_BADDB);
        EXPECT_EQ(RegDeleteValue(key, "a"), ERROR_BADDB);
        // Nothing was changed, so closing the last handle writes nothing.
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        EXPECT_EQ(FileText(KeyFile()), corrupt) << "reading changes nothing";

        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
        // Unlike a query or a delete, setting a value works on a damaged key: it starts from an
        // empty record.
        ASSERT_EQ(RegSetValueEx(key, "b", REG_SZ, BytesOf("new")), ERROR_SUCCESS);
        EXPECT_THAT(ValueNames(key), testing::ElementsAre("b")) << "a fresh record";
        // The close is what writes the file, so the notice about the damaged one is expected from
        // it.
        testing::internal::CaptureStderr();
        EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FileText(KeyFile()), "rudder-registry-key 1\n1 \"b\" \"new\"\n");
        // The file set aside in the previous pass is replaced, so this one holds the text of the
        // current pass.
        EXPECT_EQ(FileText(KeyFile().parent_path() / kDamagedKeyFileName), corrupt);
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_THAT(said, testing::HasSubstr(KeyFile().string()));
        EXPECT_THAT(said,
                    testing::HasSubstr((KeyFile().parent_path() / kDamagedKeyFileName).string()));
    }
}

} // namespace
