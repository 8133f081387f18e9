#pragma once
// A single-line text field. It shows its text through the Label on the same node (or a
// placeholder while empty and not focused) and draws a blinking caret bar while focused; a tap
// focuses it. Without the focus it asks for no frames, so the loop sleeps.
#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Geometry.hpp"
#include "engine/Input.hpp"

namespace grove {

class TextInput : public Component {
public:
    TextInput() { setDraws(); }
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void setPlaceholder(const std::string& p) { placeholder_ = p; refresh(); }
    // At most `n` characters (a broken byte counts as one); a longer text is cut to it.
    void setMaxLength(size_t n);
    size_t maxLength() const { return maxLength_; }
    std::function<void(const std::string&)> onChanged;
    std::function<void(const std::string&)> onSubmit;

    void focus();
    void blur();
    bool focused() const { return focused_; }
    void insertText(const std::string& utf8);
    void key(Key k);

    void awake() override;
    void update() override;
    bool takesPointer() const override { return true; }
    // A press released on it (not turned into a scroll) focuses it, wherever it ends.
    void onRelease(bool cancelled) override {
        if (!cancelled) focus();
    }
    void onFocusedText(const std::string& utf8) override { insertText(utf8); }
    bool onFocusedKey(Key k) override {
        key(k);
        return true;
    }
    void loseFocus() override { blur(); }
    void describe(DisplayList& out) const override;
    bool caretShown() const { return focused_ && caretShown_; }
    std::unique_ptr<Component> clone(const CloneMap&) const override;

private:
    void refresh();
    std::string text_, placeholder_;
    size_t caret_ = 0;  // byte offset, always on a UTF-8 boundary
    size_t maxLength_ = 256;
    size_t length_ = 0;  // characters in text_
    bool focused_ = false;
    bool caretShown_ = true;
    double blinkAt_ = 0;
    Color textColor_{1, 1, 1, 1};
    bool colorKnown_ = false;
};

}  // namespace grove
