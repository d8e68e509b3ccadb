/*
 * Each watched signal restarts one single-shot timer, and only its timeout runs the callback, so a
 * burst of changes ends in one call. The callback gets no data: Read fetches the metrics afresh,
 * and SameScreen tells whether two readings differ.
 */
#include "platform/host/qt/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <utility>

namespace host {

QtScreen::QtScreen(std::function<void()> changed) : changed_(std::move(changed)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleTime);
    // With context_ as the receiver, the connections end with this object, and a longer-lived
    // application or screen cannot call into it afterwards.
    QObject::connect(&settle_, &QTimer::timeout, &context_, [this] { changed_(); });
    Watch(QGuiApplication::primaryScreen());
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context_,
                     [this](QScreen* screen) {
                         // The new primary screen needs its own connections. One that becomes
                         // primary again is connected twice, which merely restarts the timer
                         // twice.
                         Watch(screen);
                         settle_.start();
                     });
}

void QtScreen::Watch(QScreen* screen) {
    if (!screen)
        return;
    auto changed = [this] { settle_.start(); };
    QObject::connect(screen, &QScreen::geometryChanged, &context_, changed);
    QObject::connect(screen, &QScreen::availableGeometryChanged, &context_, changed);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, &context_, changed);
}

std::optional<win::ScreenMetrics> QtScreen::Read() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // Starting from the current metrics keeps the values of fields that are not set below.
    win::ScreenMetrics metrics = win::GetScreenMetrics();
    const QRect geometry = screen->geometry();
    const QRect available = screen->availableGeometry();
    metrics.screenWidth = geometry.width();
    metrics.screenHeight = geometry.height();
    // The right and bottom edges are exclusive, unlike QRect::right(): a work area at 0 with width
    // 1920 ends at 1920, where right() gives 1919.
    metrics.workArea = {available.left(), available.top(), available.left() + available.width(),
                        available.top() + available.height()};
    metrics.pixelsPerInch = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    // A display with no active output shows a screen without area, which is no screen.
    if (!metrics.Usable())
        return std::nullopt;
    return metrics;
}

bool SameScreen(const win::ScreenMetrics& a, const win::ScreenMetrics& b) {
    return a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight &&
           a.workArea == b.workArea && a.pixelsPerInch == b.pixelsPerInch;
}

} // namespace host
