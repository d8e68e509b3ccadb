#pragma once

#include "platform/rtl/SideThread.h"

#include <future>
#include <latch>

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
    // Returns once fontconfig's configuration is loaded.
    void WaitForConfiguration();

private:
    std::latch configured_{1};
    std::promise<bool> application_;
    bool applicationTold_ = false;
    SideThread thread_; // last: it starts once the rest exists and ends before it goes
};

} // namespace host
