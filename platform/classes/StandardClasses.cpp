/*
 * Passes the address of each listed class description to RegisterClass. The loop sits in the
 * initialiser of a static local, so it runs on the first call and later calls do nothing.
 */
#include "platform/classes/StandardClasses.h"

#include "platform/classes/TBitBtn.h"
#include "platform/classes/TEdit.h"
#include "platform/classes/TImage.h"
#include "platform/classes/TLabel.h"
#include "platform/classes/TTimer.h"
#include "platform/classes/TXPManifest.h"

void RegisterStandardClasses() {
    static const bool registered = [] {
        for (const TClassInfo* info :
             {&TLabel::ClassInfo(), &TEdit::ClassInfo(), &TImage::ClassInfo(),
              &TBitBtn::ClassInfo(), &TXPManifest::ClassInfo(), &TTimer::ClassInfo()})
            RegisterClass(*info);
        return true;
    }();
    (void)registered;
}
