#pragma once

#include "platform/win/ScreenMetrics.h"

#include <QObject>

#include <functional>
#include <optional>

class QScreen;

namespace host {

// The primary screen as the window system's screen metrics, and a watch on it: the callback runs
// whenever its size, work area or pixels per inch change, or another screen becomes primary.
class QtScreen {
public:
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
};

// Whether two metrics describe the same screen (size, work area, pixels per inch).
bool SameScreen(const win::ScreenMetrics& a, const win::ScreenMetrics& b);

} // namespace host
