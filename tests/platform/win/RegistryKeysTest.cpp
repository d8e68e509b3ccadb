/*
 * Runs registry key calls against a store kept as folders under a temporary root, and checks both
 * the returned codes and what appears on disk. Tests typically put a text value in a key as a
 * marker, then reach the key again by another spelling or path; reading the marker back shows
 * which key the name led to. Handles got through the fixture's Open are closed by its destructor,
 * while keys opened by a direct API call are closed by the test itself.
 */
#include "platform/win/Registry.h"
#include "tests/platform/win/TemporaryRegistryRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace win;

class RegistryKeysTest : public TemporaryRegistryRoot {
protected:
    // Notes the handle only when the open succeeded. A test must not close such a handle itself,
    // or the destructor would close it a second time.
    LONG Open(const std::string& path, HKEY& key) {
        const LONG result = RegOpenKeyEx(HKEY_CURRENT_USER, path, &key);
        if (result == ERROR_SUCCESS) {
            opened_.push_back(key);
        }
        return result;
    }

    void SetText(HKEY key, const std::string& name, const std::string& text) {
        ASSERT_EQ(RegSetValueEx(key, name, REG_SZ, {text.begin(), text.end()}), ERROR_SUCCESS);
    }

    // Uses EXPECT because ASSERT returns without a value and so compiles only in functions
    // returning void.
    std::string Text(HKEY key, const std::string& name) {
        std::vector<std::uint8_t> data;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &data), ERROR_SUCCESS) << name;
        return {data.begin(), data.end()};
    }

    // C++ runs this body before the base class destructor, so the handles are closed while the
    // fixture's base is still intact.
    ~RegistryKeysTest() override {
        for (const HKEY key : opened_) {
            RegCloseKey(key);
        }
    }

private:
    std::vector<HKEY> opened_;
};

TEST_F(RegistryKeysTest, KeyNamesIgnoreLetterCase) {
    HKEY created = 0;
    DWORD disposition = 0;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\MyFirm\\MyApp\\Form1", &created, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    SetText(created, "Caption", "first");
    // Gives up the handle first, so the value read further down has to come from the store and not
    // from a key still held open.
    RegCloseKey(created);

    HKEY again = 0;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\myfirm\\MYAPP\\form1", &again, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(Text(again, "Caption"), "first");
    RegCloseKey(again);

    HKEY opened = 0;
    ASSERT_EQ(Open("software\\MYFIRM\\myapp\\FoRm1", opened), ERROR_SUCCESS);
    EXPECT_EQ(Text(opened, "caption"), "first");
}

TEST_F(RegistryKeysTest, OpeningAMissingKeyFailsAndCreatesNothing) {
    HKEY key = 0;
    EXPECT_EQ(Open("Software\\Missing", key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(fs::exists(Root()));

    CreateKey("Software");
    EXPECT_EQ(Open("Software\\Missing", key), ERROR_FILE_NOT_FOUND);
    // Folders carry the key name in lower case, so a wrongly created key would show up as missing,
    // not Missing.
    EXPECT_FALSE(fs::exists(Root() / "software" / "missing"));
}

TEST_F(RegistryKeysTest, AnEmptySubKeyOpensTheSameKey) {
    const HKEY app = CreateKey("Software\\App");
    HKEY same = 0;
    ASSERT_EQ(RegOpenKeyEx(app, "", &same), ERROR_SUCCESS);
    SetText(same, "Name", "value");
    RegCloseKey(same);
    EXPECT_EQ(Text(app, "Name"), "value");
}

TEST_F(RegistryKeysTest, SubKeysAreRelativeToTheGivenKey) {
    const HKEY app = CreateKey("Software\\App");
    HKEY form = 0;
    ASSERT_EQ(RegCreateKeyEx(app, "Form1", &form), ERROR_SUCCESS);
    SetText(form, "Caption", "inside");
    RegCloseKey(form);

    HKEY byFullName = 0;
    ASSERT_EQ(Open("Software\\App\\Form1", byFullName), ERROR_SUCCESS);
    EXPECT_EQ(Text(byFullName, "Caption"), "inside");
}

struct HostileName {
    std::string name;
    bool accepted; // held as a plain key name inside the store, or refused
};

// The store's root lies three levels below the sandbox, so none of these can reach outside it
// even if the store were to follow them.
std::vector<HostileName> HostileNames(const fs::path& sandbox) {
    return {
        {"..", true},
        {".", true},
        {"a\\..\\..\\b", true},
        {"..\\..\\..\\etc", true},
        {"a/../../../b", true},
        {(sandbox / "absolute").string(), true},
        {"C:\\Temp", true},
        {"%2E%2E", true},
        {"~", true},
        {"\\absolute", false},
        {"\\\\server\\share", false},
        {"a\\\\b", false},
        {"trailing\\", false},
        {"line\nbreak", false},
        {"tab\there", false},
        {std::string("nul\0byte", 8), false},
        {"delete\x7F", false},
        {std::string(300, 'k'), false},
        {std::string(100, '.'), false}, // each "." takes three bytes on disk: too long
    };
}

TEST_F(RegistryKeysTest, HostileKeyNamesStayInsideTheStore) {
    std::size_t accepted = 0;
    for (const HostileName& hostile : HostileNames(Sandbox())) {
        SCOPED_TRACE(testing::PrintToString(hostile.name));
        HKEY key = 0;
        const LONG created = RegCreateKeyEx(HKEY_CURRENT_USER, hostile.name, &key);
        if (!hostile.accepted) {
            EXPECT_EQ(created, ERROR_INVALID_NAME);
            continue;
        }
        ASSERT_EQ(created, ERROR_SUCCESS);
        SetText(key, "Marker", hostile.name);
        // Closing the only handle writes the key, so values.key exists for the count below and the
        // marker is read back from disk.
        RegCloseKey(key);
        ++accepted;
        HKEY reopened = 0;
        ASSERT_EQ(Open(hostile.name, reopened), ERROR_SUCCESS);
        EXPECT_EQ(Text(reopened, "Marker"), hostile.name);
    }

    // Two accepted names that landed on one key would share one values.key and make the count fall
    // short. Levels made only on the way, such as a in a\..\..\b, hold no value and have no file.
    std::size_t keyFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Sandbox())) {
        const std::string where = entry.path().lexically_relative(Root()).string();
        const bool inStore = !where.starts_with("..");
        // The walk also meets the folders leading down to the root, which are allowed. The added
        // slash ends the prefix at a whole folder name: /s/reg is not taken for a parent of
        // /s/registry.
        const bool rootsParent = Root().string().starts_with(entry.path().string() + "/");
        EXPECT_TRUE(inStore || rootsParent) << "made outside the store: " << entry.path();
        keyFiles += entry.path().filename() == "values.key" ? 1 : 0;
    }
    EXPECT_EQ(keyFiles, accepted) << "each accepted name is a key of its own";
}

