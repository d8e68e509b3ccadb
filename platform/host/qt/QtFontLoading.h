#pragma once

#include "platform/rtl/SideThread.h"

#include <atomic>
#include <future>

namespace host {

// fontconfig's configuration, then Qt's font database, loaded on a thread of their own while the
// program starts Qt's platform and reads its form, which need neither. Whatever uses fonts waits
// for the database first: Qt would wait for it under its own lock, but a second thread asking
// fontconfig for its configuration before it is loaded would load it all again.
class QtFontLoading {
public:
    // Starts loading fontconfig's configuration.
    QtFontLoading();
    // Waits for the thread; a database never let fill itself is left alone.
    ~QtFontLoading();
    QtFontLoading(const QtFontLoading&) = delete;
    QtFontLoading& operator=(const QtFontLoading&) = delete;

    // The Qt application object exists: Qt's font database can fill itself once the
    // configuration is loaded. Called once, on the thread that made the application object.
    void ApplicationMade();
    // Returns once Qt's font database is full (or will never be filled here): a short wait at
    // start-up, spent making the heap ready for the first frame (WarmHeapUntil), then spinning
    // (SpinWait).
    void WaitForDatabase() const;

private:
    std::atomic<bool> filled_ = false;
    std::promise<bool> application_;
    bool applicationTold_ = false;
    SideThread thread_; // last: it starts once the rest exists and ends before it goes
};

} // namespace host
