/*
 * Checks how a TElasticForm writes its window state, control visibility and placement to a
 * registry store kept in files, and what a later run takes back from it. SaveWindowState stores
 * the bounds as fractions of the screen under a sub-key named after the form; Start then builds a
 * new form over the same store, and LoadWindowState turns the record into pending restore fields.
 * A record that does not fit the form or cannot be read must leave the form as it started. Further
 * tests kill or overlap saving processes, damage the key file byte by byte and put links or
 * special files in its place.
 */
#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TRegistryIniFile.h"
#include "platform/win/Geometry.h"
#include "platform/win/RegistryKeyFile.h"
#include "platform/win/RegistryKeyFolder.h"
#include "tests/platform/win/TemporaryRegistryRoot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The form's name is added as a last sub-key, so records land under Software\Firm\Rudder\Form1.
constexpr char kKey[] = "Software\\Firm\\Rudder";

// A form "Form1" with its elastic component and three registered controls, started again at
// will as a new run of the program would; each test has a store of its own.
class WindowStateStorageTest : public TemporaryRegistryRoot {
protected:
    // A 1000 x 800 screen gives easy fractions: a left of 100 is stored as 0.1 and a top of 200 as
    // 0.25.
    WindowStateStorageTest() { Start(1000, 800); }

    // A new run on a screen whose maximised window is `screenWidth` x `screenHeight`.
    void Start(int screenWidth, int screenHeight, const std::string& key = kKey) {
        // The old form goes before the new one is made, so two runs never exist side by side. The
        // elastic component belongs to the form, which leaves the old pointer unusable until it is
        // assigned again below.
        form.reset();
        form = std::make_unique<TForm>(nullptr);
        form->SetName("Form1");
        elastic = new TElasticForm(form.get());
        elastic->ElFrmIniFile = key;
        // The screen size is set by hand, which lets a test reopen the form on a screen of another
        // size.
        elastic->FScreenWidth = screenWidth;
        elastic->FScreenHeight = screenHeight;
        Register(new TLabel(form.get()));
        Register(new TEdit(form.get()));
        Register(new TEdit(form.get()));
    }

    // The control list, the frames and the count must grow together, since index i means the same
    // control in each of them. A test that takes a control away has to shrink all three.
    void Register(TControl* control) {
        control->SetParent(form.get());
        elastic->FControlList.push_back(control);
        elastic->FFrames.push_back(std::make_unique<TefFrame>());
        elastic->FFrames.back()->FFrameOwner = elastic;
        ++elastic->FControlCount;
    }

    TControl* Control(int index) const { return elastic->FControlList[index]; }

    // The form's sub-key opened directly, to look behind the adapter's back.
    static std::unique_ptr<TRegistry> Section(bool create = false) {
        // Reading through TRegistry shows the stored type of each value, which the tests compare
        // as well as its content. The result is null when the sub-key does not exist and `create`
        // is false.
        auto section = std::make_unique<TRegistry>();
        if (!section->OpenKey(std::string(kKey) + "\\Form1", create)) {
            return nullptr;
        }
        return section;
    }

    // What the load changed, in one comparable record.
    struct Loaded {
        // The tests fill this record by position, so the order of the members here, in Observed
        // and in the expected values must stay the same.
        bool keepHidden, posPending, sizePending, restoreMaximized, placementLoaded;
        int maxTrackWidth, maxTrackHeight;
        TWindowState state;
        bool operator==(const Loaded&) const = default;
    };
    Loaded Observed() const {
        return {elastic->FKeepHidden,         elastic->FRestorePosPending,
                elastic->FRestoreSizePending, elastic->FRestoreMaximized,
                elastic->FPlacementLoaded,    elastic->MaximumTrackWidth,
                elastic->MaximumTrackHeight,  form->WindowState()};
    }

