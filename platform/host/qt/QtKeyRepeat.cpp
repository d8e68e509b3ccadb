/*
 * Holds back at most one release, with the timer running only while it does. A release moves its
 * key from down_ to held_; a press with the same time stamp moves it back, and the timeout or
 * other key input lets the release through.
 */
#include "platform/host/qt/QtKeyRepeat.h"

#include <QKeyEvent>

#include <utility>

namespace host {

namespace {
// No X server repeats a key sooner than this after it went down.
constexpr unsigned long kShortestRepeatDelay = 150;
} // namespace

QtKeyRepeat::QtKeyRepeat() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Flush(); });
}

void QtKeyRepeat::Pressed(const QKeyEvent& event) {
    const unsigned long time = event.timestamp();
    if (held_ && held_->key == event.key() && held_->time == time) {
        // The first press time is restored: a key pressed at 1000 and repeating at 1500 still
        // counts as down since 1000, so a release at 1530 is judged as 530, not 30.
        down_[held_->key] = held_->pressed;
        held_.reset();
        timer_.stop();
        return;
    }
    Flush();
    down_.try_emplace(event.key(), time);
}

void QtKeyRepeat::Released(const QKeyEvent& event, Release release) {
    Flush();
    const auto down = down_.find(event.key());
    const unsigned long pressed = down == down_.end() ? event.timestamp() : down->second;
    if (down != down_.end())
        down_.erase(down);
    if (event.timestamp() - pressed < kShortestRepeatDelay) {
        release(); // too soon for a repeat
        return;
    }
    held_ = Held{event.key(), event.timestamp(), pressed, std::move(release)};
    timer_.start(kPairingTime);
}

void QtKeyRepeat::Flush() {
    timer_.stop();
    // held_ is emptied before the callback runs, so a Flush from inside it cannot run the release
    // twice.
    if (std::optional<Held> held = std::exchange(held_, std::nullopt))
        held->release();
}

} // namespace host
