/*
 * Builds the pieces of a fixed-size design column: the column is centred on its parent and gives
 * FitToScreen its design size, while rows hang from its top edge at offsets the caller chooses, so
 * the caller keeps them from overlapping.
 */
#include "app/scenes/SceneParts.hpp"

#include "app/scenes/FitToScreen.hpp"
#include "app/scenes/Look.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"

namespace grove::parts {

Node* column(Node* parent, const std::string& name, float width, float height) {
    Node* c = parent->createChild(name);
    c->setAnchors(0.5f, 0.5f, 0.5f, 0.5f);
    c->setOffsets(-width / 2, -height / 2, width / 2, height / 2);
    c->add<FitToScreen>(Vec2{width, height});
    return c;
}

Node* textRow(Node* column, const std::string& name, const std::string& text, float top, float height, float size,
              Color color) {
    Node* n = column->createChild(name);
    n->setAnchors(0, 0, 1, 0);
    // Both edges are measured from the column's top: top 100 with height 40 spans 100 to 140.
    n->setOffsets(0, top, 0, top + height);
    auto* l = n->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(size);
    l->setColor(color);
    l->setWrap(true);
    return n;
}

Node* buttonRow(Node* column, const std::string& name, const std::string& text, float top, bool accent) {
    Node* b = column->createChild(name);
    b->setAnchors(0, 0, 1, 0);
    b->setOffsets(0, top, 0, top + ButtonHeight);
    // Half the height as the radius, 44 of 88, makes each end a half circle.
    b->add<Image>(accent ? look::Amber : look::Control)->setCornerRadius(ButtonHeight / 2);
    auto* l = b->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(32);
    l->setColor(accent ? look::Night : look::Ink);
    b->add<Button>();
    return b;
}

}  // namespace grove::parts