    // Record k stores values that all tell k, so a mix of two records shows.
    static constexpr int kRecords = 200;
    // For k = 10 the bounds are 10, 20, 210, 230, so Left is stored as 0.01, the bottom edge is 20
    // + 230 = 250 = 200 + 5k, and control 0 is visible because k is even.
    void SaveRecord(int k) {
        form->SetBounds(k, 2 * k, 200 + k, 200 + 3 * k);
        Control(0)->SetVisible(k % 2 == 0);
        elastic->SaveWindowState();
    }
    // The number of the stored record; -1 when its values tell different ones.
    static int StoredRecord() {
        const TRegistryIniFile ini(kKey);
        const int k = ini.ReadInteger("Form1", "wp NormPosLeft", -1);
        // Each fraction is multiplied back by the screen size and rounded, because the product may
        // miss the whole number by a tiny amount. The default for "Visible 0" is the opposite of
        // the expected value, so a missing entry counts as a mismatch too.
        const bool whole = std::lround(ini.ReadFloat("Form1", "Left", -1) * 1000) == k &&
                           std::lround(ini.ReadFloat("Form1", "Top", -1) * 800) == 2 * k &&
                           std::lround(ini.ReadFloat("Form1", "Width", -1) * 1000) == 200 + k &&
                           std::lround(ini.ReadFloat("Form1", "Height", -1) * 800) == 200 + 3 * k &&
                           ini.ReadInteger("Form1", "wp NormPosBottom", -1) == 200 + 5 * k &&
                           ini.ReadBool("Form1", "Visible 0", k % 2 != 0) == (k % 2 == 0);
        return whole ? k : -1;
    }

    // Runs `work` in a child process that ends as if killed right after it.
    static void RunChild(const std::function<void()>& work) {
        // The child works on its own copy of the form, so whatever it changes in memory is unseen
        // by the parent; only the files are shared.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            // _Exit runs no destructors and no exit handlers, so the child neither tears down the
            // fixture nor tidies up after the save.
            std::_Exit(0);
        }
        // An exit status of 0 shows that the work reached its end; a crash or an escaped exception
        // would end the child differently.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // Key names become lower-case folder names, one folder for each level of the key.
    fs::path SectionFolder() const { return Root() / "software" / "firm" / "rudder" / "form1"; }
    fs::path SectionFile() const { return SectionFolder() / win::kKeyFileName; }
    // Counts the files of saves not yet renamed into place. The section folder must exist, or the
    // directory iterator throws.
    long Temporaries() const {
        return std::ranges::count_if(
            fs::directory_iterator(SectionFolder()), [](const auto& entry) {
                return entry.path().filename().string().starts_with(".values.key.");
            });
    }

    std::unique_ptr<TForm> form;
    TElasticForm* elastic = nullptr;
};

TEST_F(WindowStateStorageTest, WithoutAKeyNameTheStoreIsNeverOpened) {
    elastic->ElFrmIniFile.clear();
    elastic->SaveWindowState();
    elastic->LoadWindowState();
    // Both outcomes are fine: the root was never made, or it was made and holds nothing.
    EXPECT_TRUE(!fs::exists(Root()) || fs::is_empty(Root()));
    EXPECT_FALSE(elastic->FPlacementLoaded);
}

