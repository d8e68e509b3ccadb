#pragma once

#include "elastic/TExtraProp.h"
#include "platform/classes/TComponent.h"
#include "platform/classes/TFont.h"
#include "platform/classes/TForm.h"
#include "platform/win/Window.h"

#include <memory>
#include <string>
#include <vector>

class TImage;
class TControl;
class TRegistryIniFile;
class TTimer;
class TefFrame;

// The elastic layout component: one per form, owned by it. It takes over the form window's
// procedure and rescales the form's controls and fonts from the design metrics it stores.
// The state fields are public because the scaling, registry, hook and storage routines of the
// component and its per-control records all read and write them.
class TElasticForm : public TComponent {
    PUBLISHED_CLASS
public:
    // Raises Exception when the owner is not a form or already has an elastic component.
    explicit TElasticForm(TComponent* AOwner);
    ~TElasticForm() override;

    // The owner form's window, created first when it does not exist yet.
    win::HWND FormHandle() const;
    // The owner form's MDI client window, 0 when it has none.
    win::HWND FormClientHandle() const;

    TFont* Font() const { return FFont.get(); }
    // Takes every attribute of `value`, hands them on to the form's font and repaints the form.
    void WriteFont(TFont* value);
    TImage* BkGrndImage() const { return FBkGrndImage; }
    void WriteBkGrndImage(TImage* value);
    float Version() const { return FVersion; }
    // The version is fixed: any value written reads back as 1000.0.
    void WriteVersion(float) { FVersion = 1000.0f; }

    // Background picture (ElasticBackground.cpp): true while an assigned picture has a size, so
    // that an erase can paint it.
    bool HasBackgroundPicture() const;
    // Paints the picture on the context: stretched to the form's outer size for a client-aligned
    // image control, otherwise tiled unscaled from (0, 0) until the client area is covered, the
    // tiles overlapping by one pixel. Nothing without a picture; raises EInvalidOperation when
    // the picture is not a bitmap, before anything is painted.
    void PaintBackground(win::HDC DC);

    // Runs after every scaling pass; a derived class may take it over.
    virtual void DoAfterResize();

    // The registry of scaled controls: FControlList[i] belongs with FFrames[i]. A freed control
    // leaves a null entry; its record stays, at its index, and scales nothing.
    // Registers the named controls below `Container`, depth first, and lists its status bars.
    void CollectControls(TWinControl* Container);
    // Puts the registered controls into alignment order and gives the control list that order.
    void SortAlignedControls();
    void MergeControlOrder();
    // The first index of `Item` in `List`; `Index` is written only when it is found.
    static bool FindInList(const std::vector<TControl*>* List, const TControl* Item, int& Index);
    // The window of the last registered windowed control of exactly that name, 0 when none.
    win::HWND HandleOfControl(const std::string& Name) const;
    TWinControl* ControlOfHandle(win::HWND Handle) const;
    // Takes the control's current bounds, visibility and font size as its new base values.
    void RecaptureControl(TControl* C);
    // Registers a control after the start and makes the current layout the new reference.
    void AddControl(TControl* C);
    // Gives a record to each control collected from a form added by AddControl.
    void AddSubControls();
    void RecaptureAll();

    // The form's window state below the registry key named by ElFrmIniFile, in a sub-key named
    // after the form; nothing happens while the name is empty. Neither raises: a store that
    // fails keeps its previous values, and a damaged or foreign record is not used.
    void SaveWindowState();
    // Turns the stored record into settings and pending actions of the start setup.
    void LoadWindowState();

    // Start geometry (ElasticGeometry.cpp): registers the controls at the first call, then
    // derives the screen factors, the scaled font size and the start bounds on this screen.
    void ComputeStartGeometry();
    // The maximised position in design-screen pixels: above 0 pixels, below 0 a percentage.
    int MaximizedLeft() const;
    int MaximizedTop() const;
    // With MaintainProportions: the largest size of the design aspect ratio that fits the
    // screen becomes the maximum tracking size and the maximised size.
    void ComputeProportionalTrack();
    // After a border drag: the side that changed less follows the other in the aspect ratio
    // the form had when the drag began.
    void KeepProportions();

