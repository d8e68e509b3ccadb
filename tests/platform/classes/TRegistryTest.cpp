/*
 * Checks TRegistry against the registry store beneath it: how key names are resolved, how typed
 * values are laid out in bytes, and how failures are reported. Each test starts with
 * "Software\App" open as the current key, and later relative names count from whichever key was
 * opened last. Stored reads a value back through the lower-level calls, so a matching mistake in
 * writing and reading cannot hide. Questions about a missing value or key are answered with false,
 * while reading a missing value, a wrong type, a corrupt file or a deleted key raises.
 */
#include "platform/classes/TRegistry.h"
#include "platform/win/RegistryKeyFolder.h"
#include "tests/platform/win/TemporaryRegistryRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::HasSubstr;

// Copies the characters alone, without a closing zero, which is also how the store is expected to
// hold text.
Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

class TRegistryTest : public TemporaryRegistryRoot {
protected:
    // EXPECT is used because the ASSERT macros return from the function and do not compile in a
    // constructor.
    TRegistryTest() { EXPECT_TRUE(registry.OpenKey("Software\\App", true)); }

    // The value as the store holds it, read without the class under test.
    std::pair<win::DWORD, Bytes> Stored(const std::string& key, const std::string& name) {
        const win::HKEY handle = CreateKey(key);
        win::DWORD type = 0;
        Bytes data;
        EXPECT_EQ(win::RegQueryValueEx(handle, name, &type, &data), win::ERROR_SUCCESS) << name;
        return {type, data};
    }

    TRegistry registry;
};

TEST_F(TRegistryTest, KeysAreRelativeToTheCurrentKeyUnlessTheyStartAtTheRoot) {
    ASSERT_TRUE(registry.OpenKey("Form1", true));
    registry.WriteString("Where", "below App");
    // Without the leading backslash this would open "Other" below Form1, the current key since the
    // previous OpenKey.
    ASSERT_TRUE(registry.OpenKey("\\Other", true));
    registry.WriteString("Where", "below the root");

    EXPECT_EQ(Stored("Software\\App\\Form1", "Where").second, BytesOf("below App"));
    EXPECT_EQ(Stored("Other", "Where").second, BytesOf("below the root"));
}

TEST_F(TRegistryTest, OpeningAMissingKeyWithoutCreatingKeepsTheCurrentKey) {
    const win::HKEY before = registry.CurrentKey();
    EXPECT_FALSE(registry.OpenKey("Missing", false));
    // Even with creation allowed, a name that cannot be a key gives false and does not raise.
    EXPECT_FALSE(registry.OpenKey("bad\nname", true));
    EXPECT_EQ(registry.CurrentKey(), before);
    // The write shows that the kept handle still works and still means "Software\App".
    registry.WriteInteger("Still", 1);
    EXPECT_EQ(Stored("Software\\App", "Still").first, win::REG_DWORD);
}

TEST_F(TRegistryTest, TypedValuesAreStoredInThePlatformsLayout) {
    registry.WriteInteger("Negative", -7);
    registry.WriteFloat("Quarter", 0.25);
    registry.WriteString("Text", "Visible 0");
    registry.WriteBinaryData("Bytes", {0, 1, 0xFF});

    // The lowest byte comes first: -7 is 0xFFFFFFF9, stored as F9 FF FF FF.
    EXPECT_EQ(Stored("Software\\App", "Negative"),
              std::make_pair(win::REG_DWORD, Bytes{0xF9, 0xFF, 0xFF, 0xFF}));
    // 0.25 is the double 0x3FD0000000000000, so its two bytes that are not zero come last. Floats
    // have no type of their own in the store, which is why GetDataType answers rdBinary below.
    EXPECT_EQ(Stored("Software\\App", "Quarter"),
              std::make_pair(win::REG_BINARY, Bytes{0, 0, 0, 0, 0, 0, 0xD0, 0x3F}));
    EXPECT_EQ(Stored("Software\\App", "Text"), std::make_pair(win::REG_SZ, BytesOf("Visible 0")));

    EXPECT_EQ(registry.ReadInteger("Negative"), -7);
    EXPECT_EQ(registry.ReadFloat("Quarter"), 0.25);
    EXPECT_EQ(registry.ReadString("Text"), "Visible 0");
    EXPECT_EQ(registry.ReadBinaryData("Bytes"), (Bytes{0, 1, 0xFF}));
    EXPECT_EQ(registry.GetDataType("Negative"), TRegDataType::rdInteger);
    EXPECT_EQ(registry.GetDataType("Quarter"), TRegDataType::rdBinary);
    EXPECT_EQ(registry.GetDataType("Text"), TRegDataType::rdString);
    EXPECT_EQ(registry.GetDataType("Missing"), TRegDataType::rdUnknown);
    // ElementsAre also checks the order, which is the order of writing and not the alphabet.
    EXPECT_THAT(registry.GetValueNames(),
                testing::ElementsAre("Negative", "Quarter", "Text", "Bytes"));
}

