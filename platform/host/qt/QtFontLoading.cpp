#include "platform/host/qt/QtFontLoading.h"

#include "platform/rtl/SpinWait.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace host {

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
    SpinWait(filled_);
}

} // namespace host
