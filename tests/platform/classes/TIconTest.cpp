/*
 * Loads icon files and checks which image is chosen, how its mask becomes transparency, and that a
 * damaged file leaves the loaded icon alone. The application's own icon is the real sample.
 * MakeIco builds files with several images in plain colours, so that the colour and size of the
 * result tell which one was taken. The last test registers such a file as a resource and loads it
 * by name.
 */
#include "platform/classes/TIcon.h"

#include "tests/platform/classes/TestAssets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using test_assets::PutLittleEndian;
using win::OpaquePixel;

std::vector<std::uint8_t> MainIcon() {
    return test_assets::ReadSourceFile("calculator/assets/mainicon.ico");
}

// One image of an icon file: 32 bits per pixel in one colour, the mask leaving out the
// bottom-left pixel (the first one stored).
struct IconImage {
    int side;
    std::uint32_t colour;
};

// Builds the images first, because the directory in front of them must state the length and
// position of each. The file is then the header, one directory entry per image, and the images in
// the same order.
std::vector<std::uint8_t> MakeIco(const std::vector<IconImage>& images) {
    std::vector<std::vector<std::uint8_t>> stored;
    for (const IconImage& image : images) {
        std::vector<std::uint8_t> dib;
        PutLittleEndian(dib, 40, 4);
        PutLittleEndian(dib, static_cast<std::uint32_t>(image.side), 4);
        // The stored height is doubled because it counts the colour rows and the mask rows
        // together.
        PutLittleEndian(dib, static_cast<std::uint32_t>(2 * image.side), 4);
        PutLittleEndian(dib, 1, 2);
        PutLittleEndian(dib, 32, 2);
        // Six empty fields bring the header to the 40 bytes it declares in its first field.
        for (int field = 0; field < 6; ++field)
            PutLittleEndian(dib, 0, 4);
        for (int i = 0; i < image.side * image.side; ++i)
            PutLittleEndian(dib, image.colour, 4);
        // The mask has one bit per pixel, with rows filled up to 32 bits: 4 bytes for a side of
        // 16, 30 or 32, and 8 for a side of 48.
        const int maskStride = (image.side + 31) / 32 * 4;
        // Rows are stored bottom first, so the high bit of the very first byte masks the
        // bottom-left pixel.
        for (int row = 0; row < image.side; ++row) {
            for (int i = 0; i < maskStride; ++i)
                dib.push_back(row == 0 && i == 0 ? 0x80 : 0);
        }
        stored.push_back(std::move(dib));
    }
    std::vector<std::uint8_t> file;
    PutLittleEndian(file, 0, 2);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, static_cast<std::uint32_t>(images.size()), 2);
    // The first image follows the 6 byte header and the 16 byte entries: with three images it
    // starts at 54.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        file.insert(file.end(), {static_cast<std::uint8_t>(images[i].side),
                                 static_cast<std::uint8_t>(images[i].side), 0, 0});
        PutLittleEndian(file, 1, 2);
        PutLittleEndian(file, 32, 2);
        PutLittleEndian(file, static_cast<std::uint32_t>(stored[i].size()), 4);
        PutLittleEndian(file, offset, 4);
        offset += static_cast<std::uint32_t>(stored[i].size());
    }
    for (const std::vector<std::uint8_t>& dib : stored)
        file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

