#include "tests/platform/host/QtHostFixture.h"

#include "platform/win/LoopActivity.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageQueue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <vector>

namespace {

std::vector<bool> seen;

class QtLoopActivityTest : public QtHostTest {
protected:
    void SetUp() override {
        QtHostTest::SetUp();
        seen.clear();
        win::SetLoopActivityHook([](bool waiting) { seen.push_back(waiting); });
    }
    void TearDown() override {
        win::SetLoopActivityHook(nullptr);
        QtHostTest::TearDown();
    }
};

TEST_F(QtLoopActivityTest, TheLoopWaitsWhileQtHasNothingToDoAndWorksAfterwards) {
    host_->WaitForEvents(std::chrono::milliseconds(30));
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(std::find(seen.begin(), seen.end(), true), seen.end());
    EXPECT_FALSE(seen.back()) << "back at work once the wait is over";
}

// The message box is modal: the user's answer closes it, and while it is open the loop
// counts as waiting for input, not as stuck.
TEST_F(QtLoopActivityTest, AMessageBoxShowsItsTextAndAnswersWithTheButtonThatClosedIt) {
    struct Case {
        win::UINT type;
        bool accept; // the OK button, or else the box closed without a button
        int expected;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {win::MB_OK | win::MB_ICONERROR, true, win::IDOK, QMessageBox::Critical},
        {win::MB_OKCANCEL | win::MB_ICONQUESTION, false, win::IDCANCEL, QMessageBox::Question},
        {win::MB_OKCANCEL | win::MB_ICONWARNING, true, win::IDOK, QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        seen.clear();
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            // Let the open box wait a moment before the answer.
            QTimer::singleShot(50, box, [box, accept = c.accept] {
                accept ? box->button(QMessageBox::Ok)->click() : box->reject();
            });
        });
        answer.start();
        const int pressed = host_->ShowMessageBox(0, "Zeile eins\nZeile zwei", "Fehler", c.type);
        EXPECT_EQ(pressed, c.expected);
        EXPECT_EQ(text.toStdString(), "Zeile eins\nZeile zwei");
        EXPECT_EQ(title.toStdString(), "Fehler");
        EXPECT_EQ(icon, c.icon);
        EXPECT_NE(std::find(seen.begin(), seen.end(), true), seen.end());
    }
}

// Asked to stop while a message box is open (the crash-reporting pack's at start-up, before any
// window is shown): the box closes, and the loop is told to quit.
TEST_F(QtLoopActivityTest, TheSessionsEndClosesAnOpenMessageBoxAndQuitsTheLoop) {
    QTimer end;
    end.setInterval(20);
    QObject::connect(&end, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) {
            end.stop();
            host_->EndSession();
        }
    });
    end.start();
    EXPECT_EQ(host_->ShowMessageBox(0, "text", "Error", win::MB_OK | win::MB_ICONERROR), win::IDOK);
    win::MSG msg;
    ASSERT_TRUE(win::PeekMessage(&msg));
    EXPECT_EQ(msg.message, win::WM_QUIT);
}

} // namespace
