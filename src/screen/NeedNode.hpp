#pragma once
// The main-screen controller's parts (UIManager, its window stack and look applier) reach the
// scene objects it holds through this: an object the scene did not assign is an error that
// names it.
#include <stdexcept>
#include <string>

#include "engine/Node.hpp"

namespace grove::uimanager {

inline Node& need(Node* n, const char* what) {
    if (!n) throw std::runtime_error(std::string("UIManager: ") + what + " is not assigned");
    return *n;
}

}  // namespace grove::uimanager
