#pragma once

#include "platform/classes/TGraphic.h"

#include <string_view>

// An icon decoded from an icon file (.ico): of the images it holds, the one nearest to 32 x 32,
// with the pixels that its mask leaves out transparent (0).
class TIcon : public TGraphic {
    PUBLISHED_CLASS
public:
    void LoadFromStream(std::span<const std::uint8_t> file) override;
    // Loads the program's icon resource of that name; raises EResNotFound when there is none.
    void LoadFromResourceName(std::string_view name);
};

// The icon resources linked into the program, as icon files, by name without regard to case
// ("MAINICON", the application's icon).
void RegisterIconResource(std::string_view name, std::string_view file);
bool HasIconResource(std::string_view name);
