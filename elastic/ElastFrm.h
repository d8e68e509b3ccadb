#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TFont.h"

#include <memory>

class TImage;

// The elastic layout component's stored settings: its design metrics and options, as the
// form resource keeps them.
class TElasticForm : public TComponent {
    PUBLISHED_CLASS
public:
    explicit TElasticForm(TComponent* AOwner);
    ~TElasticForm() override;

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

    TFont* Font() const { return FFont.get(); }
    void WriteFont(TFont* value);
    TImage* BkGrndImage() const { return FBkGrndImage; }
    void WriteBkGrndImage(TImage* value) { FBkGrndImage = value; }
    float Version() const { return 1000.0f; }
    void WriteVersion(float) {}

private:
    std::unique_ptr<TFont> FFont;
    TImage* FBkGrndImage = nullptr; // not owned
};
