#pragma once
#include "platform/AdLayer.hpp"
#include "platform/AudioOutput.hpp"
#include "platform/DeviceClock.hpp"
#include "platform/Device.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Random.hpp"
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
    AdLayer* ads = nullptr;
    TextMetrics* metrics = nullptr;  // null where no fonts are drawn: layouts estimate
};

}  // namespace grove
