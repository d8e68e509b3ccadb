// Writes the calculator's picture assets into the given folder: the drawing rudder.jpg, the
// buttons' glyph tick.bmp and the application icon, mainicon.ico, with mainicon.png for the
// desktop's icon theme.

#include "tools/AssetFiles.h"
#include "tools/MainIcon.h"
#include "tools/RudderDrawing.h"
#include "tools/TickGlyph.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: draw_assets <output folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        WriteJpeg(folder / "rudder.jpg", DrawRudderPicture(), 90);
        WriteBmp(folder / "tick.bmp", DrawTickGlyph());
        const Vga16Image icon = DrawMainIcon();
        WriteIco(folder / "mainicon.ico", icon, kMainIconTransparent);
        WritePng(folder / "mainicon.png", icon, kMainIconTransparent);
    } catch (const std::exception& error) {
        std::cerr << "draw_assets: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
