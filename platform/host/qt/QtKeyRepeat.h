#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

class QKeyEvent;

namespace host {

// Tells the X server's auto-repeat of a held key from the user's real release of it. While a key
// is held, X11 repeats it as pairs of a release and a press with one time stamp, and Qt marks
// such a release as a repeat only when the press is already waiting behind it. So a release of a
// key held longer than the shortest repeat delay is kept back for a moment: a press of the key at
// the same time stamp shows it to be a repeat, and it is dropped; otherwise it is let through.
// A held Enter is thereby released once, at the end.
class QtKeyRepeat {
public:
    // Lets a real release through.
    using Release = std::function<void()>;

    // How long a release waits for the press that would make it a repeat.
    static constexpr std::chrono::milliseconds kPairingTime{40};

    QtKeyRepeat();
    QtKeyRepeat(const QtKeyRepeat&) = delete;
    QtKeyRepeat& operator=(const QtKeyRepeat&) = delete;

    // A press of a key. When it repeats a held key, the release kept back before it was not
    // real and is dropped; a release kept back for another key goes through first.
    void Pressed(const QKeyEvent& event);
    // A release: `release` runs now, or once no repeating press has followed it in time.
    void Released(const QKeyEvent& event, Release release);
    // Lets a release that is kept back through now (before the user's next input).
    void Flush();

private:
    struct Held {
        int key;
        unsigned long time;    // of the release
        unsigned long pressed; // the time the key went down
        Release release;
    };
    std::map<int, unsigned long> down_; // keys down, with the time each went down
    std::optional<Held> held_;
    QTimer timer_;
};

} // namespace host
