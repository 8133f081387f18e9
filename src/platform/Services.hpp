#pragma once
#include "platform/AudioOutput.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/Device.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Random.hpp"
#include "platform/ServiceExtensions.hpp"
#include "platform/TextMetrics.hpp"
#include "platform/TextResources.hpp"

namespace grove {

// The platform services a scene runs on. Non-owning: whoever starts the app owns them and
// keeps them alive for as long as any scene exists.
struct Services {
    DeviceClock* clock = nullptr;
    PreferenceStore* prefs = nullptr;
    TextResources* text = nullptr;
    Files* files = nullptr;
    AudioOutput* audio = nullptr;
    Device* device = nullptr;
    Log* log = nullptr;
    Random* random = nullptr;
    TextMetrics* metrics = nullptr;  // null where no fonts are drawn: layouts estimate
    ServiceExtensions extensions{};  // the app's own services (see ServiceExtensions.hpp)
};

}  // namespace grove