TEST_F(WindowStateStorageTest, TheFirstSaveWritesExactlyTheRecord) {
    // Taken before the load, to compare the whole observed state instead of single fields.
    const Loaded before = Observed();
    elastic->LoadWindowState();
    EXPECT_EQ(Observed(), before) << "a new key changes nothing";
    EXPECT_TRUE(TRegistry().OpenKey(kKey, false)) << "but is created";
    EXPECT_EQ(Section(), nullptr) << "without the form's sub-key";

    Control(1)->SetVisible(false);
    elastic->MaximumTrackWidth = -80;
    form->SetBounds(100, 200, 500, 400);
    elastic->SaveWindowState();
    EXPECT_EQ(elastic->FIniFile, nullptr) << "the adapter lives only inside the call";

    const auto section = Section();
    ASSERT_NE(section, nullptr);
    using enum TRegDataType;
    // The comparison covers order, names and types, so an added, lost or reordered value fails it.
    // Fractions are kept as binary, visibility as text and the rest as integers. The blank at the
    // end of "wp length " is part of the name; without it, existing records would lose that value.
    const std::vector<std::pair<std::string, TRegDataType>> expected = {
        {"Total Controls", rdInteger},
        {"Window State", rdInteger},
        {"Left", rdBinary},
        {"Top", rdBinary},
        {"Width", rdBinary},
        {"Height", rdBinary},
        {"MaxTrackWidth", rdInteger},
        {"MaxTrackHeight", rdInteger},
        {"Visible 0", rdString},
        {"Visible 1", rdString},
        {"Visible 2", rdString},
        {"wp length ", rdInteger},
        {"wp flags", rdInteger},
        {"wp showCmd", rdInteger},
        {"wp MinPosX", rdInteger},
        {"wp MinPosY", rdInteger},
        {"wp MaxPosX", rdInteger},
        {"wp MaxPosY", rdInteger},
        {"wp NormPosLeft", rdInteger},
        {"wp NormPosTop", rdInteger},
        {"wp NormPosRight", rdInteger},
        {"wp NormPosBottom", rdInteger}};
    std::vector<std::pair<std::string, TRegDataType>> stored;
    for (const std::string& name : section->GetValueNames()) {
        stored.emplace_back(name, section->GetDataType(name));
    }
    EXPECT_EQ(stored, expected);

    EXPECT_EQ(section->ReadInteger("Total Controls"), 3);
    EXPECT_EQ(section->ReadInteger("Window State"), 0);
    // 100 / 1000 = 0.1, 200 / 800 = 0.25, 500 / 1000 = 0.5 and 400 / 800 = 0.5.
    EXPECT_EQ(section->ReadFloat("Left"), 0.1);
    EXPECT_EQ(section->ReadFloat("Top"), 0.25);
    EXPECT_EQ(section->ReadFloat("Width"), 0.5);
    EXPECT_EQ(section->ReadFloat("Height"), 0.5);
    EXPECT_EQ(section->ReadInteger("MaxTrackWidth"), -80);
    EXPECT_EQ(section->ReadString("Visible 0"), "1");
    EXPECT_EQ(section->ReadString("Visible 1"), "0");
    // 44 is the size of a WINDOWPLACEMENT in bytes: three 4-byte numbers, two points of 8 bytes
    // and a rectangle of 16.
    EXPECT_EQ(section->ReadInteger("wp length "), 44);
    EXPECT_EQ(section->ReadInteger("wp NormPosLeft"), 100);
    // The placement holds edges, not sizes, so the bottom is 200 + 400.
    EXPECT_EQ(section->ReadInteger("wp NormPosBottom"), 600);
}

TEST_F(WindowStateStorageTest, ANormalFormReopensAtTheSameFractionsOfAnotherScreen) {
    form->SetBounds(100, 200, 500, 400);
    Control(2)->SetVisible(false);
    elastic->MaximumTrackHeight = 700;
    elastic->SaveWindowState();
    // The placement has to be read now, because Start destroys this form and its window.
    win::WINDOWPLACEMENT saved;
    win::GetWindowPlacement(form->Handle(), &saved);

    Start(2000, 1000);
    // One placement value is removed and the field preset to 7, to show that the load fills in the
    // members it finds and does not clear the others.
    Section()->DeleteValue("wp flags");
    elastic->FPlacement.flags = 7;
    saved.flags = 7; // a missing member is left as it was
    elastic->LoadWindowState();
    EXPECT_EQ(Observed(), (Loaded{false, true, true, false, true, 0, 700, wsNormal}));
    // The stored fractions are applied to the new screen: 0.1 * 2000 = 200, 0.25 * 1000 = 250, 0.5
    // * 2000 = 1000 and 0.5 * 1000 = 500.
    EXPECT_EQ(std::lround(elastic->FStoredLeft * elastic->FScreenWidth), 200);
    EXPECT_EQ(std::lround(elastic->FStoredTop * elastic->FScreenHeight), 250);
    EXPECT_EQ(std::lround(elastic->FStoredWidth * elastic->FScreenWidth), 1000);
    EXPECT_EQ(std::lround(elastic->FStoredHeight * elastic->FScreenHeight), 500);
    EXPECT_EQ(elastic->FPlacement, saved);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Control(i)->Visible(), i != 2) << i;
        // The frame has to remember the loaded visibility as well, since a save made while the
        // controls are hidden takes it from there.
        EXPECT_EQ(elastic->FFrames[i]->FWasVisible, i != 2) << i;
    }
    EXPECT_EQ(elastic->FIniFile, nullptr);
}

