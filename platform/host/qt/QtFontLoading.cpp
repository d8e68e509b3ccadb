#include "platform/host/qt/QtFontLoading.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace host {

QtFontLoading::QtFontLoading()
    : thread_([this, application = application_.get_future().share()] {
          FcInit();
          configured_.count_down();
          if (application.get())
              QFontDatabase::families(); // fills the database
      }) {}

QtFontLoading::~QtFontLoading() {
    if (!applicationTold_)
        application_.set_value(false);
}

void QtFontLoading::ApplicationMade() {
    applicationTold_ = true;
    application_.set_value(true);
}

void QtFontLoading::WaitForConfiguration() {
    configured_.wait();
}

} // namespace host
