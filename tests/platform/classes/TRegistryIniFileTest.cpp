/*
 * Checks TRegistryIniFile, which presents the sub-keys of one registry key as the sections of an
 * ini file. The tests write through the adapter and look at the result through a separate
 * TRegistry on the same sub-key, or the other way round, to pin down the stored types as well as
 * the values. Both see each other's changes at once, while the key files on disk follow only at
 * UpdateFile or when the adapter is released. Missing values read as the caller's default, but
 * wrong types, corrupt files and an adapter key that did not open raise ERegistryException.
 */
#include "platform/classes/TRegistryIniFile.h"
#include "platform/win/RegistryKeyFolder.h"
#include "tests/platform/win/TemporaryRegistryRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

constexpr char kKey[] = "Software\\MyFirm\\MyApp";
constexpr char kSection[] = "Form1";

class TRegistryIniFileTest : public TemporaryRegistryRoot {
protected:
    // The form's sub-key opened directly, to set up or inspect values behind the adapter's back.
    static std::unique_ptr<TRegistry> Section() {
        // OpenKey is told to create, so calling this makes the sub-key exist even if the test
        // writes nothing to it.
        auto section = std::make_unique<TRegistry>();
        EXPECT_TRUE(section->OpenKey(std::string(kKey) + "\\" + kSection, true));
        return section;
    }

    // The folders are in lower case although kKey and kSection are not; key names are compared
    // without regard to case.
    fs::path SectionFile() const {
        return Root() / "software" / "myfirm" / "myapp" / "form1" / win::kKeyFileName;
    }

    // As a member it is built after the base class and destroyed before it, so its release still
    // finds the base part of the fixture alive.
    TRegistryIniFile ini{kKey};
};

TEST_F(TRegistryIniFileTest, CreatingTheAdapterCreatesTheKeyButNoSection) {
    EXPECT_TRUE(ini.IsOpen());
    EXPECT_TRUE(fs::is_directory(Root() / "software" / "myfirm" / "myapp"));
    EXPECT_FALSE(fs::exists(Root() / "software" / "myfirm" / "myapp" / "form1"));
    EXPECT_FALSE(ini.SectionExists(kSection));
}

TEST_F(TRegistryIniFileTest, ASectionExistsOnlyWithAValueInIt) {
    // The returned TRegistry is dropped at once; the call is made for the empty sub-key it leaves
    // behind.
    Section();
    EXPECT_FALSE(ini.SectionExists(kSection)) << "an empty sub-key";
    ini.WriteInteger(kSection, "Total Controls", 12);
    EXPECT_TRUE(ini.SectionExists("FORM1"));
}

TEST_F(TRegistryIniFileTest, MissingSectionsAndValuesReadAsTheDefault) {
    EXPECT_EQ(ini.ReadInteger(kSection, "Total Controls", 5), 5);
    EXPECT_EQ(ini.ReadFloat(kSection, "Left", 0.5), 0.5);
    EXPECT_TRUE(ini.ReadBool(kSection, "Visible 0", true));
    EXPECT_EQ(ini.ReadString(kSection, "Caption", "none"), "none");
    EXPECT_FALSE(ini.ValueExists(kSection, "Left"));
    EXPECT_FALSE(fs::exists(Root() / "software" / "myfirm" / "myapp" / "form1"))
        << "reading creates no section";

    // Now the section exists but the values asked for do not, which is a second way to reach the
    // default.
    ini.WriteInteger(kSection, "Other", 1);
    EXPECT_EQ(ini.ReadInteger(kSection, "Total Controls", 5), 5);
    EXPECT_FALSE(ini.ReadBool(kSection, "Visible 0", false));
}

TEST_F(TRegistryIniFileTest, IntegersAreDwordsUnlessTheValueIsAlreadyText) {
    auto section = Section();
    // An existing text value keeps its type and takes the number as text. Binary data does not
    // keep its type: the eight bytes of "Width" give way to a dword.
    section->WriteString("Window State", "2");
    section->WriteBinaryData("Width", {1, 2, 3, 4, 5, 6, 7, 8});

    ini.WriteInteger(kSection, "Window State", -3);
    ini.WriteInteger(kSection, "Width", 300);
    ini.WriteInteger(kSection, "wp length ", 44);

    EXPECT_EQ(section->GetDataType("Window State"), TRegDataType::rdString);
    EXPECT_EQ(section->ReadString("Window State"), "-3");
    EXPECT_EQ(section->GetDataType("Width"), TRegDataType::rdInteger);
    EXPECT_EQ(section->ReadInteger("Width"), 300);
    EXPECT_EQ(section->ReadInteger("wp length "), 44);
    EXPECT_FALSE(section->ValueExists("wp length")) << "the trailing blank is part of the name";
    EXPECT_EQ(ini.ReadInteger(kSection, "Window State", 0), -3);
}

