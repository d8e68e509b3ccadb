#include "elastic/ElastFrm.h"
#include "elastic/TefFrame.h"
#include "platform/classes/TControl.h"
#include "platform/classes/TRegistryIniFile.h"
#include "platform/win/Geometry.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The placement's members in their stored order.
constexpr std::array<const char*, 11> kPlacementNames = {
    "wp length ",    "wp flags",        "wp showCmd",      "wp MinPosX",
    "wp MinPosY",    "wp MaxPosX",      "wp MaxPosY",      "wp NormPosLeft",
    "wp NormPosTop", "wp NormPosRight", "wp NormPosBottom"};
using PlacementValues = std::array<int, kPlacementNames.size()>;

PlacementValues ValuesOf(const win::WINDOWPLACEMENT& p) {
    return {static_cast<int>(p.length), static_cast<int>(p.flags), static_cast<int>(p.showCmd),
            p.ptMinPosition.x,          p.ptMinPosition.y,         p.ptMaxPosition.x,
            p.ptMaxPosition.y,          p.rcNormalPosition.left,   p.rcNormalPosition.top,
            p.rcNormalPosition.right,   p.rcNormalPosition.bottom};
}

win::WINDOWPLACEMENT PlacementOf(const PlacementValues& v) {
    win::WINDOWPLACEMENT p;
    p.length = static_cast<win::UINT>(v[0]);
    p.flags = static_cast<win::UINT>(v[1]);
    p.showCmd = static_cast<win::UINT>(v[2]);
    p.ptMinPosition = {v[3], v[4]};
    p.ptMaxPosition = {v[5], v[6]};
    p.rcNormalPosition = {v[7], v[8], v[9], v[10]};
    return p;
}

std::string VisibleName(int index) {
    return "Visible " + std::to_string(index);
}

// Screen-relative fractions the hook can turn back into pixels: a form may lie on or across
// neighbouring displays, but not further out, and it has a size. NaN fails every comparison.
constexpr double kMaxScreens = 4.0;

bool IsPositionFraction(double value) {
    return std::fabs(value) <= kMaxScreens;
}

bool IsSizeFraction(double value) {
    return value > 0.0 && value <= kMaxScreens;
}

double Fraction(int pixels, int screen) {
    return static_cast<double>(static_cast<long double>(pixels) / screen);
}

// Drops the adapter in FIniFile however the call ends, so it never outlives the call.
struct IniFileRelease {
    void operator()(TElasticForm* elastic) const { elastic->FIniFile.reset(); }
};
using IniFileScope = std::unique_ptr<TElasticForm, IniFileRelease>;

// Opens the adapter into FIniFile; empty when storage is off or the key can be neither opened
// nor created (storing then goes nowhere rather than to another key).
IniFileScope OpenIniFile(TElasticForm& elastic) {
    if (elastic.ElFrmIniFile.empty()) {
        return nullptr;
    }
    elastic.FIniFile = std::make_unique<TRegistryIniFile>(elastic.ElFrmIniFile);
    IniFileScope scope(&elastic);
    if (!elastic.FIniFile->IsOpen()) {
        return nullptr;
    }
    return scope;
}

// The visibility a control has for the user: while HideControls has hidden the controls, the
// one it remembered; for a freed control, the one it last had.
bool RememberedVisible(const TElasticForm& elastic, int index) {
    const TControl* control = elastic.FControlList[index];
    return elastic.FHidden || !control ? elastic.FFrames[index]->FWasVisible : control->Visible();
}

void WriteStoredState(TElasticForm& elastic, TRegistryIniFile& ini, const TForm& form) {
    const std::string section = form.Name();
    ini.WriteInteger(section, "Total Controls", elastic.FControlCount);
    const int state = elastic.FMaximized ? wsMaximized : wsNormal;
    ini.WriteInteger(section, "Window State", state);
    // A maximised restore still pending means the bounds are not the user's normal ones.
    if (state == wsNormal && !elastic.FRestoreMaximized) {
        ini.WriteFloat(section, "Left", Fraction(form.Left(), elastic.FScreenWidth));
        ini.WriteFloat(section, "Top", Fraction(form.Top(), elastic.FScreenHeight));
        ini.WriteFloat(section, "Width", Fraction(form.Width(), elastic.FScreenWidth));
        ini.WriteFloat(section, "Height", Fraction(form.Height(), elastic.FScreenHeight));
        elastic.FPlacement.length = win::kWindowPlacementLength;
        win::GetWindowPlacement(elastic.FormHandle(), &elastic.FPlacement);
    }
    ini.WriteInteger(section, "MaxTrackWidth", elastic.MaximumTrackWidth);
    ini.WriteInteger(section, "MaxTrackHeight", elastic.MaximumTrackHeight);
    for (int i = 0; i < elastic.FControlCount; ++i) {
        ini.WriteBool(section, VisibleName(i), RememberedVisible(elastic, i));
    }
    const PlacementValues values = ValuesOf(elastic.FPlacement);
    for (std::size_t k = 0; k < values.size(); ++k) {
        ini.WriteInteger(section, kPlacementNames[k], values[k]);
    }
}

