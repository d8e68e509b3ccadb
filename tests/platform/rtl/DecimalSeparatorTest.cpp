#include "platform/rtl/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

// glibc's newlocale does not free its copy of LOCPATH, which only these tests set; the leak
// sanitizer is told so instead of failing the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}

namespace {

// Gives an environment variable a value (or removes it) for the object's lifetime.
class ScopedVariable {
public:
    ScopedVariable(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

class DecimalSeparatorTest : public testing::Test {
protected:
    ~DecimalSeparatorTest() override {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    void TearDown() override { SetDecimalSeparator(saved_); }

    // Compiles a locale from the system's locale sources into a private folder and points LOCPATH
    // at it; marks the test skipped where the sources or localedef are missing.
    void UseCompiledLocale(const std::string& source, const std::string& charmap) {
        const std::string name = source + "." + charmap;
        folder_ =
            std::filesystem::path(testing::TempDir()) / ("rtl-locales-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const std::string command = "localedef -i " + source + " -f " + charmap + " " +
                                    (folder_ / name).string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1 ||
            !std::filesystem::exists(folder_ / name / "LC_NUMERIC")) {
            GTEST_SKIP() << "cannot compile the " << name << " locale here";
        }
        localePath_.emplace("LOCPATH", folder_.string());
    }

    const char saved_ = DecimalSeparator();
    std::filesystem::path folder_;
    std::optional<ScopedVariable> localePath_;
};

TEST_F(DecimalSeparatorTest, IsPointUntilTheLocaleIsRead) {
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(DecimalSeparatorTest, LocalesWithoutASingleBytePointGivePoint) {
    for (const char* locale : {"C", "POSIX", "xx_NOWHERE.none"}) {
        SCOPED_TRACE(locale);
        ScopedVariable all("LC_ALL", locale);
        SetDecimalSeparator('x');
        ReadLocaleDecimalSeparator();
        EXPECT_EQ(DecimalSeparator(), '.');
    }
}

TEST_F(DecimalSeparatorTest, CommaLocaleGivesCommaAndLeavesTheGlobalLocale) {
    UseCompiledLocale("de_DE", "ISO-8859-1");
    if (IsSkipped()) {
        return;
    }
    const std::string globalBefore = std::setlocale(LC_NUMERIC, nullptr);
    ScopedVariable all("LC_ALL", "de_DE.ISO-8859-1");

    ReadLocaleDecimalSeparator();

    EXPECT_EQ(DecimalSeparator(), ',');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), globalBefore);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(DecimalSeparatorTest, NumericCategoryDecidesOverLanguage) {
    UseCompiledLocale("de_DE", "ISO-8859-1");
    if (IsSkipped()) {
        return;
    }
    ScopedVariable all("LC_ALL", std::nullopt);
    ScopedVariable language("LANG", "C");
    ScopedVariable numeric("LC_NUMERIC", "de_DE.ISO-8859-1");

    ReadLocaleDecimalSeparator();

    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST_F(DecimalSeparatorTest, MultiByteDecimalPointGivesPoint) {
    // This locale's decimal point is the two-byte UTF-8 Arabic decimal separator.
    UseCompiledLocale("ps_AF", "UTF-8");
    if (IsSkipped()) {
        return;
    }
    ScopedVariable all("LC_ALL", "ps_AF.UTF-8");
    SetDecimalSeparator(',');

    ReadLocaleDecimalSeparator();

    EXPECT_EQ(DecimalSeparator(), '.');
}

} // namespace
