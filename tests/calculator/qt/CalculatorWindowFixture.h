#pragma once

// Form1 on the real display (Qt's offscreen platform), with the design machine's screen and the
// comma as the decimal separator, and the user's ways of typing into it.

#include "calculator/Unit1.h"
#include "platform/classes/TApplication.h"
#include "platform/host/qt/QtHost.h"
#include "platform/rtl/DecimalSeparator.h"
#include "platform/win/Focus.h"
#include "platform/win/ScreenMetrics.h"
#include "platform/win/UserInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

class CalculatorWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedScreen_ = win::GetScreenMetrics();
        previousSeparator_ = DecimalSeparator();
        SetDecimalSeparator(',');
        host_ = std::make_unique<host::QtHost>();
        host_->SetDragSettleTime(std::chrono::milliseconds(30));
        previousHost_ = win::SetHost(host_.get());
        win::SetScreenMetrics(win::ScreenMetrics{}); // the design machine's screen
        Application().CreateForm(Form1);
    }
    void TearDown() override {
        Application().FreeForms();
        win::SetModifierKeys(false, false, false);
        win::SetHost(previousHost_);
        host_.reset();
        win::SetScreenMetrics(savedScreen_);
        SetDecimalSeparator(previousSeparator_);
    }

    void Process(std::chrono::milliseconds time = std::chrono::milliseconds(50)) {
        const auto end = std::chrono::steady_clock::now() + time;
        do {
            host_->WaitForEvents(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
    }

    QLineEdit* Field(TEdit* edit) const {
        return qobject_cast<QLineEdit*>(host_->Widget(edit->Handle()));
    }
    QWidget* Window() const { return host_->Widget(Form1->Handle()); }
    // Lets Qt deliver events until the window has that client width (up to 2 s).
    void ProcessUntilWidth(int width) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (Window()->width() != width && std::chrono::steady_clock::now() < end)
            host_->WaitForEvents(std::chrono::milliseconds(5));
    }

    // The user puts the focus into the field, replaces its text by typing and releases Enter.
    void TypeAndEnter(TEdit* edit, const QString& text) {
        QLineEdit* field = Field(edit);
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        for (QChar c : text) {
            const int key = c == '.' ? int{Qt::Key_Period} : int{c.unicode()};
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
            QCoreApplication::sendEvent(field, &release);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        QCoreApplication::sendEvent(field, &release);
        host_->WaitForEvents(std::chrono::milliseconds(0));
    }

    std::unique_ptr<host::QtHost> host_;

private:
    win::ScreenMetrics savedScreen_;
    win::Host* previousHost_ = nullptr;
    char previousSeparator_ = '.';
};
