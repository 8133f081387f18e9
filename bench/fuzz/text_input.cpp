// Fuzz target: typing into a text field, as the runtime delivers it to the focused field. The
// input is a sequence of steps split at NUL bytes: a step starting with 0x01 is a key (the next
// byte picks which; Paste pastes the rest of the step through the clipboard), any other step is
// typed text. The field keeps at most its length limit of characters, never holds a line break
// or a tab, and keeps text that was valid UTF-8 valid.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Headless.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "engine/TextInput.hpp"
#include "platform/Services.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/Utf8.hpp"

using grove::Key;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::ShortLog log;
    static grove::HeadlessDevice device;
    static grove::Services services{nullptr, nullptr, nullptr, nullptr, nullptr, &device, &log, nullptr, nullptr, nullptr};
    static grove::SceneRegistry registry;
    static grove::TextInput* field = nullptr;
    static constexpr size_t Limit = 24;
    if (!registry.has("field"))
        registry.add("field", [](grove::Scene& s) {
            grove::Node* n = s.root()->createChild("Field");
            n->setOffsets(0, 0, 400, 60);
            n->add<grove::Label>(std::string());
            field = n->add<grove::TextInput>();
            field->setMaxLength(Limit);
        });
    grove::Runtime rt(services, registry);
    rt.setScreenSize(800, 600);
    if (!rt.loadScene("field")) std::abort();
    log.clear();
    field->focus();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    bool allValid = true;
    for (size_t start = 0; start <= input.size();) {
        size_t stop = input.find('\0', start);
        if (stop == std::string_view::npos) stop = input.size();
        const std::string_view step = input.substr(start, stop - start);
        start = stop + 1;
        if (!step.empty() && step[0] == '\x01') {
            const Key k = step.size() > 1 ? Key(static_cast<unsigned char>(step[1]) % 10) : Key::BackSpace;
            if (k == Key::Paste) {
                device.setClipboardText(std::string(step.substr(std::min<size_t>(2, step.size()))));
                allValid = allValid && grove::utf8::isValid(device.clipboardText());
            }
            rt.key(k);
            if (k == Key::Return || k == Key::Escape) {
                rt.frame(grove::Runtime::FrameStep);
                field->focus();
            }
        } else {
            allValid = allValid && grove::utf8::isValid(step);
            rt.text(std::string(step));
        }
        rt.frame(grove::Runtime::FrameStep);
        const std::string& t = field->text();
        if (allValid && grove::utf8::length(t) > Limit) std::abort();
        if (t.find_first_of("\n\r\t") != std::string::npos) std::abort();
        if (allValid && !grove::utf8::isValid(t)) std::abort();
    }
    return 0;
}
