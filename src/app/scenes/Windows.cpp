/*
 * Builds the shared frame of a window and the standard pieces its content is made of.
 * buildWindow() creates the panel, title bar and scroll area, then hands those nodes to a
 * WindowLayout on the window node. Content builders call sectionHeading() and paragraph() with
 * that layout, which create nodes under its content and record them in call order, top to bottom.
 * The button helpers only create nodes under a given parent, so the caller must place them.
 */
#include "app/scenes/Windows.hpp"

#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "screen/UIManager.hpp"

namespace grove {

Node* captionButton(Node* parent, const std::string& name, const std::string& text) {
    Node* b = parent->createChild(name);
    b->add<Image>(look::Control)->setCornerRadius(30);
    auto* l = b->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(30);
    l->setColor(look::Ink);
    b->add<Button>();
    return b;
}

Node* textButton(Node* parent, const std::string& name, const std::string& text, Node* uiManagerNode,
                 void (UIManager::*op)()) {
    Node* b = captionButton(parent, name, text);
    // Relies on captionButton() having added the Button already.
    b->get<Button>()->bind(uiManagerNode, op);
    return b;
}

Label* sectionHeading(WindowLayout& layout, const std::string& name, const std::string& text, float height, float gap) {
    Node* h = layout.content->createChild(name);
    auto* l = h->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(28);
    l->setAlign(HAlign::Left, VAlign::Bottom);
    l->setColor(look::Amber);
    // The height is fixed by the caller, so unlike a paragraph a heading does not grow with a
    // longer text.
    layout.add(h, height, gap);
    return l;
}

Node* paragraph(WindowLayout& layout, const std::string& name, const std::string& text, float size, float gap) {
    Node* n = layout.content->createChild(name);
    auto* l = n->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(size);
    l->setAlign(HAlign::Left, VAlign::Top);
    l->setColor(look::Ink);
    // addText() looks the Label up on the node, so it has to be added first.
    return layout.addText(n, gap);
}

WindowParts buildWindow(Node* parent, const WindowInfo& info, Node* uiManagerNode) {
    WindowParts w;
    w.window = parent->createChild(info.name);
    w.window->fill();
    w.window->setBlocksPointer(true);
    w.window->add<Image>(look::Panel);
    // The panel is opaque: while the window lies over the whole screen the clock under it rests.
    w.window->setOpaqueCover(true);

    // The title bar, laid out in units by the window's layout.
    Node* bar = w.window->createChild("TitleBar");
    bar->add<Image>(look::TitleBar);
    w.title = bar->createChild("title");
    w.title->setAnchors(0, 0, 1, 1);
    // Clears the close control, which ends at 92 units, and the equal inset on the right keeps the
    // title's rectangle centred in the bar.
    w.title->setOffsets(120, 0, -120, 0);
    auto* tl = w.title->add<Label>(info.title);
    tl->setFont(look::CaptionFont);
    tl->setFontSize(38);
    tl->setColor(look::Ink);

    if (info.close) {
        // fieldName takes precedence over name when it is set: "SettingWin" gives
        // "CloseSettingWin".
        const std::string closeName = std::string("Close") + (info.fieldName ? info.fieldName : info.name);
        Node* c = bar->createChild(closeName);
        c->setAnchors(0, 0.5f, 0, 0.5f);
        // A 72-unit square, 36 either side of the bar's middle, which leaves 12 units above and
        // below in the 96-unit bar.
        c->setOffsets(20, -36, 92, 36);
        c->add<Image>(std::string("icons/back.svg"), look::Ink);
        c->get<Image>()->setPreserveAspect(true);
        c->add<Button>()->bind(uiManagerNode, info.close);
    }

    Node* scroll = w.window->createChild("Scroll");
    scroll->add<ScrollView>();
    w.content = scroll->createChild("Content");
    // Spans the scroll area's width. relayout() sets the content's pivot, scale and right offset
    // but not its anchors, and its width sum counts on these.
    w.content->setAnchors(0, 0, 1, 0);

    w.layout = w.window->add<WindowLayout>();
    // relayout() does nothing until window, titleBar, scroll and content are all set. The footer
    // stays null unless a builder asks for footerRow().
    w.layout->window = w.window;
    w.layout->titleBar = bar;
    w.layout->title = w.title;
    w.layout->scroll = scroll;
    w.layout->content = w.content;
    w.window->setActive(false);
    return w;
}

}  // namespace grove
