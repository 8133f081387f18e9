#pragma once
// A line at the top of a sound window that says no sound output could be opened, so a tap on a
// preview that stays silent is not a mystery. Shown only while the output is unavailable, in
// the display language.
#include <string>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;

class NoSoundTips : public Component {
public:
    // The window's tips label; its node is shown and hidden.
    Label* tips = nullptr;

    static constexpr int WordId = 210005;
    // The built-in words, in the display language ("Chinese" or any other: English), used when
    // the word table cannot answer.
    static std::string message(const std::string& language);

    void start() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
    std::string language_ = "-";
    // Found on the first refresh that needs them and kept.
    ModelManager* modelManager_ = nullptr;
    LanguageManager* languageManager_ = nullptr;
};

}  // namespace grove
