/*
 * Keeps form texts in one map for the whole program; registering a name again replaces its text.
 */
#include "platform/classes/FormResources.h"

#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exception.h"

#include <map>

namespace {
std::map<std::string, std::string, TextLess>& Resources() {
    // Created on first use, so registrations during static initialisation find it ready.
    static std::map<std::string, std::string, TextLess> resources;
    return resources;
}
} // namespace

void RegisterFormResource(std::string_view name, std::string_view text) {
    Resources()[std::string(name)] = std::string(text);
}

const std::string& FindFormResource(std::string_view name) {
    auto it = Resources().find(std::string(name));
    if (it == Resources().end())
        throw EResNotFound("Resource " + std::string(name) + " not found");
    // The reference survives new names, but registering this name again changes the text behind
    // it.
    return it->second;
}

bool HasFormResource(std::string_view name) {
    return Resources().count(std::string(name)) != 0;
}
