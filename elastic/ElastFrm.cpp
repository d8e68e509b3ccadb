#include "elastic/ElastFrm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/TImage.h"

const TClassInfo& TElasticForm::ClassInfo() {
    using T = TElasticForm;
    static const TClassInfo info =
        ClassBuilder<T>("TElasticForm", &TComponent::ClassInfo())
            .Boolean("ElasticHorizontal", &T::ElasticHorizontal, true)
            .Boolean("ElasticVertical", &T::ElasticVertical, true)
            .Boolean("ElasticFont", &T::ElasticFont, true)
            .Integer("DesignScreenWidth", &T::DesignScreenWidth)
            .Integer("DesignScreenHeight", &T::DesignScreenHeight)
            .Integer("DesignPixelsPerInch", &T::DesignPixelsPerInch)
            .Integer("MaximizedPosX", &T::MaximizedPosX, 0)
            .Integer("MaximizedPosY", &T::MaximizedPosY, 0)
            .Integer("MinimumTrackWidth", &T::MinimumTrackWidth, 0)
            .Integer("MinimumTrackHeight", &T::MinimumTrackHeight, 0)
            .Integer("MaximumTrackWidth", &T::MaximumTrackWidth, 0)
            .Integer("MaximumTrackHeight", &T::MaximumTrackHeight, 0)
            .Integer("DesignFormWidth", &T::DesignFormWidth)
            .Integer("DesignFormHeight", &T::DesignFormHeight)
            .Integer("DesignFormClientWidth", &T::DesignFormClientWidth)
            .Integer("DesignFormClientHeight", &T::DesignFormClientHeight)
            .Integer("DesignFormLeft", &T::DesignFormLeft)
            .Integer("DesignFormTop", &T::DesignFormTop)
            .Boolean("MaintainProportions", &T::MaintainProportions, false)
            .Object("Font", "TFont", &T::Font, &T::WriteFont)
            .Object("BkGrndImage", "TImage", &T::BkGrndImage, &T::WriteBkGrndImage)
            .Boolean("DBGridSelfResize", &T::DBGridSelfResize, false)
            .String("ElFrmIniFile", &T::ElFrmIniFile)
            .Float("Version", "Single", &T::Version, &T::WriteVersion)
            .Boolean("GridColumnWidthResize", &T::GridColumnWidthResize, true)
            .Boolean("GridRowHeightResize", &T::GridRowHeightResize, true)
            .Boolean("GridFontResize", &T::GridFontResize, true)
            .Boolean("FontWarning", &T::FontWarning, true)
            .Boolean("LookForExtraFonts", &T::LookForExtraFonts, true)
            .Boolean("ResolutionIndependence", &T::ResolutionIndependence, true)
            .String("EFActiveControl", &T::EFActiveControl)
            .Event("OnAfterResize", "TNotifyEvent", &T::OnAfterResize)
            .Boolean("Active", &T::Active, true)
            .Creatable()
            .Build();
    return info;
}

namespace {
[[maybe_unused]] const bool unitInitialised = [] {
    RegisterClass(TElasticForm::ClassInfo());
    return true;
}();
} // namespace

TElasticForm::TElasticForm(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}

TElasticForm::~TElasticForm() = default;

void TElasticForm::WriteFont(TFont* value) {
    if (value)
        FFont->Assign(*value);
}
