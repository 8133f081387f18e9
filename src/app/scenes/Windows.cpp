#include "app/scenes/Windows.hpp"

#include "app/scenes/Look.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "screen/UIManager.hpp"

namespace grove {

namespace {
constexpr float TitleBarHeight = 96;
}

Node* textButton(Node* parent, const std::string& name, const std::string& text, Node* uiManagerNode,
                 void (UIManager::*op)()) {
    Node* b = parent->createChild(name);
    b->add<Image>(look::Control)->setCornerRadius(30);
    auto* l = b->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(30);
    l->setColor(look::Ink);
    b->add<Button>()->bind(uiManagerNode, op);
    return b;
}

WindowParts buildWindow(Node* parent, const std::string& name, const std::string& title, Node* uiManagerNode,
                        void (UIManager::*close)(), const std::string& closeName) {
    WindowParts w;
    w.window = parent->createChild(name);
    w.window->fill();
    w.window->setBlocksPointer(true);
    w.window->add<Image>(look::Panel);

    Node* bar = w.window->createChild("TitleBar");
    bar->setAnchors(0, 0, 1, 0);
    bar->setOffsets(0, 0, 0, TitleBarHeight);
    bar->add<Image>(look::TitleBar);
    w.title = bar->createChild("title");
    w.title->setAnchors(0, 0, 1, 1);
    w.title->setOffsets(120, 0, -120, 0);
    auto* tl = w.title->add<Label>(title);
    tl->setFont(look::CaptionFont);
    tl->setFontSize(38);
    tl->setColor(look::Ink);

    if (close) {
        Node* c = bar->createChild(closeName);
        c->setAnchors(0, 0.5f, 0, 0.5f);
        c->setOffsets(20, -36, 92, 36);
        c->add<Image>(std::string("icons/back.svg"), look::Ink);
        c->get<Image>()->setPreserveAspect(true);
        c->add<Button>()->bind(uiManagerNode, close);
    }

    Node* scroll = w.window->createChild("Scroll");
    scroll->setAnchors(0, 0, 1, 1);
    scroll->setOffsets(0, TitleBarHeight, 0, 0);
    scroll->add<ScrollView>();
    w.content = scroll->createChild("Content");
    w.content->setAnchors(0, 0, 1, 0);
    w.window->setActive(false);
    return w;
}

}  // namespace grove
