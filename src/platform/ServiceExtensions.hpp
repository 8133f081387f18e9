#pragma once
// Services of an app's own that ride along with the platform's: the engine hands them to every
// component without knowing what they are. One object per type, found by that type.
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace grove {

class ServiceExtensions {
public:
    // Non-owning, like the rest of the services; null takes it away again.
    template <class T>
    void set(T* service) {
        for (auto& [type, object] : entries_)
            if (type == typeid(T)) {
                object = service;
                return;
            }
        entries_.emplace_back(typeid(T), service);
    }
    // The object set for exactly this type, or nullptr.
    template <class T>
    T* get() const {
        for (const auto& [type, object] : entries_)
            if (type == typeid(T)) return static_cast<T*>(object);
        return nullptr;
    }

private:
    std::vector<std::pair<std::type_index, void*>> entries_;
};

}  // namespace grove
