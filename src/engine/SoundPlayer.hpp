#pragma once
// A sound channel with a settable clip (the background channel of the audio output), and
// one-shots that overlap on top of it.
#include "engine/Component.hpp"
#include "platform/AudioOutput.hpp"

namespace grove {

class SoundPlayer : public Component {
public:
    void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    const AudioClipPtr& clip() const { return clip_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void play();
    void stop();
    bool isPlaying() const;
    void playOneShot(const AudioClipPtr& clip);

    std::unique_ptr<Component> clone(const CloneMap&) const override;

private:
    AudioClipPtr clip_;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace grove
