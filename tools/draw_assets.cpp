// Writes the calculator's picture assets, rudder.jpg and tick.bmp, into the given folder.

#include "tools/AssetFiles.h"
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
    } catch (const std::exception& error) {
        std::cerr << "draw_assets: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
