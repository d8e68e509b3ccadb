#pragma once

#include <string>
#include <string_view>

// Stored form descriptions in text form, one per form class, found by the class name
// without regard to case ("TFORM1" for TForm1).
void RegisterFormResource(std::string_view name, std::string_view text);
// The text of the named resource; raises EResNotFound when there is none.
const std::string& FindFormResource(std::string_view name);
bool HasFormResource(std::string_view name);