TEST_F(TRegistryIniFileTest, ADwordReadsAsItsValue) {
    auto section = Section();
    // 258 is 0x102, so a read of the lowest byte alone would give 2. The -1 below checks that the
    // sign survives the unsigned dword.
    section->WriteInteger("Window State", 258);
    section->WriteInteger("wp NormPosLeft", -1);
    EXPECT_EQ(ini.ReadInteger(kSection, "Window State", 0), 258);
    EXPECT_EQ(ini.ReadInteger(kSection, "wp NormPosLeft", 0), -1);
}

struct TextInteger {
    const char* text;
    int value; // kDefault: read as the default
};
// No text in the table stands for this number, so getting it back can only mean that the default
// was used.
constexpr int kDefault = 12345;

// The accepted form is leading blanks, at most one sign, an optional $ or 0x for hexadecimal, then
// digits up to the very end. A tab is no blank, and a sign after the prefix is refused. The result
// must fit an int: $7FFFFFFF does, $80000000 is one too many. The longest decimal entry is ten
// times 2 to the 64th, which would wrap to 0 in a 64-bit sum, so overflow has to be noticed while
// the digits are read.
const TextInteger kTextIntegers[] = {
    {"42", 42},
    {" 42", 42},
    {"   -7", -7},
    {"+8", 8},
    {"$1F", 31},
    {"$1f", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {"-$10", -16},
    {"-0x10", -16},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", std::numeric_limits<int>::min()},
    {"$7FFFFFFF", 2147483647},
    {"12abc", kDefault},
    {"", kDefault},
    {"   ", kDefault},
    {"42 ", kDefault},
    {"4 2", kDefault},
    {"-", kDefault},
    {"--5", kDefault},
    {"+-5", kDefault},
    {"- 5", kDefault},
    {"$", kDefault},
    {"0x", kDefault},
    {"$-5", kDefault},
    {"0x+5", kDefault},
    {"$G", kDefault},
    {"1.5", kDefault},
    {"\t42", kDefault},
    {"99999999999", kDefault},
    {"2147483648", kDefault},
    {"-2147483649", kDefault},
    {"$80000000", kDefault},
    {"$FFFFFFFFFFFFFFFFFF", kDefault},
    {"184467440737095516160", kDefault},
};

TEST_F(TRegistryIniFileTest, TextValuesReadAsIntegersOrTheDefault) {
    auto section = Section();
    for (const TextInteger& entry : kTextIntegers) {
        // PrintToString puts the text in quotes, so that blanks and tabs show in a failure
        // message.
        SCOPED_TRACE(testing::PrintToString(entry.text));
        // Each pass overwrites the same value, and the adapter must see the new text without any
        // UpdateFile.
        section->WriteString("Total Controls", entry.text);
        EXPECT_EQ(ini.ReadInteger(kSection, "Total Controls", kDefault), entry.value);
    }
}

TEST_F(TRegistryIniFileTest, TruthValuesAreOneAndZeroAsText) {
    ini.WriteBool(kSection, "Visible 0", true);
    ini.WriteBool(kSection, "Visible 1", false);
    auto section = Section();
    EXPECT_EQ(section->GetDataType("Visible 0"), TRegDataType::rdString);
    EXPECT_EQ(section->ReadString("Visible 0"), "1");
    EXPECT_EQ(section->ReadString("Visible 1"), "0");
    EXPECT_TRUE(ini.ReadBool(kSection, "Visible 0", false));
    EXPECT_FALSE(ini.ReadBool(kSection, "Visible 1", true));

    // These are stored directly, since WriteBool itself produces nothing but "1" and "0".
    section->WriteString("Visible 2", "2");
    section->WriteString("Visible 3", "yes");
    section->WriteInteger("Visible 4", 0);
    EXPECT_TRUE(ini.ReadBool(kSection, "Visible 2", false)) << "any integer but 0";
    // Asking twice with opposite defaults shows that the answer is the default and not a fixed
    // result for bad text.
    EXPECT_TRUE(ini.ReadBool(kSection, "Visible 3", true)) << "no integer: the default";
    EXPECT_FALSE(ini.ReadBool(kSection, "Visible 3", false));
    EXPECT_FALSE(ini.ReadBool(kSection, "Visible 4", true));
}

TEST_F(TRegistryIniFileTest, FloatsAreEightByteDoubles) {
    const double values[] = {0.0,
                             -0.0,
                             0.123456789012345678,
                             1.0 / 3.0,
                             -1e300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity()};
    auto section = Section();
    for (const double value : values) {
        SCOPED_TRACE(value);
        ini.WriteFloat(kSection, "Left", value);
        EXPECT_EQ(section->ReadBinaryData("Left").size(), 8u);
        // The bits are compared because == takes 0.0 and -0.0 as equal. The default 9.0 is not
        // among the values, so a failed lookup cannot pass.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ini.ReadFloat(kSection, "Left", 9.0)),
                  std::bit_cast<std::uint64_t>(value));
    }
}

