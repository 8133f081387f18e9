#include "sound/AudioManager.hpp"

#include <stdexcept>
#include <string>

#include "engine/Scene.hpp"
#include "engine/SoundPlayer.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void AudioManager::awake() {
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    loadClips();
}

// A clip names its file; the audio output decodes it when it first plays. A missing file leaves
// a clip without sound, so everything else (choices, previews, the alarm) works and is silent.
void AudioManager::loadClips() {
    almClip.clear();
    bgmClip.clear();
    std::vector<std::string> missing;
    const auto load = [&](std::string_view name, std::string clipName) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::move(clipName);
        clip->path = services().text ? services().text->assetPath("sounds/" + std::string(name) + ".ogg") : "";
        if (clip->path.empty()) missing.emplace_back(name);
        return AudioClipPtr(std::move(clip));
    };
    for (size_t i = 0; i < AlarmNames.size(); ++i) almClip.push_back(load(AlarmNames[i], "alarm " + std::to_string(i)));
    for (size_t i = 0; i < BgmNames.size(); ++i) bgmClip.push_back(load(BgmNames[i], std::to_string(i)));
    if (!missing.empty()) {
        std::string list;
        for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
        services().log->error(std::to_string(missing.size()) + " of " + std::to_string(almClip.size() + bgmClip.size()) +
                              " sounds are missing from the resource folder and stay silent: " + list);
    }
}

SoundPlayer& AudioManager::player() {
    if (!bgmAudio) throw std::runtime_error("AudioManager has no background player (bgmAudio)");
    return *bgmAudio;
}

const AudioClipPtr& AudioManager::clipAt(const std::vector<AudioClipPtr>& list, int id, const char* what) const {
    if (id < 0 || size_t(id) >= list.size())
        throw std::out_of_range(std::string(what) + " " + std::to_string(id) + " does not exist");
    return list[size_t(id)];
}

void AudioManager::PlayAlamAudio() {
    if (!modelManager) throw std::runtime_error("AudioManager has no settings record (object \"ModelManager\")");
    const int id = modelManager->AlmClipId;
    services().log->info("modelManager.AlmClipId  : " + std::to_string(id));
    if (id != -1) player().playOneShot(clipAt(almClip, id, "alarm sound"));
}

void AudioManager::TryPlayAlarmAudio(int id) { player().playOneShot(clipAt(almClip, id, "alarm sound")); }

void AudioManager::PlayBgm() {
    if (!modelManager) throw std::runtime_error("AudioManager has no settings record (object \"ModelManager\")");
    const int id = modelManager->BgmClipId;
    if (id == -1) return;
    SoundPlayer& p = player();
    p.setClip(clipAt(bgmClip, id, "background sound"));
    p.play();
}

void AudioManager::StopBgm() {
    SoundPlayer& p = player();
    if (!bgmClip.empty()) p.setClip(bgmClip[0]);
    p.stop();
}

void AudioManager::TryPlayBgm(int id) {
    SoundPlayer& p = player();
    p.setClip(clipAt(bgmClip, id, "background sound"));
    p.play();
}

}  // namespace grove
