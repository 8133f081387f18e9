/*
 * Turns sound choices and levels into calls on the background player and the audio output. The
 * play, stop and volume methods change shared state (the settings, the duck, the alarm's rise, the
 * end of the sleep countdown), and applyGains alone computes the output's three gains from it.
 * update moves the time-dependent part on: it lets the duck recover, stops the background once the
 * sleep fade is over and refreshes the gains. awake has to run first, since the clip lists are
 * empty until then.
 */
#include "sound/AudioManager.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Scene.hpp"
#include "engine/SoundPlayer.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

void AudioManager::awake() {
    if (!modelManager) modelManager = scene()->findComponent<ModelManager>("ModelManager");
    loadClips();
    if (services().prefs) settings_ = SoundSettings::load(*services().prefs, *services().log);
    applyGains();
}

// A clip names its file; the audio output decodes it when it first plays. A missing file leaves
// a clip without sound, so everything else (choices, previews, the alarm) works and is silent.
void AudioManager::loadClips() {
    almClip.clear();
    bgmClip.clear();
    std::vector<std::string> missing;
    // Returns a clip even when no path was found, so that a clip's index stays its sound id;
    // leaving one out would shift the stored choices after it.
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

// The reference points into the list and lasts until loadClips refills it. An id of -1 throws
// here, so PlayAlamAudio and PlayBgm, where it means no sound, return before asking.
const AudioClipPtr& AudioManager::clipAt(const std::vector<AudioClipPtr>& list, int id, const char* what) const {
    if (id < 0 || size_t(id) >= list.size())
        throw std::out_of_range(std::string(what) + " " + std::to_string(id) + " does not exist");
    return list[size_t(id)];
}

void AudioManager::PlayAlamAudio() {
    if (!modelManager) throw std::runtime_error("AudioManager has no settings record (object \"ModelManager\")");
    const int id = modelManager->AlmClipId;
    services().log->info("modelManager.AlmClipId  : " + std::to_string(id));
    if (id == -1) return;
    // Comes before the duck: an id without a clip throws here and leaves the background at its
    // level.
    player().playOneShot(clipAt(almClip, id, "alarm sound"));
    // The background steps down at once, under the alarm, until the alarm ends.
    alarmSounding_ = true;
    duckDb_ = DuckDecibels;
    applyGains();
}

void AudioManager::TryPlayAlarmAudio(int id) { player().playOneShot(clipAt(almClip, id, "alarm sound")); }

// Leaves alarmSounding_ alone, because update holds the duck for as long as the output reports the
// loop playing. The id is checked even when there is no output.
void AudioManager::PlayWakeAlarm(int id, double rise) {
    const AudioClipPtr& clip = clipAt(almClip, id, "alarm sound");
    AudioOutput* out = services().audio;
    if (!out) return;
    wakeRise_ = std::clamp(rise, 0.0, 1.0);
    duckDb_ = DuckDecibels;
    applyGains();  // the stream's gain before its first sample
    out->playAlarmLoop(clip);
}

void AudioManager::SetWakeAlarmRise(double rise) {
    wakeRise_ = std::clamp(rise, 0.0, 1.0);
    applyGains();
}

// The duck is not lifted here; update starts the recovery when it finds the loop no longer
// playing.
void AudioManager::StopWakeAlarm() {
    if (AudioOutput* out = services().audio) out->stopAlarmLoop();
}

void AudioManager::StopAlarmAudio() {
    if (AudioOutput* out = services().audio) out->stopOneShots();
}

void AudioManager::PlayBgm() {
    if (!modelManager) throw std::runtime_error("AudioManager has no settings record (object \"ModelManager\")");
    const int id = modelManager->BgmClipId;
    if (id == -1) return;
    SoundPlayer& p = player();
    p.setClip(clipAt(bgmClip, id, "background sound"));
    // Before play, so that a fade left from an earlier countdown is out of the gain when the sound
    // begins.
    startSleepTimer();
    p.play();
}

void AudioManager::StopBgm() {
    SoundPlayer& p = player();
    if (!bgmClip.empty()) p.setClip(bgmClip[0]);
    // Without this, update would find the fade over on each later call and stop the background
    // again.
    sleepEnds_ = -1.0;
    applyGains();
    p.stop();
}

void AudioManager::TryPlayBgm(int id) {
    SoundPlayer& p = player();
    p.setClip(clipAt(bgmClip, id, "background sound"));
    startSleepTimer();
    p.play();
}

void AudioManager::startSleepTimer() {
    // With 30 minutes chosen at engine time 100, the countdown ends at 1900 and the sound stops at
    // 1920, after the fade.
    sleepEnds_ = settings_.BgmSleepMinutes > 0 ? scene()->time() + settings_.BgmSleepMinutes * 60.0 : -1.0;
    applyGains();
}

double AudioManager::sleepSecondsLeft() const {
    if (sleepEnds_ < 0) return -1.0;
    return std::max(0.0, sleepEnds_ + SleepFadeSeconds - scene()->time());
}

void AudioManager::save() {
    if (!services().prefs) return;
    try {
        settings_.save(*services().prefs);
    } catch (const PreferenceWriteError& e) {
        // The level stays as set for this run; the store has logged why it could not keep it.
        services().log->error(std::string("sound settings not saved: ") + e.what());
    }
}

void AudioManager::SetBgmVolume(int percent, bool keep) {
    settings_.BgmVolume = std::clamp(percent, 0, 100);
    applyGains();
    if (keep) save();
}

void AudioManager::SetAlarmVolume(int percent, bool keep) {
    settings_.AlarmVolume = std::clamp(percent, 0, 100);
    applyGains();
    if (keep) save();
}

void AudioManager::SetBgmSleepMinutes(int minutes) {
    const auto& c = SoundSettings::SleepChoices;
    // Unlike the volumes, which are clamped, a value off the list is refused before anything
    // changes.
    if (std::find(c.begin(), c.end(), minutes) == c.end())
        throw std::out_of_range("sleep timer of " + std::to_string(minutes) + " minutes is not a choice");
    settings_.BgmSleepMinutes = minutes;
    // With nothing playing the countdown stays off; the next PlayBgm or TryPlayBgm starts it.
    if (bgmAudio && bgmAudio->isPlaying()) startSleepTimer();
    else sleepEnds_ = -1.0;
    save();
}

void AudioManager::update() {
    AudioOutput* out = services().audio;
    // Also cleared when there is no output, so the duck cannot be held by an alarm nobody can hear
    // end.
    if (alarmSounding_ && !(out && out->oneShotPlaying())) alarmSounding_ = false;
    const bool ringing = out && out->alarmLoopPlaying();
    if (!alarmSounding_ && !ringing && duckDb_ < 0.0) {
        // DuckDecibels is negative, so subtracting raises the level: from -12 dB, a 0.5 s step
        // adds 3 and gives -9. The min ends the climb at exactly 0, which also ends the frame
        // requests.
        duckDb_ = std::min(0.0, duckDb_ - DuckDecibels * scene()->deltaTime() / RecoverSeconds);
        // Back in small steps: frames keep coming until the background is at its level.
        if (duckDb_ < 0.0) scene()->requestFrame(1.0 / 30.0);
    }
    if (sleepEnds_ >= 0 && scene()->time() >= sleepEnds_ + SleepFadeSeconds) {
        services().log->info("sleep timer: the background sound stops");
        StopBgm();
    }
    applyGains();
}

// The background: its volume, the duck (in decibels) and the sleep timer's fade, multiplied.
void AudioManager::applyGains() {
    AudioOutput* out = services().audio;
    if (!out) return;
    double fade = 1.0;
    // Falls in a straight line from the countdown's end: 5 s into the 20 s fade gives 0.75.
    if (sleepEnds_ >= 0 && scene() && scene()->time() > sleepEnds_)
        fade = std::clamp(1.0 - (scene()->time() - sleepEnds_) / SleepFadeSeconds, 0.0, 1.0);
    // Decibels become a factor through 10^(dB/20): at -12 dB that is about 0.25, so a volume of 50
    // gives a gain of about 0.126.
    out->setBackgroundGain(settings_.BgmVolume / 100.0 * std::pow(10.0, duckDb_ / 20.0) * fade);
    out->setOneShotGain(settings_.AlarmVolume / 100.0);
    // Only the looped alarm takes the rise: volume 80 at a rise of 0.25 gives 0.2, while one-shots
    // stay at 0.8.
    out->setAlarmGain(settings_.AlarmVolume / 100.0 * wakeRise_);
}

}  // namespace grove
