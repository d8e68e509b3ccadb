#pragma once

#include "platform/classes/FormText.h"

#include <optional>
#include <string_view>

// A form resource read ahead, on another thread: its text is parsed and the JPEG pictures it
// stores are decoded, while the program goes on with what comes before the form's creation
// (the display's start-up). Nothing is read ahead for a name without a resource.
void ReadFormResourceAhead(std::string_view name);
// The description read ahead for the named resource, waited for and handed out once; nothing
// when none was started. An error of the parse is raised here, as the parse itself raises it.
std::optional<FormObject> TakeFormReadAhead(std::string_view name);
