#pragma once
// The advertising layer is the app's own service, not the engine's: whoever starts the app puts
// it among the services' extensions, and the advertising components find it there.
#include "platform/AdLayer.hpp"
#include "platform/Services.hpp"

namespace grove {

inline void provideAdLayer(Services& services, AdLayer* layer) { services.extensions.set<AdLayer>(layer); }
// Null when the app runs without one (engine tests, plain stages).
inline AdLayer* adLayer(const Services& services) { return services.extensions.get<AdLayer>(); }

}  // namespace grove
