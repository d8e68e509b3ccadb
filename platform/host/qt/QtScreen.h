#pragma once

#include "platform/win/ScreenMetrics.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QScreen;

namespace host {

// The primary screen as the window system's screen metrics, and a watch on it: the callback runs
// once its size, work area or pixels per inch changed, or another screen became primary. A
// change comes in parts (the output's new mode, then the window manager's work area for it,
// which may first be the one for the screen before): the callback runs when no part came for
// the settle time, so that it reads the screen once it is complete.
class QtScreen {
public:
    static constexpr std::chrono::milliseconds kSettleTime{250};

    explicit QtScreen(std::function<void()> changed);
    QtScreen(const QtScreen&) = delete;
    QtScreen& operator=(const QtScreen&) = delete;

    // The window system's metrics with the primary screen's size, work area and pixels per inch;
    // nullopt when there is no primary screen, or it has no area (no active output).
    static std::optional<win::ScreenMetrics> Read();

private:
    void Watch(QScreen* screen);

    std::function<void()> changed_;
    QObject context_; // owns the connections
    QTimer settle_;
};

// Whether two metrics describe the same screen (size, work area, pixels per inch).
bool SameScreen(const win::ScreenMetrics& a, const win::ScreenMetrics& b);

} // namespace host