// A stored record, read whole and checked before anything of it is used.
struct StoredWindowState {
    TWindowState state = wsNormal;
    // Present only for a normal-state record whose fractions are usable.
    std::optional<std::array<double, 2>> position;
    std::optional<std::array<double, 2>> size;
    int maxTrackWidth = 0;
    int maxTrackHeight = 0;
    std::vector<bool> visible;
    win::WINDOWPLACEMENT placement;
};

// Empty when there is no record for this set of controls or the record is unusable. Raises
// ERegistryException for a value of the wrong type.
std::optional<StoredWindowState> ReadStoredState(const TElasticForm& elastic,
                                                 const TRegistryIniFile& ini,
                                                 const std::string& section) {
    if (!ini.SectionExists(section)) {
        return std::nullopt;
    }
    // A save made after the first activation counted the status bars, which are not yet
    // registered now.
    const int expected = elastic.FControlCount + static_cast<int>(elastic.FStatusBars.size());
    if (ini.ReadInteger(section, "Total Controls", 0) != expected) {
        return std::nullopt;
    }
    StoredWindowState stored;
    const int state = ini.ReadInteger(section, "Window State", 0) & 0xFF;
    if (state > wsMaximized) {
        return std::nullopt;
    }
    stored.state = static_cast<TWindowState>(state);
    if (stored.state == wsNormal) {
        const double left = ini.ReadFloat(section, "Left", 0.0);
        const double top = ini.ReadFloat(section, "Top", 0.0);
        const double width = ini.ReadFloat(section, "Width", 0.0);
        const double height = ini.ReadFloat(section, "Height", 0.0);
        if (IsPositionFraction(left) && IsPositionFraction(top)) {
            stored.position = {left, top};
        }
        if (IsSizeFraction(width) && IsSizeFraction(height)) {
            stored.size = {width, height};
        }
    }
    stored.maxTrackWidth = ini.ReadInteger(section, "MaxTrackWidth", 0);
    stored.maxTrackHeight = ini.ReadInteger(section, "MaxTrackHeight", 0);
    for (int i = 0; i < elastic.FControlCount; ++i) {
        stored.visible.push_back(ini.ReadBool(section, VisibleName(i), true));
    }
    // A missing member keeps the value the component holds.
    PlacementValues values = ValuesOf(elastic.FPlacement);
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = ini.ReadInteger(section, kPlacementNames[k], values[k]);
    }
    stored.placement = PlacementOf(values);
    // A record saved before any normal-state save has no length; the window system refuses
    // such a placement.
    if (stored.placement.length == 0) {
        stored.placement.length = win::kWindowPlacementLength;
    }
    return stored;
}

} // namespace

void TElasticForm::SaveWindowState() {
    const IniFileScope scope = OpenIniFile(*this);
    if (!scope) {
        return;
    }
    try {
        // The whole record reaches the store in one write: a kill leaves the old record or the
        // new one.
        WriteStoredState(*this, *FIniFile, *OwnerForm());
        FIniFile->UpdateFile();
    } catch (const ERegistryException&) {
        // The window procedure goes on; the store keeps the previous record, and the next save
        // tries again.
    }
}

void TElasticForm::LoadWindowState() {
    std::optional<StoredWindowState> loaded;
    // The adapter is released before anything changes: the changes can run the hook, and with
    // it a save.
    {
        const IniFileScope scope = OpenIniFile(*this);
        if (!scope) {
            return;
        }
        try {
            loaded = ReadStoredState(*this, *FIniFile, OwnerForm()->Name());
        } catch (const ERegistryException&) {
            // A value of the wrong type: the record counts as missing.
        }
    }
    if (!loaded) {
        return;
    }
    const StoredWindowState& stored = *loaded;
    TForm* form = OwnerForm();
    if (form->WindowState() == wsNormal && stored.state == wsMaximized) {
        FKeepHidden = true;
    }
    if (stored.state == wsNormal) {
        if (stored.position) {
            FRestorePosPending = true;
            FStoredLeft = (*stored.position)[0];
            FStoredTop = (*stored.position)[1];
        }
        if (stored.size) {
            FRestoreSizePending = true;
            FStoredWidth = (*stored.size)[0];
            FStoredHeight = (*stored.size)[1];
        }
    } else {
        FRestoreMaximized = true;
    }
    MaximumTrackWidth = stored.maxTrackWidth;
    MaximumTrackHeight = stored.maxTrackHeight;
    for (int i = 0; i < FControlCount; ++i) {
        FControlList[i]->SetVisible(stored.visible[i]);
    }
    for (int i = 0; i < FControlCount; ++i) {
        FFrames[i]->FWasVisible = FControlList[i]->Visible();
    }
    FPlacement = stored.placement;
    FPlacementLoaded = true;
    form->SetWindowState(stored.state);
}