TEST(TIconTest, TheApplicationIconIs32PixelsInThe16ColoursWithATransparentBackground) {
    TIcon icon;
    icon.LoadFromStream(MainIcon());
    ASSERT_EQ(icon.Width(), 32);
    ASSERT_EQ(icon.Height(), 32);
    EXPECT_EQ(icon.Pixels().At(0, 0), 0u); // the corners are not part of the icon
    EXPECT_EQ(icon.Pixels().At(31, 31), 0u);
    const std::set<std::uint32_t> vga = {
        OpaquePixel(0, 0, 0),      OpaquePixel(128, 0, 0),     OpaquePixel(0, 128, 0),
        OpaquePixel(128, 128, 0),  OpaquePixel(0, 0, 128),     OpaquePixel(128, 0, 128),
        OpaquePixel(0, 128, 128),  OpaquePixel(192, 192, 192), OpaquePixel(128, 128, 128),
        OpaquePixel(255, 0, 0),    OpaquePixel(0, 255, 0),     OpaquePixel(255, 255, 0),
        OpaquePixel(0, 0, 255),    OpaquePixel(255, 0, 255),   OpaquePixel(0, 255, 255),
        OpaquePixel(255, 255, 255)};
    std::set<std::uint32_t> shown;
    for (std::uint32_t pixel : icon.Pixels().pixels) {
        // Transparent pixels are 0, unlike opaque black, and do not count as a colour of the icon.
        if (pixel != 0)
            shown.insert(pixel);
    }
    for (std::uint32_t pixel : shown)
        EXPECT_EQ(vga.count(pixel), 1u) << std::hex << pixel;
    // The tick in the buttons' greens, on the rudder's olive.
    EXPECT_EQ(shown.count(OpaquePixel(0, 128, 0)), 1u);
    EXPECT_EQ(shown.count(OpaquePixel(0, 255, 0)), 1u);
    EXPECT_EQ(shown.count(OpaquePixel(128, 128, 0)), 1u);
}

TEST(TIconTest, TheImageNearestTo32PixelsIsTakenAndItsMaskMakesPixelsTransparent) {
    const std::uint32_t red = OpaquePixel(255, 0, 0);
    const std::uint32_t blue = OpaquePixel(0, 0, 255);
    struct Case {
        std::vector<IconImage> images;
        int taken;
    };
    // The wanted image stands in the middle and alone is blue, so taking the first, last, largest
    // or smallest would fail. The second row has no 32: 30 is 2 away, 16 and 48 are both 16 away.
    for (const Case& row : {Case{{{16, red}, {32, blue}, {48, red}}, 32},
                            Case{{{48, red}, {30, blue}, {16, red}}, 30}}) {
        TIcon icon;
        icon.LoadFromStream(MakeIco(row.images));
        ASSERT_EQ(icon.Width(), row.taken);
        EXPECT_EQ(icon.Height(), row.taken);
        // The neighbour of the masked pixel is still blue, so the mask is applied bit by bit and
        // with its rows the right way up.
        EXPECT_EQ(icon.Pixels().At(1, row.taken - 1), blue);
        EXPECT_EQ(icon.Pixels().At(0, row.taken - 1), 0u); // left out by the mask
        EXPECT_EQ(icon.Pixels().At(0, 0), blue);
    }
}

TEST(TIconTest, ADamagedFileIsRefusedAndThePreviousIconKept) {
    const std::vector<std::uint8_t> good = MainIcon();
    struct Damage {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    std::vector<std::uint8_t> cursor = good;
    cursor[2] = 2; // a cursor file, not an icon
    std::vector<std::uint8_t> outside = good;
    outside[6 + 12] = 0xF0; // the image's offset beyond the end
    std::vector<std::uint8_t> oddHeight = good;
    // The first image starts at 22, after the header and one entry, and its height field is 8
    // bytes in. An odd 63 cannot be split evenly into colour and mask rows.
    oddHeight[22 + 8] = 63;
    const std::vector<Damage> damages = {
        {"empty", {}},
        {"a cursor", cursor},
        {"directory cut", {good.begin(), good.begin() + 10}},
        {"image outside the file", outside},
        {"odd stored height", oddHeight},
        {"pixels cut", {good.begin(), good.end() - 40}},
    };
    // One icon goes through all the damaged files, so each refusal must leave it usable for the
    // next.
    TIcon icon;
    icon.LoadFromStream(good);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        EXPECT_THROW(icon.LoadFromStream(damage.file), EInvalidGraphic);
        EXPECT_EQ(icon.Width(), 32);
    }
}

TEST(TIconTest, AnIconResourceIsLoadedByItsNameInAnyCase) {
    TIcon icon;
    EXPECT_THROW(icon.LoadFromResourceName("NOICON"), EResNotFound);
    const std::vector<std::uint8_t> file = MakeIco({{16, OpaquePixel(0, 0, 255)}});
    RegisterIconResource("TESTICON", {reinterpret_cast<const char*>(file.data()), file.size()});
    EXPECT_TRUE(HasIconResource("testicon"));
    icon.LoadFromResourceName("TestIcon");
    // An image far from 32 pixels is still taken when the file holds no other.
    EXPECT_EQ(icon.Width(), 16);
}

} // namespace
