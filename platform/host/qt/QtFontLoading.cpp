#include "platform/host/qt/QtFontLoading.h"

#include "platform/rtl/SpinWait.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace host {

namespace {

void Tell(std::atomic<bool>& done) {
    done.store(true, std::memory_order_release);
    done.notify_all();
}

} // namespace

QtFontLoading::QtFontLoading()
    : thread_([this, application = application_.get_future().share()] {
          FcInit();
          if (application.get())
              QFontDatabase::families(); // fills the database
          Tell(filled_);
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
    SpinWait(filled_);
}

} // namespace host