TEST_F(WindowStateStorageTest, AMaximisedFormKeepsTheLastNormalBoundsAndRestartsMaximised) {
    form->SetBounds(100, 200, 500, 400);
    elastic->SaveWindowState();
    win::WINDOWPLACEMENT normal = elastic->FPlacement;

    // These bounds fill the screen. Had the save stored them, Width would read 1.0 and the normal
    // size would be lost.
    form->SetBounds(0, 0, 1000, 800);
    elastic->FMaximized = true;
    elastic->SaveWindowState();
    const auto section = Section();
    EXPECT_EQ(section->ReadInteger("Window State"), 2);
    EXPECT_EQ(section->ReadFloat("Width"), 0.5) << "the last normal-state bounds stay";
    EXPECT_EQ(elastic->FPlacement, normal) << "the placement is not refreshed";

    Start(1200, 900);
    elastic->LoadWindowState();
    // No position or size is pending here: the form is to come up maximised, and its normal bounds
    // are kept in the placement.
    EXPECT_EQ(Observed(), (Loaded{true, false, false, true, true, 0, 0, wsMaximized}));
    EXPECT_EQ(elastic->FPlacement, normal);
}

TEST_F(WindowStateStorageTest, APendingMaximisedRestoreStoresNoBoundsButStateZero) {
    form->SetBounds(100, 200, 500, 400);
    // The flag means that a maximised restore is still to come, so the current bounds are not the
    // user's normal ones and must not be stored.
    elastic->FRestoreMaximized = true;
    elastic->SaveWindowState();
    const auto section = Section();
    EXPECT_EQ(section->ReadInteger("Window State"), 0);
    EXPECT_FALSE(section->ValueExists("Left"));
    EXPECT_EQ(section->ReadInteger("wp length "), 0) << "no placement was read yet";

    // Loaded, such a record gets a placement the window system accepts.
    Start(1000, 800);
    // The record now asks for a maximised start but holds a placement of length 0.
    // SetWindowPlacement checks the length, so the load has to supply the right one.
    section->WriteInteger("Window State", 2);
    elastic->LoadWindowState();
    EXPECT_EQ(elastic->FPlacement.length, win::kWindowPlacementLength);
    EXPECT_TRUE(win::SetWindowPlacement(form->Handle(), &elastic->FPlacement));
}

TEST_F(WindowStateStorageTest, ARecordOfAnotherSetOfControlsIsIgnored) {
    form->SetBounds(100, 200, 500, 400);
    elastic->SaveWindowState();
    const struct {
        int addedControls;
        int statusBars;
        bool used;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {-1, 1, true}};
    // The stored total of 3 is compared with registered controls plus status bars: 3 + 0 fits, 4 +
    // 0 and 3 + 1 do not, and 2 + 1 fits again. Only the sum counts, not which kind a control is.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.addedControls << " " << c.statusBars);
        Start(1000, 800);
        if (c.addedControls > 0) {
            Register(new TEdit(form.get()));
        }
        if (c.addedControls < 0) { // the status bar was registered when the record was saved
            elastic->FControlList.pop_back();
            elastic->FFrames.pop_back();
            --elastic->FControlCount;
        }
        for (int i = 0; i < c.statusBars; ++i) {
            elastic->FStatusBars.push_back(new TEdit(form.get()));
        }
        elastic->LoadWindowState();
        EXPECT_EQ(elastic->FPlacementLoaded, c.used);
        EXPECT_EQ(elastic->FRestorePosPending, c.used);
    }
}

