#include "platform/classes/FormReadAhead.h"

#include "platform/classes/FormResources.h"
#include "platform/classes/TPicture.h"
#include "platform/classes/TypInfo.h"

#include <future>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace {

std::mutex mutex;
std::map<std::string, std::future<FormObject>, TextLess> started;

bool EndsWithText(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && SameText(text.substr(text.size() - end.size()), end);
}

void DecodePictures(const FormObject& object) {
    for (const auto& [path, value] : object.properties) {
        if (value.kind == FormValue::Kind::Binary && EndsWithText(path, "Picture.Data"))
            TPicture::DecodeAhead(value.binary);
    }
    for (const FormObject& child : object.children)
        DecodePictures(child);
}

} // namespace

void ReadFormResourceAhead(std::string_view name) {
    if (!HasFormResource(name))
        return;
    // A copy, which a later registration of the name cannot take away while it is parsed.
    std::string text = FindFormResource(name);
    std::future<FormObject> form;
    try {
        form = std::async(std::launch::async, [text = std::move(text)] {
            FormObject parsed = ParseFormText(text);
            DecodePictures(parsed);
            return parsed;
        });
    } catch (const std::system_error&) {
        return; // no thread to spare: the form is read when it is created
    }
    const std::lock_guard lock(mutex);
    started.insert_or_assign(std::string(name), std::move(form));
}

std::optional<FormObject> TakeFormReadAhead(std::string_view name) {
    std::future<FormObject> form;
    {
        const std::lock_guard lock(mutex);
        auto it = started.find(std::string(name));
        if (it == started.end())
            return std::nullopt;
        form = std::move(it->second);
        started.erase(it);
    }
    return form.get();
}
