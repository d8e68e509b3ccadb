#include "platform/classes/FormReadAhead.h"

#include "platform/classes/FormResources.h"
#include "platform/classes/TPicture.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/SideThread.h"

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>

namespace {

// A form being read on a thread of its own; the thread ends once the form is read.
struct Reading {
    std::future<FormObject> form;
    std::unique_ptr<SideThread> thread;
};

std::mutex mutex;
std::map<std::string, Reading, TextLess> started;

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
    auto read = std::make_shared<std::packaged_task<FormObject()>>([text = std::move(text)] {
        FormObject parsed = ParseFormText(text);
        DecodePictures(parsed);
        return parsed;
    });
    Reading reading{read->get_future(), nullptr};
    try {
        reading.thread = std::make_unique<SideThread>([read] { (*read)(); });
    } catch (const std::system_error&) {
        return; // no thread to spare: the form is read when it is created
    }
    const std::lock_guard lock(mutex);
    started.insert_or_assign(std::string(name), std::move(reading));
}

std::optional<FormObject> TakeFormReadAhead(std::string_view name) {
    Reading reading;
    {
        const std::lock_guard lock(mutex);
        auto it = started.find(std::string(name));
        if (it == started.end())
            return std::nullopt;
        reading = std::move(it->second);
        started.erase(it);
    }
    return reading.form.get();
}
