#include "platform/classes/FormReadAhead.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormReader.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/TImage.h"

#include "tests/platform/classes/TestAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A component whose stored description holds one picture.
class TPictureHolder : public TComponent {
    PUBLISHED_CLASS
public:
    using TComponent::TComponent;
};

const TClassInfo& TPictureHolder::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TPictureHolder>("TPictureHolder", &TComponent::ClassInfo()).Build();
    return info;
}

std::string Hex(const std::vector<std::uint8_t>& data) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : data) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

std::string HolderText(const std::vector<std::uint8_t>& jpeg) {
    return "object Holder: TPictureHolder\n"
           "  object Image1: TImage\n"
           "    Picture.Data = {" +
           Hex(test_assets::StoredPicture("TJPEGImage", jpeg)) +
           "}\n"
           "  end\n"
           "end\n";
}

std::vector<std::uint8_t> CorruptJpeg() {
    std::vector<std::uint8_t> file = test_assets::RudderJpeg();
    file[file.size() / 2] = 0xFF;
    file[file.size() / 2 + 1] = 0xD9; // the end of the image, far too early
    return file;
}

// What reading the holder's resource gives: the picture's pixels, or the error's message.
struct Outcome {
    win::PixelBuffer pixels;
    std::string error;
};

Outcome ReadHolder(bool ahead) {
    if (ahead)
        ReadFormResourceAhead("TPictureHolder");
    Outcome outcome;
    try {
        TPictureHolder holder(nullptr);
        ReadComponentResource(&holder);
        outcome.pixels =
            dynamic_cast<TImage*>(holder.FindComponent("Image1"))->Picture()->Graphic()->Pixels();
    } catch (const Exception& error) {
        outcome.error = error.what();
    }
    return outcome;
}

// Read ahead or not, a form's reading gives the same picture, and fails with the same error
// at the same call when its picture or its text is broken.
TEST(FormReadAhead, ReadingGivesWhatReadingWithoutItGives) {
    const struct {
        const char* what;
        std::string text;
        const char* error; // the start of the message; empty: read
    } cases[] = {
        {"the calculator's picture", HolderText(test_assets::RudderJpeg()), ""},
        {"a corrupt picture", HolderText(CorruptJpeg()), "JPEG image is not valid: "},
        {"a broken text", "object Holder: TPictureHolder\n  Tag = \n", "Line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterFormResource("TPICTUREHOLDER", c.text);
        const Outcome now = ReadHolder(false);
        const Outcome ahead = ReadHolder(true);
        EXPECT_THAT(now.error, testing::StartsWith(c.error));
        EXPECT_EQ(ahead.error, now.error);
        EXPECT_EQ(ahead.pixels, now.pixels);
        if (!*c.error) {
            EXPECT_EQ(now.pixels.width, 1235);
        }
    }
}

// The description read ahead is handed out once; a name without a resource starts nothing.
TEST(FormReadAhead, IsTakenOnceAndOnlyForAResource) {
    RegisterFormResource("TPICTUREHOLDER", HolderText(test_assets::RudderJpeg()));
    ReadFormResourceAhead("tpictureholder");
    EXPECT_TRUE(TakeFormReadAhead("TPictureHolder"));
    EXPECT_FALSE(TakeFormReadAhead("TPictureHolder"));
    ReadFormResourceAhead("TNoSuchForm");
    EXPECT_FALSE(TakeFormReadAhead("TNoSuchForm"));
}

} // namespace
