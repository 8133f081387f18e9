#pragma once
// Finding a peer component by the name of its scene object, when a missing one is an error.
#include <stdexcept>
#include <string>

#include "engine/Component.hpp"
#include "engine/Scene.hpp"

namespace grove {

// The component on the named scene object, or an error naming what is missing.
template <class T>
T* bindTo(const Component& who, const char* objectName, const char* what) {
    T* found = who.scene()->template findComponent<T>(objectName);
    if (!found) throw std::runtime_error(std::string(what) + ": no object \"" + objectName + "\" with the component it needs");
    return found;
}

}  // namespace grove