TEST_F(TRegistryIniFileTest, StringsRoundTrip) {
    // Quotes, a line break and a byte outside ASCII are characters that a text file format has to
    // escape or keep apart.
    ini.WriteString(kSection, "Caption", "Rudder \"V.1.0\"\n\xE4");
    EXPECT_EQ(ini.ReadString(kSection, "caption", ""), "Rudder \"V.1.0\"\n\xE4");
    EXPECT_TRUE(ini.ValueExists(kSection, "CAPTION"));
}

// One pair of calls that disagree on the type. Text that is no integer is not among them, since
// ReadInteger answers that with the default.
struct WrongType {
    const char* what;
    void (*store)(TRegistry&);                          // stores "Left"
    void (*read)(const TRegistryIniFile&, const char*); // reads "Left" in that section
};

const WrongType kWrongTypes[] = {
    {"integer from bytes",
     [](TRegistry& r) {
         // Four bytes are the size of a dword, but the stored type is binary, and the type
         // decides.
         r.WriteBinaryData("Left", {1, 2, 3, 4});
     },
     [](const TRegistryIniFile& i, const char* s) { i.ReadInteger(s, "Left", 0); }},
    {"truth value from a float", [](TRegistry& r) { r.WriteFloat("Left", 1.0); },
     [](const TRegistryIniFile& i, const char* s) { i.ReadBool(s, "Left", false); }},
    {"float from text", [](TRegistry& r) { r.WriteString("Left", "0.5"); },
     [](const TRegistryIniFile& i, const char* s) { i.ReadFloat(s, "Left", 0.0); }},
    {"float from a dword", [](TRegistry& r) { r.WriteInteger("Left", 1); },
     [](const TRegistryIniFile& i, const char* s) { i.ReadFloat(s, "Left", 0.0); }},
    {"float from 4 bytes",
     [](TRegistry& r) {
         // These are the bytes of 1.0 as a four-byte float. It is still refused, because a float
         // must be exactly eight bytes long.
         r.WriteBinaryData("Left", {0, 0, 0x80, 0x3F});
     },
     [](const TRegistryIniFile& i, const char* s) { i.ReadFloat(s, "Left", 0.0); }},
    {"float from 9 bytes",
     [](TRegistry& r) { r.WriteBinaryData("Left", std::vector<std::uint8_t>(9)); },
     [](const TRegistryIniFile& i, const char* s) { i.ReadFloat(s, "Left", 0.0); }},
    {"string from a dword", [](TRegistry& r) { r.WriteInteger("Left", 1); },
     [](const TRegistryIniFile& i, const char* s) { i.ReadString(s, "Left", ""); }},
};

TEST_F(TRegistryIniFileTest, AValueOfTheWrongTypeRaisesNamingTheValue) {
    auto section = Section();
    for (const WrongType& wrong : kWrongTypes) {
        SCOPED_TRACE(wrong.what);
        // Storing replaces "Left" together with its type, so the entries do not affect one
        // another.
        wrong.store(*section);
        try {
            wrong.read(ini, kSection);
            ADD_FAILURE() << "no exception";
        } catch (const ERegistryException& error) {
            EXPECT_THAT(error.Message(), HasSubstr("\"Left\""));
        }
    }
}

TEST_F(TRegistryIniFileTest, EraseSectionRemovesTheSectionOnly) {
    ini.WriteInteger(kSection, "Total Controls", 12);
    ini.WriteInteger("Form2", "Total Controls", 3);

    // The first call removes the section under another spelling; the two after it find nothing and
    // must stay silent.
    ini.EraseSection("FORM1");
    ini.EraseSection(kSection);
    ini.EraseSection("\\Form1");

    EXPECT_FALSE(ini.SectionExists(kSection));
    EXPECT_EQ(ini.ReadInteger("Form2", "Total Controls", 0), 3);
    EXPECT_TRUE(fs::is_directory(Root() / "software" / "myfirm" / "myapp"));
}

