#pragma once

#include "platform/rtl/Exception.h"

#include <string_view>

class TComponent;

class EParserError : public Exception {
    using Exception::Exception;
};
class EReadError : public Exception {
    using Exception::Exception;
};
class EClassNotFound : public Exception {
    using Exception::Exception;
};

// Reads the stored description of `root`'s class (the form resource of that name) into it:
// creates the components in stored order, owned by `root` and parented as stored, sets
// their properties and binds their events to `root`'s published methods by name. An
// unknown class, property or method raises an error naming it.
void ReadComponentResource(TComponent* root);
// The same from a given text.
void ReadComponentText(TComponent* root, std::string_view text);
