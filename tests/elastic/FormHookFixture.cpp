/*
 * Registers THookForm1 and its stored description before any test runs.
 */
#include "FormHookFixture.h"

#include "Form1Text.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormResources.h"

#include <string>

const TClassInfo& THookForm1::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<THookForm1>("THookForm1", &TForm::ClassInfo()).Build();
    return info;
}

namespace {

[[maybe_unused]] const bool registered = [] {
    std::string text = kForm1Text;
    // The first match is the form's own class name, and 5 is the length of "TForm".
    text.replace(text.find("TForm"), 5, "THookForm1");
    RegisterFormResource("THookForm1", text);
    return true;
}();

} // namespace
