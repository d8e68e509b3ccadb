#include "platform/host/qt/QtFontLoading.h"

#include "platform/rtl/HeapWarmUp.h"
#include "platform/rtl/SpinWait.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace host {

namespace {

// About what a window's way to its first frame allocates: the window system's surface and Qt's
// backing store for a window of 1000 x 500 pixels, and a stretched picture.
constexpr std::size_t kFirstFrameMemory = 4 << 20;

} // namespace

QtFontLoading::QtFontLoading()
    : thread_([this, application = application_.get_future().share()] {
          FcInit();
          if (application.get())
              QFontDatabase::families(); // fills the database
          SetAndWake(filled_);
      }) {}

QtFontLoading::~QtFontLoading() {
    if (!applicationTold_)
        application_.set_value(false);
}

void QtFontLoading::ApplicationMade() {
    applicationTold_ = true;
    application_.set_value(true);
}

void QtFontLoading::WaitForDatabase() const {
    // Nothing else to do until the fonts are there: the memory the first frame takes is made
    // ready meanwhile.
    WarmHeapUntil(filled_, kFirstFrameMemory);
    SpinWait(filled_);
}

} // namespace host
