#pragma once
// The captions of a window that has no option list of its own (the display window, the privacy
// notice and its explanation): each label with the word id it shows.
#include <utility>
#include <vector>

#include "engine/Component.hpp"

namespace grove {

class Label;
class LanguageManager;

class WindowWords : public Component {
public:
    LanguageManager* languageManager = nullptr;
    std::vector<std::pair<Label*, int>> words;

    void IntLanguage();
};

}  // namespace grove
