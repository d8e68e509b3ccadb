/*
 * Tests how the application object creates forms from stored descriptions and how its message loop
 * survives an exception. The descriptions are registered as text before the tests run; CreateForm
 * reads them, and the constructor of a component inside one records whether the form's global
 * reference was already set. The application object outlives each test, so the fixture clears its
 * forms and its handler afterwards.
 */
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/FormResources.h"
#include "platform/classes/TApplication.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/win/MessageQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class TStartForm;
TStartForm* StartForm = nullptr;
// Written only by TProbe's constructor, so it stays false when the description is not read at all.
bool referenceSetWhileReading = false;

class TStartForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
};

// A component that looks at the form's reference while the form's description is read.
class TProbe : public TComponent {
    PUBLISHED_CLASS
public:
    explicit TProbe(TComponent* owner) : TComponent(owner) {
        // The null check matters: a probe without an owner would otherwise match a reference that
        // is not set yet.
        referenceSetWhileReading = StartForm != nullptr && StartForm == Owner();
    }
};

// A form whose description names a class that does not exist.
class TBrokenForm : public TForm {
    PUBLISHED_CLASS
public:
    using TForm::TForm;
};
TBrokenForm* BrokenForm = nullptr;

const TClassInfo& TStartForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TStartForm>("TStartForm", &TForm::ClassInfo()).Build();
    return info;
}
const TClassInfo& TProbe::ClassInfo() {
    // Creatable lets the reader make a probe from its class name alone; the two form classes do
    // without it.
    static const TClassInfo info =
        ClassBuilder<TProbe>("TProbe", &TComponent::ClassInfo()).Creatable().Build();
    return info;
}
const TClassInfo& TBrokenForm::ClassInfo() {
    static const TClassInfo info =
        ClassBuilder<TBrokenForm>("TBrokenForm", &TForm::ClassInfo()).Build();
    return info;
}

// Runs during static initialization. The class infos are function-local statics, built on first
// use, so they are ready here. TNoSuchClass is deliberately left unregistered.
[[maybe_unused]] const bool registered = [] {
    RegisterClass(TProbe::ClassInfo());
    RegisterFormResource("TSTARTFORM", "object StartForm: TStartForm\n"
                                       "  object Probe1: TProbe\n"
                                       "  end\n"
                                       "end\n");
    RegisterFormResource("TBROKENFORM", "object BrokenForm: TBrokenForm\n"
                                        "  object Missing1: TNoSuchClass\n"
                                        "  end\n"
                                        "end\n");
    return true;
}();

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override {
        Application().FreeForms();
        // The loop test's handler holds a reference to a local vector that is gone by now.
        Application().OnException = nullptr;
    }
};

TEST_F(ApplicationTest, TheFormsReferenceNamesItWhileItsDescriptionIsRead) {
    Application().CreateForm(StartForm);
    EXPECT_TRUE(referenceSetWhileReading);
    EXPECT_EQ(Application().MainForm(), StartForm);
    EXPECT_TRUE(StartForm->HandleAllocated()); // the main form's window exists at once
}

TEST_F(ApplicationTest, AFormThatCannotBeReadLeavesNoReference) {
    // A non-null start value makes the null check below prove that CreateForm cleared the
    // reference.
    BrokenForm = reinterpret_cast<TBrokenForm*>(0x1); // whatever it held before
    EXPECT_ANY_THROW(Application().CreateForm(BrokenForm));
    EXPECT_EQ(BrokenForm, nullptr);
    EXPECT_EQ(Application().MainForm(), nullptr);
}

// A display whose waiting for events fails once, as a window procedure run by its input
// might, and then asks the loop to end.
class FailingHost : public host::HeadlessHost {
public:
    void WaitForEvents(std::chrono::milliseconds) override {
        // The count goes up before the throw: the first call sees 0 and throws, the second sees 1
        // and posts the quit message.
        if (waits++ == 0)
            throw std::runtime_error("input handler failed");
        win::PostQuitMessage(0);
    }
    int waits = 0;
};

TEST_F(ApplicationTest, AnExceptionWhileWaitingForInputGoesToTheHandlerAndTheLoopGoesOn) {
    FailingHost failing;
    win::Host* previous = win::SetHost(&failing);
    std::vector<std::string> reported;
    Application().OnException = [&](const std::exception& e) { reported.push_back(e.what()); };
    Application().Run();
    // The host is a local object, so the previous one must be back before this scope ends.
    win::SetHost(previous);
    EXPECT_EQ(reported, std::vector<std::string>{"input handler failed"});
    EXPECT_EQ(failing.waits, 2);
}

} // namespace
