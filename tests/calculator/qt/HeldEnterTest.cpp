// A held Enter in a field of Form1 on the real display: the X server repeats a held key as
// pairs of a release and a press at one time stamp, which Qt does not always mark as repeats.

#include "tests/calculator/qt/CalculatorWindowFixture.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using HeldEnterTest = CalculatorWindowFixture;

// A key event of Enter as X11 reports it, at a time stamp in milliseconds.
struct KeyReport {
    bool press;
    unsigned long time;
    bool markedRepeat = false; // Qt saw the press behind the release
};

// Enter held from 1000 to 3000 ms: the server repeats it from 1660 ms every 40 ms.
std::vector<KeyReport> HeldEnter(bool qtMarksEveryOther) {
    std::vector<KeyReport> reports{{true, 1000}};
    bool mark = false;
    for (unsigned long t = 1660; t < 3000; t += 40) {
        reports.push_back({false, t, mark});
        reports.push_back({true, t, mark});
        mark = qtMarksEveryOther && !mark;
    }
    reports.push_back({false, 3000});
    return reports;
}

TEST_F(HeldEnterTest, AHeldEnterComputesOnceAndTwoRealPressesTwice) {
    Form1->Show();
    Process();
    int computations = 0;
    const TNotifyEvent compute = Form1->Button1->OnClick;
    Form1->Button1->OnClick = [&](TObject* sender) {
        ++computations;
        compute(sender);
    };
    QLineEdit* field = Field(Form1->EditAusschlag);
    field->setFocus(Qt::MouseFocusReason);
    host_->WaitForEvents(std::chrono::milliseconds(0));
    const auto report = [&](const std::vector<KeyReport>& reports, unsigned long offset) {
        for (const KeyReport& r : reports) {
            QKeyEvent event(r.press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return,
                            Qt::NoModifier, QString(), r.markedRepeat);
            event.setTimestamp(offset + r.time);
            QCoreApplication::sendEvent(field, &event);
            host_->WaitForEvents(std::chrono::milliseconds(0));
        }
        // Long enough for a release kept back to go through.
        Process(std::chrono::milliseconds(200));
    };
    struct Case {
        const char* what;
        std::vector<KeyReport> reports;
        int computations;
    };
    const std::vector<Case> cases = {
        {"held, no repeat marked", HeldEnter(false), 1},
        {"held, every other repeat marked", HeldEnter(true), 1},
        {"two quick presses", {{true, 0}, {false, 90}, {true, 300}, {false, 390}}, 2},
        {"two slow presses", {{true, 0}, {false, 400}, {true, 900}, {false, 1300}}, 2},
    };
    unsigned long offset = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computations = 0;
        report(c.reports, offset);
        EXPECT_EQ(computations, c.computations);
        offset += 10000;
    }
    EXPECT_EQ(Field(Form1->EditGrad)->text(), QString("15,1"));
}

} // namespace