struct DistinctNames {
    std::string written;
    std::string other; // must not see what was written under `written`
};

// The rows share one store, so no row may write a name that a later row uses as its `other`, or a
// marker would be found there for the wrong reason.
const DistinctNames kDistinctNames[] = {
    {"x\\..\\y", "y"},   // ".." is a name, not a step up
    {"x\\.\\y", "x\\y"}, // "." is a name, not this level
    {"..", ""},          // nor does ".." reach the root's values
    {"..", "%2E%2E"},    // an escape in a name is not undone
    {"!", "%21"},        //
    {"a/b", "a\\b"},     // "/" separates nothing
    {"Form 1", "Form1"}, // blanks count
    {"\xC4", "\xE4"},    // only ASCII letters ignore case
};

TEST_F(RegistryKeysTest, EveryKeyNameHasAKeyOfItsOwn) {
    for (const DistinctNames& names : kDistinctNames) {
        SCOPED_TRACE(testing::PrintToString(names));
        SetText(CreateKey(names.written), "Marker", names.written);
        HKEY other = 0;
        // A key that does not exist passes, as nothing leaked into it. One that does, such as the
        // root reached by the empty name, must lack the marker.
        if (Open(names.other, other) == ERROR_SUCCESS) {
            EXPECT_EQ(RegQueryValueEx(other, "Marker", nullptr, nullptr), ERROR_FILE_NOT_FOUND);
        }
    }
}

TEST_F(RegistryKeysTest, DeleteTreeRemovesTheKeyWithEverythingBelowIt) {
    SetText(CreateKey("Software\\App"), "Top", "1");
    const HKEY deep = CreateKey("Software\\App\\Form1\\Inner");
    SetText(deep, "Deep", "2");
    SetText(CreateKey("Software\\Other"), "Kept", "3");

    ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\app"), ERROR_SUCCESS);

    HKEY key = 0;
    EXPECT_EQ(Open("Software\\App", key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueEx(deep, "Deep", nullptr, nullptr), ERROR_KEY_DELETED);
    // The write is refused as well, so a stale handle cannot bring the deleted key back.
    EXPECT_EQ(RegSetValueEx(deep, "Deep", REG_SZ, {}), ERROR_KEY_DELETED);
    EXPECT_EQ(Open("Software\\App\\Form1\\Inner", key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(Open("Software\\Other", key), ERROR_SUCCESS);
    EXPECT_EQ(Text(key, "Kept"), "3");
    // Software never got a value and so has no values.key; the one entry counted is the folder of
    // Software\Other.
    EXPECT_EQ(std::distance(fs::directory_iterator(Root() / "software"), fs::directory_iterator()),
              1)
        << "the deleted tree leaves nothing behind";
}

TEST_F(RegistryKeysTest, DeleteTreeRefusesMissingKeysAndTheKeyItself) {
    const HKEY software = CreateKey("Software");
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTree(software, ""), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "a\\\\b"), ERROR_INVALID_NAME);
    EXPECT_TRUE(fs::is_directory(Root() / "software"));
}

TEST_F(RegistryKeysTest, ALinkedLevelIsRefusedAndDeletingItRemovesOnlyTheLink) {
    const fs::path outside = Sandbox() / "outside";
    fs::create_directories(outside / "app");
    // A valid header with no values makes this a proper key, so the refusals below can only be due
    // to the link.
    std::ofstream(outside / "app" / "values.key") << "rudder-registry-key 1\n";
    fs::create_directories(Root());
    fs::create_directory_symlink(outside, Root() / "software");

    HKEY key = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\App\\New", &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Open("Software\\App", key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Open("Software", key), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(fs::exists(outside / "app" / "new")) << "nothing was made through the link";

    EXPECT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software"), ERROR_SUCCESS);
    // symlink_status looks at the link itself; a plain exists would follow it and report false for
    // a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "software")));
    EXPECT_TRUE(fs::exists(outside / "app" / "values.key")) << "what it led to is untouched";
}

TEST_F(RegistryKeysTest, ClosedAndUnknownHandlesAreRefused) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(key, "Name", nullptr, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueEx(key, "Name", REG_SZ, {}), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCreateKeyEx(0, "Software", &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software", nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", nullptr), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(HKEY_CURRENT_USER, "Name", REG_SZ, {}), ERROR_SUCCESS)
        << "the predefined key stays usable";
}

} // namespace
