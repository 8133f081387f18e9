/*
 * Keeps an edited string, its caret and its character count in step, and shows them through the
 * Label on the same node. Typed text, pasted text and keys change text_, caret_ and length_
 * together, then refresh() hands the result to the label and describe() places the caret bar from
 * the same fields. Focus is recorded twice, here and in the scene, and update() drops the local
 * flag when the scene's focus has moved elsewhere.
 */
#include "engine/TextInput.hpp"

#include <algorithm>
#include <optional>

#include "engine/DisplayList.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/Utf8.hpp"

namespace grove {

namespace {
// `utf8` without line breaks and tabs, whole characters only, at most `room` of them: one
// walk over the input however long it is, stopping once the room is used up.
std::string fitting(std::string_view utf8, size_t room) {
    std::string out;
    size_t taken = 0;
    for (size_t i = 0; i < utf8.size() && taken < room;) {
        const size_t n = utf8::decodeAt(utf8, i).length;
        const char c = utf8[i];
        // Dropped characters do not use up room: with room 3, "a\nbcd" gives "abc".
        if (!(n == 1 && (c == '\n' || c == '\r' || c == '\t'))) {
            out.append(utf8.substr(i, n));
            ++taken;
        }
        i += n;
    }
    return out;
}
}  // namespace

void TextInput::awake() {
    // The label's colour is read before the first refresh() can dim it for the placeholder; read
    // later, the dimmed colour would be taken for the full one. Until it is known, refresh()
    // leaves the label's colour alone.
    if (Label* l = node()->get<Label>()) {
        textColor_ = l->color();
        colorKnown_ = true;
    }
    refresh();
}

void TextInput::setText(const std::string& t) {
    // The field never holds more than its limit, however the text comes in.
    text_ = std::string(utf8::cut(t, maxLength_));
    length_ = utf8::length(text_);
    caret_ = text_.size();
    refresh();
}

void TextInput::setMaxLength(size_t n) {
    maxLength_ = n;
    if (length_ > maxLength_) setText(text_);
}

void TextInput::focus() {
    focused_ = true;
    caretShown_ = true;
    if (scene()) {
        // The caret starts visible and first goes out half a second later.
        blinkAt_ = scene()->time() + 0.5;
        scene()->setFocus(node());
    }
    refresh();
}

void TextInput::blur() {
    focused_ = false;
    // The scene's focus is released only while it is still this node, so a late blur cannot take
    // it from another field.
    if (scene() && scene()->focus() == node()) scene()->setFocus(nullptr);
    refresh();
}

void TextInput::insertText(const std::string& utf8) {
    // Only what fits is read: a million pasted characters cost no more than the room left.
    const size_t room = maxLength_ > length_ ? maxLength_ - length_ : 0;
    const std::string clean = fitting(utf8, room);
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    length_ += utf8::length(clean);
    refresh();
    if (onChanged) onChanged(text_);
}

void TextInput::key(Key k) {
    switch (k) {
    case Key::BackSpace:
        if (caret_ > 0) {
            // Steps back a whole character, not a byte: with a three-byte character ending at
            // caret 5, `from` is 2 and three bytes go, while length_ drops by one.
            const size_t from = utf8::previous(text_, caret_);
            text_.erase(from, caret_ - from);
            caret_ = from;
            --length_;
            if (onChanged) onChanged(text_);
        }
        break;
    case Key::Delete:
        if (caret_ < text_.size()) {
            text_.erase(caret_, utf8::decodeAt(text_, caret_).length);
            --length_;
            if (onChanged) onChanged(text_);
        }
        break;
    case Key::Left: caret_ = utf8::previous(text_, caret_); break;
    case Key::Right:
        if (caret_ < text_.size()) caret_ += utf8::decodeAt(text_, caret_).length;
        break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    case Key::Return:
        // The handler gets the text while the field still has the focus; blur() follows.
        if (onSubmit) onSubmit(text_);
        blur();
        break;
    case Key::Escape: blur(); break;
    case Key::Quit:
    case Key::N:
    case Key::Space:
    case Key::Up:
    case Key::Down: break;
    case Key::Paste:
        if (scene() && scene()->services().device) insertText(scene()->services().device->clipboardText());
        break;
    }
    caretShown_ = true;
    refresh();
}

void TextInput::update() {
    if (!focused_ || !scene()) return;
    // The focus went elsewhere without blur() being called here, so only the local flag is
    // cleared.
    if (scene()->focus() != node()) {
        focused_ = false;
        refresh();
        return;
    }
    const double now = scene()->time();
    if (now >= blinkAt_) {
        caretShown_ = !caretShown_;
        // Counted from now, not from the missed moment, so a long pause gives one flip and not a
        // burst of them.
        blinkAt_ = now + 0.5;
        refresh();
    }
    // The loop may sleep between frames, so the next blink has to be asked for: 0.5 s right after
    // a flip, otherwise what is left of it.
    scene()->requestFrame(blinkAt_ - now);
}

void TextInput::refresh() {
    Label* l = node() ? node()->get<Label>() : nullptr;
    if (!l) return;
    if (text_.empty() && !focused_) {
        l->setText(placeholder_);
        Color c = textColor_;
        c.a *= 0.45f;
        if (colorKnown_) l->setColor(c);
        return;
    }
    if (colorKnown_) l->setColor(textColor_);
    l->setText(text_);
    // A moved or blinking caret leaves text and colour as they were, and the label's setters mark
    // nothing then, so the node is marked here.
    if (node()) node()->markDirty();  // the caret
}

// The caret: a bar of the text's colour, a tenth of the font size wide, at the caret's offset in
// the line as the label places it.
void TextInput::describe(DisplayList& out) const {
    const Label* l = node() ? node()->get<Label>() : nullptr;
    if (!caretShown() || !l) return;
    const float size = l->effectiveFontSize();
    TextMetrics* metrics = scene() ? scene()->services().metrics : nullptr;
    auto advance = [&](const std::string& s) {
        const std::optional<TextInk> ink = metrics ? metrics->measure(l->font(), s, size) : std::nullopt;
        // Without a measurement the width is estimated at 0.55 of the font size per character: 4
        // characters at 20 px give 44 px.
        return ink ? ink->advance : 0.55f * size * float(utf8::length(s));
    };
    const float before = advance(text_.substr(0, caret_)), whole = advance(text_);
    const Vec2 box = node()->size();
    float x = before;
    if (l->hAlign() == HAlign::Center) x += (box.x - whole) / 2;
    if (l->hAlign() == HAlign::Right) x += box.x - whole;
    // The width is 0.08 of the font size but at least 2 px: 20 px text gets 2, 50 px text gets 4.
    const float w = std::max(2.0f, size * 0.08f), h = std::min(box.y, size * 1.1f);
    DisplayItem& i = out.add(*this, Primitive::Rect);
    const float y = (box.y - h) / 2;
    // The offset goes through the item's matrix, so the bar keeps its place in the line when the
    // node is turned or scaled.
    i.world.tx += i.world.a * x + i.world.c * y;
    i.world.ty += i.world.b * x + i.world.d * y;
    i.size = {w, h};
    i.color = textColor_;
}

std::unique_ptr<Component> TextInput::clone(const CloneMap&) const {
    // Focus, blink state and colour stay behind: the copy starts unfocused and takes its colour
    // from its own label in awake().
    auto t = std::make_unique<TextInput>();
    t->text_ = text_;
    t->placeholder_ = placeholder_;
    t->maxLength_ = maxLength_;
    t->length_ = length_;
    t->caret_ = caret_;
    t->onChanged = onChanged;
    t->onSubmit = onSubmit;
    return t;
}

}  // namespace grove
