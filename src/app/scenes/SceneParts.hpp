#pragma once
// Small layout pieces shared by the developer scenes ("Example", "BorvelHM").
#include <string>

#include "engine/Button.hpp"
#include "engine/Node.hpp"

namespace grove::parts {

// A centred column `width` x `height` units in the middle of the screen, scaled to fit it.
Node* column(Node* parent, const std::string& name, float width, float height);
// A label filling a row of the column, `top` pixels down.
Node* textRow(Node* column, const std::string& name, const std::string& text, float top, float height, float size,
              Color color);
// A rounded button across the column, `top` pixels down; the caller binds it.
Node* buttonRow(Node* column, const std::string& name, const std::string& text, float top, bool accent = false);

constexpr float ButtonHeight = 88;
constexpr float ButtonStep = 104;

}  // namespace grove::parts