TEST_F(TRegistryIniFileTest, SectionNamesStayBelowTheAdaptersKey) {
    ini.WriteInteger("\\Form1", "Total Controls", 12);
    // In TRegistry a leading backslash means the root, where this would remove the adapter's own
    // key. Here it names a section "Software" below that key, which does not exist.
    ini.EraseSection("\\Software");
    EXPECT_EQ(ini.ReadInteger(kSection, "Total Controls", 0), 12);
    EXPECT_TRUE(fs::is_directory(Root() / "software" / "myfirm" / "myapp" / "form1"));
    EXPECT_FALSE(fs::exists(Root() / "form1"));
}

TEST_F(TRegistryIniFileTest, FailingToCreateASectionOrWriteTheFileRaises) {
    // A line break is not allowed in a key name, so the section cannot be created and the write
    // raises at once.
    EXPECT_THROW(ini.WriteInteger("bad\nsection", "Left", 1), ERegistryException);
    ini.WriteInteger(kSection, "Left", 1);
    ini.UpdateFile();
    const std::string before = FileText(SectionFile());
    // This must come after the first UpdateFile, whose own rename would otherwise use up the
    // failure.
    win::FailNextKeyFileRename();
    // The write itself succeeds, as it changes the value in memory; the failure appears when
    // UpdateFile replaces the file. The old file must then be intact.
    ini.WriteInteger(kSection, "Left", 2);
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& error) {
        EXPECT_THAT(error.Message(), HasSubstr("\"Software\\MyFirm\\MyApp\\Form1\""));
    }
    EXPECT_EQ(FileText(SectionFile()), before);
}

TEST_F(TRegistryIniFileTest, EverythingWrittenReachesTheFileInOneWriteAtTheRelease) {
    {
        // A second adapter beside the fixture's, so that the closing brace can release it in the
        // middle of the test.
        TRegistryIniFile adapter(kKey);
        for (int i = 0; i < 50; ++i) {
            adapter.WriteInteger(kSection, "Value " + std::to_string(i), i);
        }
        adapter.WriteFloat("Other", "Left", 0.25);
        EXPECT_FALSE(fs::exists(SectionFile())) << "nothing is written before the release";
    }
    // Opened after the release, it finds both sections, the last of the fifty values included.
    TRegistryIniFile reread(kKey);
    EXPECT_EQ(reread.ReadInteger(kSection, "Value 49", 0), 49);
    EXPECT_EQ(reread.ReadFloat("Other", "Left", 0.0), 0.25);
}

TEST_F(TRegistryIniFileTest, AKeyThatCannotBeOpenedIsReportedAndNeverReplacedByTheRoot) {
    // An empty level between two backslashes, a line break in a name, no name at all, and the root
    // alone.
    for (const char* unusable : {"Software\\\\Empty level", "Software\\Bad\nname", "", "\\"}) {
        SCOPED_TRACE(testing::PrintToString(unusable));
        TRegistryIniFile broken(unusable);
        EXPECT_FALSE(broken.IsOpen());
        // Reads raise as well instead of giving the default, so a caller cannot mistake a key that
        // failed to open for one without settings.
        EXPECT_THROW(broken.WriteInteger(kSection, "Left", 1), ERegistryException);
        EXPECT_THROW(broken.ReadInteger(kSection, "Left", 0), ERegistryException);
        EXPECT_THROW(broken.SectionExists(kSection), ERegistryException);
        EXPECT_THROW(broken.EraseSection(kSection), ERegistryException);
    }
    // Had the adapter fallen back to the root, the write above would have left a section folder or
    // a key file there.
    EXPECT_FALSE(fs::exists(Root() / "form1"));
    EXPECT_FALSE(fs::exists(Root() / win::kKeyFileName));
}

TEST_F(TRegistryIniFileTest, ACorruptSectionIsAnErrorNotTheDefaultAndTheNextWriteStartsAfresh) {
    {
        TRegistryIniFile first(kKey);
        first.WriteInteger(kSection, "Left", 1);
    }
    // The file exists only because the first adapter has been released. The temporary stream
    // closes at the end of this statement, so the damage is on disk before the second adapter
    // opens.
    std::ofstream(SectionFile()) << "damaged";
    {
        TRegistryIniFile second(kKey);
        EXPECT_THROW(second.ReadInteger(kSection, "Left", 0), ERegistryException);
        EXPECT_THROW(second.SectionExists(kSection), ERegistryException);
        // Capturing starts after the failed reads, so the message must come from the write or the
        // update.
        testing::internal::CaptureStderr();
        second.WriteInteger(kSection, "Left", 2);
        second.UpdateFile();
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("set aside"));
    }
    // The damaged content is kept under another name beside the new file, so starting afresh does
    // not destroy it.
    EXPECT_EQ(FileText(SectionFile().parent_path() / win::kDamagedKeyFileName), "damaged");
    EXPECT_EQ(TRegistryIniFile(kKey).ReadInteger(kSection, "Left", 0), 2);
}

} // namespace