// A write and a read that disagree, both on the one value name that the error message must quote.
struct Mismatch {
    const char* what;
    std::function<void(TRegistry&)> write; // writes "Stored Value"
    std::function<void(const TRegistry&)> read;
};

// There is no conversion at this level: even the text "5" is refused as an integer, whereas
// TRegistryIniFile would parse it.
const Mismatch kMismatches[] = {
    {"integer from text", [](TRegistry& r) { r.WriteString("Stored Value", "5"); },
     [](const TRegistry& r) { r.ReadInteger("Stored Value"); }},
    {"float from 4 bytes",
     [](TRegistry& r) {
         r.WriteBinaryData("Stored Value", {1, 2, 3, 4});
     },
     [](const TRegistry& r) { r.ReadFloat("Stored Value"); }},
    {"float from integer", [](TRegistry& r) { r.WriteInteger("Stored Value", 1); },
     [](const TRegistry& r) { r.ReadFloat("Stored Value"); }},
    {"text from integer", [](TRegistry& r) { r.WriteInteger("Stored Value", 1); },
     [](const TRegistry& r) { r.ReadString("Stored Value"); }},
    {"bytes from text", [](TRegistry& r) { r.WriteString("Stored Value", "x"); },
     [](const TRegistry& r) { r.ReadBinaryData("Stored Value"); }},
};

TEST_F(TRegistryTest, AValueOfAnotherTypeOrSizeRaisesNamingTheValue) {
    for (const Mismatch& mismatch : kMismatches) {
        SCOPED_TRACE(mismatch.what);
        // Each write replaces the value along with the type left by the entry before.
        mismatch.write(registry);
        try {
            mismatch.read(registry);
            ADD_FAILURE() << "no exception";
        } catch (const ERegistryException& error) {
            EXPECT_THAT(error.Message(), HasSubstr("Invalid data type for \"Stored Value\""));
        }
    }
}

TEST_F(TRegistryTest, AMissingValueRaisesOnReadAndAnswersTheQueries) {
    EXPECT_FALSE(registry.ValueExists("Missing"));
    EXPECT_FALSE(registry.DeleteValue("Missing"));
    EXPECT_THROW(registry.ReadString("Missing"), ERegistryException);
    EXPECT_THROW(registry.ReadInteger("Missing"), ERegistryException);
}

TEST_F(TRegistryTest, ACorruptKeyIsAnErrorNotAnEmptyKeyUntilItIsWrittenAfresh) {
    registry.WriteInteger("Left", 1);
    // The key is closed before its file is damaged and opened again after, so the values have to
    // come from the damaged file.
    registry.CloseKey();
    std::ofstream(Root() / "software" / "app" / win::kKeyFileName) << "not a key file";
    // Opening succeeds all the same; the damage is reported when the values are first needed.
    ASSERT_TRUE(registry.OpenKey("Software\\App", false));

    try {
        // Answering false here would pass off a damaged key as one without the value.
        registry.ValueExists("Left");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& error) {
        EXPECT_THAT(error.Message(), HasSubstr("\"Left\""));
        EXPECT_THAT(error.Message(), HasSubstr("corrupt"));
    }
    EXPECT_THROW(registry.GetValueNames(), ERegistryException);
    EXPECT_THROW(registry.DeleteValue("Left"), ERegistryException);
    // A write needs nothing from the old content and replaces it, so "Left" is the only name
    // afterwards.
    registry.WriteInteger("Left", 2);
    EXPECT_EQ(registry.ReadInteger("Left"), 2);
    EXPECT_EQ(registry.GetValueNames(), std::vector<std::string>{"Left"});
}

TEST_F(TRegistryTest, AWriteToADeletedKeyRaisesNamingTheValue) {
    registry.WriteString("Caption", "old");
    TRegistry other;
    // The other object deletes the key while registry still has it open, which leaves registry
    // with a handle to a key that is gone.
    ASSERT_TRUE(other.DeleteKey("Software\\App"));
    try {
        registry.WriteString("Caption", "new");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& error) {
        EXPECT_THAT(error.Message(), HasSubstr("Failed to set data for \"Caption\""));
        EXPECT_THAT(error.Message(), HasSubstr("deleted"));
    }
    EXPECT_FALSE(other.OpenKey("Software\\App", false)) << "nothing brought it back";
}

TEST_F(TRegistryTest, DeleteKeyRemovesTheKeyWithItsSubKeys) {
    ASSERT_TRUE(registry.OpenKey("Form1\\Inner", true));
    registry.WriteInteger("Deep", 1);
    // DeleteKey takes names relative to the current key, so the test has to climb back from
    // Form1\Inner before it can name Form1.
    ASSERT_TRUE(registry.OpenKey("\\Software\\App", false));

    EXPECT_TRUE(registry.DeleteKey("FORM1"));
    // The first call matched in spite of the capitals, so under its own spelling the key is
    // already gone.
    EXPECT_FALSE(registry.DeleteKey("Form1"));
    EXPECT_FALSE(registry.OpenKey("Form1\\Inner", false));
    EXPECT_TRUE(registry.OpenKey("\\Software\\App", false)) << "the parent stays";
}

} // namespace