TEST_F(WindowStateStorageTest, OnlyTheLowEightBitsOfTheWindowStateCount) {
    elastic->SaveWindowState();
    const struct {
        int stored;
        bool used;
        TWindowState state;
    } cases[] = {{258, true, wsMaximized},
                 {256, true, wsNormal},
                 {1, true, wsMinimized},
                 {3, false, wsNormal},
                 {255, false, wsNormal}};
    // 258 is 256 + 2 and so reads as 2, while 256 reads as 0. The values 3 and 255 lie beyond the
    // three window states, and the record is then not used at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Section()->WriteInteger("Window State", c.stored);
        Start(1000, 800);
        elastic->LoadWindowState();
        EXPECT_EQ(elastic->FPlacementLoaded, c.used);
        EXPECT_EQ(form->WindowState(), c.state);
        // A minimised record sets FRestoreMaximized as well, not only a maximised one.
        EXPECT_EQ(elastic->FRestoreMaximized, c.used && c.state != wsNormal);
    }
}

TEST_F(WindowStateStorageTest, AnIntegerEditedIntoTextIsReadAndWrittenAsText) {
    elastic->SaveWindowState();
    // The leading blank and the $ sign for hexadecimal are both accepted: 1F4 is 500.
    Section()->WriteString("MaxTrackWidth", " $1F4");
    Start(1000, 800);
    elastic->LoadWindowState();
    EXPECT_EQ(elastic->MaximumTrackWidth, 500);

    elastic->MaximumTrackWidth = 600;
    elastic->SaveWindowState();
    const auto section = Section();
    // A save keeps the type it finds, so this value stays text while its untouched neighbour stays
    // an integer.
    EXPECT_EQ(section->GetDataType("MaxTrackWidth"), TRegDataType::rdString);
    EXPECT_EQ(section->ReadString("MaxTrackWidth"), "600");
    EXPECT_EQ(section->GetDataType("MaxTrackHeight"), TRegDataType::rdInteger);
}

TEST_F(WindowStateStorageTest, AKeyNameThatClimbsStaysInsideTheStore) {
    const std::string climbing = "..\\..\\..\\..\\Escaped";
    Start(1000, 800, climbing);
    form->SetBounds(100, 200, 500, 400);
    elastic->SaveWindowState();
    // Every path made in the sandbox must lie in the store's root or be a folder leading to it.
    // The added "/" keeps a sibling whose name merely begins the same way from passing as a
    // parent.
    for (const auto& entry : fs::recursive_directory_iterator(Sandbox())) {
        const bool inStore = !entry.path().lexically_relative(Root()).string().starts_with("..");
        const bool rootsParent = Root().string().starts_with(entry.path().string() + "/");
        EXPECT_TRUE(inStore || rootsParent) << "made outside the store: " << entry.path();
    }
    Start(1000, 800, climbing);
    elastic->LoadWindowState();
    EXPECT_TRUE(elastic->FPlacementLoaded) << "and reads back from there";
}

TEST_F(WindowStateStorageTest, AKeyThatCannotBeHadIsSkippedNotReplacedByTheRoot) {
    // An empty part between two backslashes, a control character, and a lone backslash with no
    // name at all.
    for (const char* name : {"Software\\\\Rudder", "Soft\nware", "\\"}) {
        SCOPED_TRACE(name);
        Start(1000, 800, name);
        EXPECT_NO_THROW(elastic->SaveWindowState());
        // If the failed key were ignored, the form's sub-key would be created directly under the
        // root, where this call would find it.
        EXPECT_FALSE(TRegistry().OpenKey("Form1", false)) << "nothing went to the root";
        elastic->LoadWindowState();
        EXPECT_FALSE(elastic->FPlacementLoaded);
        EXPECT_EQ(elastic->FIniFile, nullptr);
    }
}