    // The scaling pass (ElasticResize.cpp): captures the records at the first pass, then sizes
    // every registered control and the component's font for the form's current size.
    void Resize();
    // The start setup, for a pass that runs before the window hook's.
    void Initialize();
    // Hides the form's controls around a pass, remembering each one's visibility...
    void HideControls();
    // ...and restores it, focusing the EFActiveControl control when nothing has the focus.
    void ShowControls();
    void ScaleExtraProperties();

    // Design-time capture, while the owner form is open in the designer (ElasticDesign.cpp):
    // the design timer's event, which keeps the form metrics current...
    void DesignTimerTick(TObject* Sender);
    // ...and the one-time warning about a form font that is not TrueType; nothing at run time.
    void CheckTrueTypeFont();
    TTimer* FDesignTimer = nullptr; // owned as a component; only in the designer

    // Published properties.
    bool ElasticHorizontal = true;
    bool ElasticVertical = true;
    bool ElasticFont = true;
    int DesignScreenWidth = 0;
    int DesignScreenHeight = 0;
    int DesignPixelsPerInch = 0;
    int MaximizedPosX = 0;
    int MaximizedPosY = 0;
    int MinimumTrackWidth = 0;
    int MinimumTrackHeight = 0;
    int MaximumTrackWidth = 0;
    int MaximumTrackHeight = 0;
    int DesignFormWidth = 0;
    int DesignFormHeight = 0;
    int DesignFormClientWidth = 0;
    int DesignFormClientHeight = 0;
    int DesignFormLeft = 0;
    int DesignFormTop = 0;
    bool MaintainProportions = false;
    bool DBGridSelfResize = false;
    std::string ElFrmIniFile;
    bool GridColumnWidthResize = true;
    bool GridRowHeightResize = true;
    bool GridFontResize = true;
    bool FontWarning = true;
    bool LookForExtraFonts = true;
    bool ResolutionIndependence = true;
    std::string EFActiveControl;
    bool Active = true;
    TNotifyEvent OnAfterResize;

    // Window take-over: the stubs are set only while they are installed on a window.
    win::WNDPROC FPrevFormProc;
    win::WNDPROC FFormHookStub;
    win::WNDPROC FPrevClientProc;
    win::WNDPROC FClientHookStub;

