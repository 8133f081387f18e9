#include "settings/DataManager.hpp"

#include <stdexcept>

#include "engine/Scene.hpp"
#include "settings/ModelManager.hpp"
#include "settings/SaveFailureListener.hpp"

namespace grove {

namespace {

// The stored image, in the order it is written and read: 18 integers and 2 texts.
struct IntKey {
    const char* key;
    int ModelManager::*field;
};
struct TextKey {
    const char* key;
    std::string ModelManager::*field;
};
struct StoredKey {
    const IntKey* i;
    const TextKey* t;
};

constexpr IntKey kIsFirstOpen{"IsFirstOpen", &ModelManager::IsFirstOpen};
constexpr IntKey kInts[] = {
    {"ClockStyleId", &ModelManager::ClockStyleId},   {"Time24Mode", &ModelManager::Time24Mode},
    {"FlipClcokMode", &ModelManager::FlipClcokMode}, {"ShowSecondMode", &ModelManager::ShowSecondMode},
    {"ShowWeek", &ModelManager::ShowWeek},           {"ShowDay", &ModelManager::ShowDay},
    {"ShowCardLine", &ModelManager::ShowCardLine},   {"ShowAlarm", &ModelManager::ShowAlarm},
    {"ShowAphorism", &ModelManager::ShowAphorism},   {"TomatoClockAlamTime", &ModelManager::TomatoClockAlamTime},
};
constexpr TextKey kStartText{"TomatoClockAlamStartTimeToString", &ModelManager::TomatoClockAlamStartTimeToString};
constexpr IntKey kInts2[] = {
    {"AlmClipId", &ModelManager::AlmClipId},         {"BgmClipId", &ModelManager::BgmClipId},
    {"FontId", &ModelManager::FontId},               {"FontColorId", &ModelManager::FontColorId},
    {"BgColorId", &ModelManager::BgColorId},         {"BgImageId", &ModelManager::BgImageId},
    {"TimeBgColorId", &ModelManager::TimeBgColorId},
};
constexpr TextKey kLanguage{"DisplayLanguage", &ModelManager::DisplayLanguage};
// Written with the twenty, after them, in the same write.
constexpr IntKey kPrivacy{"PrivacyAccepted", &ModelManager::PrivacyAccepted};
// The chosen tree lasts too, under its own key after the privacy flag.
constexpr IntKey kTreeId{"TreeId", &ModelManager::TreeId};
// Focus records still to be written, saved in the same write as the period's end.
constexpr TextKey kPending{"PendingRecords", &ModelManager::PendingRecords};

template <class F>
void eachKey(F&& f) {
    f(StoredKey{&kIsFirstOpen, nullptr});
    for (auto& k : kInts) f(StoredKey{&k, nullptr});
    f(StoredKey{nullptr, &kStartText});
    for (auto& k : kInts2) f(StoredKey{&k, nullptr});
    f(StoredKey{nullptr, &kLanguage});
}

}  // namespace

ModelManager& DataManager::model() {
    if (!modelManager) throw std::runtime_error("DataManager has no settings record (object \"ModelManager\")");
    return *modelManager;
}

void DataManager::start() {
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    TryGetData();
}

void DataManager::TryGetData() {
    ModelManager& m = model();
    m.*(kPrivacy.field) = services().prefs->getInt(kPrivacy.key);
    if (services().prefs->getInt("IsFirstOpen") != 0) {
        GetData();
        return;
    }
    // The defaults are about to replace whatever the store holds: keep that first, so that a
    // hand-edited flag (the text "1", say) never costs the settings beside it.
    const auto held = services().prefs->entries();
    if (!held.empty()) {
        std::string flag = "missing";
        for (const auto& [key, value] : held)
            if (key == "IsFirstOpen") flag = "\"" + value + "\"";
        services().prefs->keepCopyAside("it holds " + std::to_string(held.size()) +
                                        " keys but its first-start flag \"IsFirstOpen\" (" + flag +
                                        ") does not read as a non-zero integer, so the defaults replace them");
    }
    m.IsFirstOpen = 1;
    SetData();
}

void DataManager::GetData() {
    ModelManager& m = model();
    PreferenceStore& p = *services().prefs;
    eachKey([&](const StoredKey& k) {
        if (k.i)
            m.*(k.i->field) = p.getInt(k.i->key);
        else
            m.*(k.t->field) = p.getString(k.t->key);
    });
    m.*(kPrivacy.field) = p.getInt(kPrivacy.key);
    m.*(kTreeId.field) = p.getInt(kTreeId.key);
    m.*(kPending.field) = p.getString(kPending.key);
}

void DataManager::SetData() {
    ModelManager& m = model();
    PreferenceStore& p = *services().prefs;
    services().log->info("SetData");
    try {
        // All twenty keys and the privacy flag reach the disk in one write.
        PreferenceBatch batch(p);
        eachKey([&](const StoredKey& k) {
            if (k.i)
                p.setInt(k.i->key, m.*(k.i->field));
            else
                p.setString(k.t->key, m.*(k.t->field));
        });
        p.setInt(kPrivacy.key, m.*(kPrivacy.field));
        p.setInt(kTreeId.key, m.*(kTreeId.field));
        // Absent while nothing waits, as in every store written before the key existed.
        if (!m.PendingRecords.empty() || p.hasKey(kPending.key)) p.setString(kPending.key, m.*(kPending.field));
        batch.commit();
    } catch (const PreferenceWriteError& e) {
        // The change stays on screen; tell the user a restart would lose it. The caller still
        // stops here, and the error is logged where it lands.
        if (!saveNotice_) saveNotice_ = scene()->findComponent<SaveFailureListener>("SaveNotice");
        if (saveNotice_) saveNotice_->saveFailed(e.errorNumber());
        throw;
    }
}

void DataManager::printdata() {
    ModelManager& m = model();
    Log& log = *services().log;
    eachKey([&](const StoredKey& k) {
        if (k.i)
            log.info(std::string("modelManager.") + k.i->key + ":" + std::to_string(m.*(k.i->field)));
        else
            log.info(std::string("modelManager.") + k.t->key + ":" + m.*(k.t->field));
    });
}

}  // namespace grove