TEST_F(WindowStateStorageTest, ASaveKilledBeforeItsRenameLeavesThePreviousRecord) {
    form->SetBounds(100, 200, 500, 400);
    elastic->SaveWindowState();

    // The new bounds exist only in the child. Its left would be stored as 0.3 and its width as
    // 0.2, so the values loaded later tell which record survived.
    RunChild([&] {
        form->SetBounds(300, 300, 200, 200);
        // Both the save's write and the retry at the adapter's release.
        win::FailNextKeyFileRename(2);
        elastic->SaveWindowState();
    });
    EXPECT_EQ(Temporaries(), 1) << "the killed save left its temporary file";

    Start(1000, 800);
    elastic->LoadWindowState();
    EXPECT_TRUE(elastic->FRestoreSizePending);
    EXPECT_EQ(elastic->FStoredLeft, 0.1);
    EXPECT_EQ(elastic->FStoredWidth, 0.5);
    elastic->SaveWindowState();
    EXPECT_EQ(Temporaries(), 0) << "the next save removes it";
}

TEST_F(WindowStateStorageTest, AKillAtAnyMomentOfASaveLeavesTheOldRecordOrTheNewOne) {
    SaveRecord(0);
    // The fixed seed repeats the same delays, but where a kill falls within a save still depends
    // on the machine, hence the many rounds.
    std::mt19937 random(15);
    std::uniform_int_distribution<int> delay(0, 6000);
    int last = 0;
    int completed = 0; // kills that came after at least one finished save
    for (int kill = 0; kill < 300; ++kill) {
        // Starting one past the stored record makes the first finished save visible as a change.
        // After 199 the number wraps, so 200 is saved as record 0.
        const int first = last + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end; only the kill stops the child, at whatever step of a save it
            // has reached.
            for (int k = first;; ++k) {
                SaveRecord(k % kRecords);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for by now, so nothing is still writing while the record is
        // read.
        const int stored = StoredRecord();
        ASSERT_NE(stored, -1) << "after kill " << kill << ": a mix of two saves";
        completed += stored != last;
        last = stored;
    }
    // If nearly every kill came before the first save was done, the check for mixed records would
    // pass without testing anything.
    EXPECT_GT(completed, 10) << "the kills fell during the saves too, not only before them";
    SaveRecord(1);
    EXPECT_EQ(StoredRecord(), 1);
    EXPECT_EQ(Temporaries(), 0) << "what killed saves left is removed";
}

TEST_F(WindowStateStorageTest, OfTwoProcessesSavingAtOnceTheLastCompleteSaveWinsWhole) {
    SaveRecord(0);
    std::vector<pid_t> children;
    // One child saves the even records from 2 to 198, the other the odd ones from 3 to 199. Each
    // leaves through _Exit inside the loop, so the first child never goes on to fork another.
    for (const int parity : {0, 1}) {
        children.push_back(fork());
        ASSERT_GE(children.back(), 0);
        if (children.back() == 0) {
            for (int k = 2 + parity; k < kRecords; k += 2) {
                SaveRecord(k);
            }
            std::_Exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const int stored = StoredRecord();
    // Whichever child saves last ends on its own highest number, so the record must be 198 or 199,
    // and StoredRecord has already ruled out a mixture.
    EXPECT_TRUE(stored == kRecords - 1 || stored == kRecords - 2) << stored;
    EXPECT_EQ(Temporaries(), 0);
}

TEST_F(WindowStateStorageTest, UnusableFractionsKeepTheStartGeometry) {
    elastic->SaveWindowState();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Position and size are judged apart: a bad Left or Top cancels only the position, a bad Width
    // or Height only the size. A left of -0.2 and a width of 1.2 are still usable, as a window may
    // reach past the screen, but 1e300 is finite and yet far too large for a pixel count.
    const struct {
        const char* name;
        double value; // NaN with `missing` set: the value is deleted
        bool missing;
        bool posPending;
        bool sizePending;
    } cases[] = {
        {"Width", 0, true, true, false},      {"Height", 0.0, false, true, false},
        {"Width", -0.5, false, true, false},  {"Height", nan, false, true, false},
        {"Width", inf, false, true, false},   {"Width", 1e300, false, true, false},
        {"Left", nan, false, false, true},    {"Top", -inf, false, false, true},
        {"Left", -1e300, false, false, true}, {"Left", -0.2, false, true, true},
        {"Width", 1.2, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.value << " " << c.missing);
        // Each round begins with a complete, good record, so only the value changed below can be
        // the cause of what the load does.
        form->SetBounds(100, 200, 500, 400);
        elastic->SaveWindowState();
        if (c.missing) {
            Section()->DeleteValue(c.name);
        } else {
            Section()->WriteFloat(c.name, c.value);
        }
        Start(1000, 800);
        elastic->LoadWindowState();
        EXPECT_TRUE(elastic->FPlacementLoaded) << "the rest of the record is used";
        EXPECT_EQ(elastic->FRestorePosPending, c.posPending);
        EXPECT_EQ(elastic->FRestoreSizePending, c.sizePending);
        // Both sizes must be 0 even when only one was unusable, so no half of a stored size is
        // left behind.
        if (!c.sizePending) {
            EXPECT_EQ(elastic->FStoredWidth, 0.0);
            EXPECT_EQ(elastic->FStoredHeight, 0.0);
        }
    }
}

TEST_F(WindowStateStorageTest, AValueOfTheWrongTypeLeavesTheWholeRecordUnused) {
    const struct {
        const char* name;
        bool asText;
    } cases[] = {{"Left", true},
                 {"MaxTrackHeight", false},
                 {"Visible 2", false},
                 {"wp NormPosBottom", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A hidden control and a track width of 900 are in the record to reveal a load that
        // applies values before it has checked them all; "wp NormPosBottom" comes last and is the
        // hardest case.
        Control(0)->SetVisible(false);
        elastic->MaximumTrackWidth = 900;
        elastic->SaveWindowState();
        if (c.asText) {
            // The text would convert to a number, but a fraction must be stored as binary, so it
            // still counts as the wrong type.
            Section()->WriteString(c.name, "0.5");
        } else {
            Section()->WriteBinaryData(c.name, {1, 2});
        }
        Start(1000, 800);
        const Loaded before = Observed();
        EXPECT_NO_THROW(elastic->LoadWindowState());
        EXPECT_EQ(Observed(), before);
        EXPECT_TRUE(Control(0)->Visible());
        EXPECT_EQ(elastic->FIniFile, nullptr);
    }
}

TEST_F(WindowStateStorageTest, HiddenControlsAreStoredWithTheVisibilityTheyWillGetBack) {
    for (int i = 0; i < 3; ++i) {
        // All three controls are hidden at the moment of the save. With FHidden set, the stored
        // value must come from FWasVisible, or they would stay hidden in the next run.
        elastic->FFrames[i]->FWasVisible = i != 1;
        Control(i)->SetVisible(false);
    }
    elastic->FHidden = true;
    elastic->SaveWindowState();
    const auto section = Section();
    EXPECT_EQ(section->ReadString("Visible 0"), "1");
    EXPECT_EQ(section->ReadString("Visible 1"), "0");
    EXPECT_EQ(section->ReadString("Visible 2"), "1");
}

TEST_F(WindowStateStorageTest, EveryTruncationAndByteFlipOfARecordIsSurvivedAndSetAside) {
    form->SetBounds(100, 200, 500, 400);
    elastic->SaveWindowState();
    const std::string good = FileText(SectionFile());
    std::vector<std::string> versions;
    // A record of n bytes gives 2n versions: each shorter length from 0 to n - 1, and each
    // position with its lowest bit flipped.
    for (std::size_t size = 0; size < good.size(); ++size) {
        versions.push_back(good.substr(0, size));
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        versions.push_back(good);
        versions.back()[at] ^= 0x01;
    }
    for (const std::string& version : versions) {
        SCOPED_TRACE(testing::PrintToString(version));
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the load reads it.
        std::ofstream(SectionFile(), std::ios::binary | std::ios::trunc) << version;
        // Whether a version is damaged is left to the parser, and the stricter checks below apply
        // only to the versions it rejects.
        const bool damaged = !win::ParseKeyFile(version);
        Start(1000, 800);
        EXPECT_NO_THROW(elastic->LoadWindowState());
        if (damaged) {
            EXPECT_FALSE(elastic->FPlacementLoaded) << "a damaged record counts as missing";
        }
        // Only the save is captured. It must report a damaged file in exactly one line and stay
        // silent about a readable one.
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(elastic->SaveWindowState());
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(win::ParseKeyFile(FileText(SectionFile()))) << "the save wrote a good file";
        EXPECT_EQ(std::ranges::count(said, '\n'), damaged ? 1 : 0) << said;
        if (damaged) {
            // The damaged file is kept byte for byte under another name, not thrown away.
            EXPECT_EQ(FileText(SectionFolder() / win::kDamagedKeyFileName), version);
        }
    }
}

// What may be found where the form's record belongs: nothing of it is followed or read, loading
// finds no record, and the next save writes inside the store only, setting aside what was there.
TEST_F(WindowStateStorageTest, LinksAndSpecialFilesInTheStoreLeadNowhere) {
    const fs::path outside = Sandbox() / "outside";
    const struct {
        const char* what;
        std::function<void(const fs::path& file)> place; // replaces the key file
        fs::file_type setAside;
    } keyFiles[] = {
        {"a pipe",
         [](const fs::path& file) {
             // mkfifo fails if the name is taken, so the key file goes first. Opening a pipe that
             // has no writer can block, and a load that tried it would hang here.
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         fs::file_type::fifo},
        {"a link to an endless device",
         [](const fs::path& file) {
             fs::remove(file);
             // Reading this device never reaches an end, so a load that followed the link would
             // not return.
             fs::create_symlink("/dev/zero", file);
         },
         fs::file_type::symlink},
        {"a link to a good record outside",
         [&](const fs::path& file) {
             // The record behind the link is valid and would load if the link were followed, so an
             // unused record proves that it was not.
             fs::copy_file(file, outside / "record");
             fs::remove(file);
             fs::create_symlink(outside / "record", file);
         },
         fs::file_type::symlink},
        {"a file over 16 MiB",
         [](const fs::path& file) { fs::resize_file(file, win::kMaxKeyFileSize + 1); },
         fs::file_type::regular},
        {"a folder",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         fs::file_type::directory},
    };
    for (const auto& keyFile : keyFiles) {
        SCOPED_TRACE(keyFile.what);
        fs::remove_all(outside);
        fs::create_directories(outside);
        // This also removes the file set aside in the previous round, so the check of its type
        // below sees this round's file.
        fs::remove_all(SectionFolder());
        Start(1000, 800);
        elastic->SaveWindowState();
        keyFile.place(SectionFile());
        // Read after the replacement, because one of the cases creates the outside record only
        // then.
        const std::string before = FileText(outside / "record");

        Start(1000, 800);
        EXPECT_NO_THROW(elastic->LoadWindowState());
        EXPECT_FALSE(elastic->FPlacementLoaded);
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(elastic->SaveWindowState());
        // Ends the capture, which must happen before another can begin; the text itself is not
        // checked here.
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(win::ParseKeyFile(FileText(SectionFile()))) << "a fresh record";
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(SectionFile())));
        // symlink_status looks at the link itself. Plain status would follow it and report the
        // type of its target.
        EXPECT_EQ(fs::symlink_status(SectionFolder() / win::kDamagedKeyFileName).type(),
                  keyFile.setAside);
        EXPECT_EQ(FileText(outside / "record"), before) << "nothing outside changed";
    }

    // The link stands once for a folder in the middle of the key's path and once for the form's
    // own folder, as a check of the last level alone would miss the first.
    for (const char* level : {"firm", "firm/rudder/form1"}) {
        SCOPED_TRACE(level);
        fs::remove_all(outside);
        fs::remove_all(Root() / "software");
        fs::create_directories(outside);
        // Only the folders above the link are made. For "firm" that is "software" alone, and the
        // link then takes the place of the last folder.
        fs::create_directories((Root() / "software" / level).parent_path());
        fs::create_directory_symlink(outside, Root() / "software" / level);
        Start(1000, 800);
        EXPECT_NO_THROW(elastic->SaveWindowState());
        EXPECT_TRUE(fs::is_empty(outside)) << "nothing was written through the link";
        EXPECT_NO_THROW(elastic->LoadWindowState());
        EXPECT_FALSE(elastic->FPlacementLoaded);
    }
}

} // namespace
