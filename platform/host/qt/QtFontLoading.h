#pragma once

#include "platform/rtl/SideThread.h"

#include <atomic>
#include <future>

namespace host {

// fontconfig's configuration, then Qt's font database, loaded on a thread of their own while the
// program starts Qt's platform and reads its form, which need neither. Qt fills its font
// database under its own lock, so a font asked for before it is full waits for it; whatever
// calls fontconfig itself waits for the configuration first (a second thread asking for it
// before it is loaded would load it all again).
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
    // Return once fontconfig's configuration is loaded, and once Qt's font database is full (or
    // will never be filled here). Both are short waits at start-up: they spin (SpinWait).
    void WaitForConfiguration() const;
    void WaitForDatabase() const;

private:
    std::atomic<bool> configured_ = false;
    std::atomic<bool> filled_ = false;
    std::promise<bool> application_;
    bool applicationTold_ = false;
    SideThread thread_; // last: it starts once the rest exists and ends before it goes
};

} // namespace host