    // Scaling state.
    int FPosChangeCount = 0;
    int FRefClientWidth = 0;
    int FRefClientHeight = 0;
    int FRefFontSize = 0;
    int FAspectWidth = 0;
    int FAspectHeight = 0;
    int FStartWidth = 0;
    int FStartHeight = 0;
    int FScaledFontSize = 0;
    int FStartLeft = 0;
    int FStartTop = 0;
    bool FFirstPass = true;
    std::vector<std::unique_ptr<TefFrame>> FFrames; // index-aligned with FControlList
    bool FRestorePosPending = false;
    double FStoredLeft = 0.0;
    double FStoredTop = 0.0;
    bool FRestoreSizePending = false;
    double FStoredWidth = 0.0;
    double FStoredHeight = 0.0;
    const bool FAbsPosPending = false;
    const bool FAbsSizePending = false;
    int FScreenWidth = 0;
    int FScreenHeight = 0;
    double FScreenFactorX = 0.0;
    double FScreenFactorY = 0.0;
    double FFontScreenFactor = 0.0;
    double FFontFactor = 0.0;
    double FStatusFactorX = 0.0;
    double FStatusFactorY = 0.0;
    double FStatusFontFactor = 0.0;
    double FLastFontFactor = 0.0;
    std::vector<TControl*> FControlList;     // not owned: the form's controls
    std::vector<TControl*> FAlignedControls; // not owned
    int FControlCount = 0;
    int FInitialCount = 0;
    bool FHasBkImage = false;
    int FMaxSizeX = 0;
    int FMaxSizeY = 0;
    TPosition FFormPosition = poDesigned;
    bool FFirstActivation = true;
    bool FShowPending = true;
    const bool FRestoreLock = false;
    bool FUserSized = false;
    bool FGrowing = false;
    const bool FHookSuspended = false;
    bool FSizing = false;
    std::unique_ptr<TRegistryIniFile> FIniFile;
    bool FRecapture = true;
    bool FSized = false;
    const bool FNoInitialHide = false;
    win::WINDOWPLACEMENT FPlacement;
    bool FPlacementLoaded = false;
    bool FRestoreMaximized = false;
    bool FFontWarningPending = true;
    std::vector<TExtraProp> FExtraProps; // nothing adds to it: FExtraPropCount stays 0
    const int FExtraPropCount = 0;
    const bool FRebuildControls = false;
    bool FHidden = false;
    bool FShown = false;
    bool FKeepHidden = false;
    bool FRestoreFocus = true;
    int FLastWidth = 0;
    int FLastHeight = 0;
    const bool FDeleteKeyOnDestroy = false;
    bool FMaximized = false;
    std::vector<TControl*> FStatusBars; // not owned
    bool FStatusBarsPending = false;
    const int FSpareFrames = 200;
    std::vector<TControl*> FExcluded; // not owned; nothing adds to it
    const bool FNoBoundsReset = false;
    double FHorzResize = 0.0;
    bool FInitialised = false;
    bool FInStartSetup = false; // the hook's start setup is running
    // The maximised-window size the form was last scaled for: the divisor of a display change.
    int FScaledScreenWidth = 0;
    int FScaledScreenHeight = 0;

protected:
    // A freed component is no longer used: the background image control, a registered control
    // or one whose font a record keeps.
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TForm* OwnerForm() const { return static_cast<TForm*>(Owner()); }
    // Takes a freed component out of the registry and out of every record's extra fonts.
    void DropControl(const TComponent* AComponent);
    void TakeOverWindows();
    // The scaling pass itself, from its focus step on.
    void RunPass();
    // The window hook (ElasticHook.cpp): rescales around showing, sizing and display changes,
    // then hands every message on to the form's previous procedure.
    win::LRESULT FormHookProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                              win::LPARAM lParam);
    // The steps of the hook; `focus` is the window that had the focus when the message came.
    void StartSetup(win::HWND hwnd);
    void MoveToStartBounds();
    // Start geometry (ElasticGeometry.cpp): a form of `width` x `height` at the start position
    // that does not fit the screen is centred on it, one larger than the screen starts at its
    // edge.
    void PullStartOntoScreen(int width, int height);
    // The stored position in pixels, pulled onto the screen unless the title bar of the window,
    // at the size it is about to get, can be reached there.
    void ApplyStoredPosition();
    void SizeMDIChild(int width, int height);
    void HookSize(win::HWND hwnd, win::WPARAM kind, win::HWND focus);
    void HookActivate(win::HWND hwnd);
    void RegisterLateStatusBars();
    void HookShowWindow(win::HWND hwnd, win::HWND focus);
    void FillMinMaxInfo(win::MINMAXINFO& info);
    void HookDisplayChange();
    // True when the command hid the controls.
    bool HookSysCommand(win::WPARAM command);
    void HookExitSizeMove();
    // The MDI client window's procedure: paints the background picture at its erase.
    win::LRESULT ClientHookProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                                win::LPARAM lParam);
    // In the designer, in place of the window take-over: records the form's geometry and
    // starts the design timer.
    void BeginDesignCapture();
    // In the designer, after the font is copied: leaves scroll bars and pixels-per-inch scaling
    // to the component and records the design screen.
    void RecordDesignScreen();
    void RecordFormGeometry();

    std::unique_ptr<TFont> FFont;
    TImage* FBkGrndImage = nullptr; // not owned
    float FVersion = 1000.0f;
    // The windows the stubs were installed on, kept because the form is already gone when its
    // components are freed.
    win::HWND FHookedFormWindow = 0;
    win::HWND FHookedClientWindow = 0;
};
