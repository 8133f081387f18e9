/*
 * Fills the windows for the alarm sound, the background sound and the display language, and
 * creates the language and audio managers under the scene's root. Each window builder adds a
 * setting component to the window, then appends rows from top to bottom, so the order of the calls
 * is the order on screen. The sound windows record captions and options in the same loop, which
 * keeps both lists in step with the sound's index. Captions are created without text here.
 */
#include "app/scenes/OptionWindows.hpp"

#include <string>

#include "app/scenes/ChoiceMark.hpp"
#include "app/scenes/Look.hpp"
#include "appearance/Contrast.hpp"
#include "app/scenes/RowOption.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "app/scenes/Windows.hpp"
#include "sound/BgmSetting.hpp"
#include "options/OptionRows.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Slider.hpp"
#include "engine/SoundPlayer.hpp"
#include "language/LanguageManager.hpp"
#include "sound/AudioManager.hpp"
#include "sound/NoSoundTips.hpp"
#include "sound/PlayAlarmAudioBtn.hpp"
#include "sound/PlayBgmBtn.hpp"
#include "sound/SoundLevelRow.hpp"

namespace grove {

namespace {

constexpr float RowHeight = 96;  // a row's own height; rows stand 10 units apart
constexpr float RowGap = 10;
// Strip kept free at a row's right end for the preview button; the same width is passed to the
// option and added to the caption's clearance, so change it in one place only.
constexpr float PlayWidth = 112;

Label* windowTitle(WindowLayout& layout) { return layout.title->get<Label>(); }

// One option cell, named by its index: the row's panel, the next block of the window.
Node* cellRow(WindowLayout& layout, int index) {
    Node* r = layout.content->createChild(std::to_string(index));
    r->add<Image>(RowPanel)->setCornerRadius(RowRadius);
    return layout.add(r, RowHeight, RowGap);
}

// `name` names the node and is not shown as text. `right` is the clearance from the row's right
// edge, so the caption grows and shrinks with the row.
Label* captionIn(Node* r, const std::string& name, float right) {
    Node* c = r->createChild(name);
    c->setAnchors(0, 0, 1, 1);
    c->setOffsets(36, 0, -right, 0);
    auto* l = c->add<Label>();
    l->setFont(look::CaptionFont);
    l->setFontSize(34);
    l->setAlign(HAlign::Left, VAlign::Middle);
    l->setColor(look::Ink);
    return l;
}

// Makes an 84 by 76 button: its left edge is 112 - 8 = 104 units from the row's right edge and its
// right edge 20. No click is bound here; that is left to the caller or to the component it adds.
Node* previewButton(Node* r, const char* name) {
    Node* b = r->createChild(name);
    b->setAnchors(1, 0.5f, 1, 0.5f);
    b->setOffsets(-PlayWidth + 8, -38, -20, 38);
    b->add<Image>(look::Control)->setCornerRadius(38);
    b->add<Button>();
    return b;
}

// The picture keeps its proportions because the inset button is wider than it is high.
Node* icon(Node* parent, const char* name, const char* picture) {
    Node* i = parent->createChild(name);
    i->fill(18);
    i->add<Image>(std::string(picture), look::Ink)->setPreserveAspect(true);
    return i;
}

// Above the sounds: the line that says none of them can be heard, hidden while they can.
void noSoundTips(WindowLayout& layout) {
    // The line starts empty and hidden. Its component sits on the window, not on the line's own
    // node, so hiding the line leaves the component's node active.
    Node* n = paragraph(layout, "NoSoundTips", "", 28, 16);
    auto* l = n->get<Label>();
    l->setColor(look::Amber);
    n->setActive(false);
    layout.window->add<NoSoundTips>()->tips = l;
}

// A level row above the sounds: its caption, then "-", the value and "+" on the right.
Node* stepIn(Node* r, const char* name, const char* sign, float right) {
    return stepButton(r, name, sign, right, 72, look::Control, 18);
}

Node* levelPanel(WindowLayout& layout, const char* name) {
    Node* r = layout.content->createChild(name);
    r->add<Image>(RowPanel)->setCornerRadius(RowRadius);
    layout.add(r, RowHeight, RowGap);
    return r;
}

// Both distances are measured from the row's right edge, so `left` must be the larger: 292 and 92
// give a box 200 wide.
Label* levelValue(Node* r, float left, float right) {
    Node* v = r->createChild("Value");
    v->setAnchors(1, 0, 1, 1);
    v->setOffsets(-left, 0, -right, 0);
    auto* l = v->add<Label>("");
    l->setFont(look::CaptionFont);
    l->setFontSize(30);
    l->setAlign(HAlign::Center, VAlign::Middle);
    l->setColor(look::Ink);
    return l;
}

// The sleep timer's row: its caption, then "-", the value and "+" on the right.
void stepperRow(WindowLayout& layout, const char* name, SoundLevelRow::Kind kind) {
    // The parts are laid out from the right edge inwards: "+" from 20 to 92, the value from 92 to
    // 292, "-" from 292 to 364, and the caption ends at 372, 8 units clear. A change to one width
    // has to be carried through all these sums.
    Node* r = levelPanel(layout, name);
    auto* row = r->add<SoundLevelRow>();
    row->kind = kind;
    row->caption = captionIn(r, "Caption", 20 + 72 + 200 + 72 + 8);
    row->value = levelValue(r, 20 + 72 + 200, 20 + 72);
    // The clicks are bound to the row's node because the SoundLevelRow that handles them lives
    // there, not on the buttons.
    stepIn(r, "Up", "+", 20)->get<Button>()->bind(r, &SoundLevelRow::Up);
    stepIn(r, "Down", "\u2212", 20 + 72 + 200)->get<Button>()->bind(r, &SoundLevelRow::Down);
}

// A volume's row: its caption, the slider, and the value ("70%") at the right end. The filled
// part wears the accent of the choice marks; the window's panel is the same dark on every look.
constexpr float CaptionWidth = 190, ValueWidth = 104;
void volumeRow(WindowLayout& layout, const char* name, SoundLevelRow::Kind kind) {
    Node* r = levelPanel(layout, name);
    auto* row = r->add<SoundLevelRow>();
    row->kind = kind;
    row->caption = captionIn(r, "Caption", 0);
    // The caption comes stretched over the whole row; it is pinned to the left here, from 36 to
    // 226. The slider starts at 226 and ends 120 units before the right edge, where the value's
    // box begins, so the slider alone takes up any change in the row's width.
    row->caption->node()->setAnchors(0, 0, 0, 1);
    row->caption->node()->setOffsets(36, 0, 36 + CaptionWidth, 0);
    row->value = levelValue(r, 16 + ValueWidth, 16);
    Node* s = r->createChild("Slider");
    s->setAnchors(0, 0, 1, 1);
    s->setOffsets(36 + CaptionWidth, 0, -16 - ValueWidth, 0);
    // The row's colour is laid over the window panel's first, so the accent is chosen for the
    // colour that really lies behind the slider.
    const MarkColours accent = markColoursFor(contrast::over(RowPanel, look::Panel));
    row->slider = Slider::build(s, {look::Control, accent.ring, look::Ink, look::Night});
}

}  // namespace

void buildAlarmAudioWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<AlarmAudioSetting>();
    w->title = windowTitle(layout);
    noSoundTips(layout);
    volumeRow(layout, "AlarmVolume", SoundLevelRow::AlarmVolume);
    const int n = int(AudioManager::AlarmNames.size());
    // The index names the row, gives the option its value and is the position in both lists, so
    // all of them follow the order of AlarmNames.
    for (int i = 0; i < n; ++i) {
        Node* r = cellRow(layout, i);
        // The caption keeps 212 units free: the preview strip and 100 more beside it.
        w->names.push_back(captionIn(r, std::string(AudioManager::AlarmNames[size_t(i)]), PlayWidth + 100));
        auto* option = rowOption<AlarmAudioSettingSwitch>(r, "AlarmAudioSettingSwitch", PlayWidth);
        option->value = i;
        w->options.push_back(option->node());
        // The preview registers its own click when it starts.
        Node* play = previewButton(r, "PlayAlarmAudioBtn");
        play->add<PlayAlarmAudioBtn>();
        icon(play, "IdleIcon", "icons/play.svg");
    }
}

void buildBgmWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<BgmSetting>();
    w->title = windowTitle(layout);
    noSoundTips(layout);
    volumeRow(layout, "BgmVolume", SoundLevelRow::BgmVolume);
    // Only this window has a sleep timer; it goes between the volume and the first sound.
    stepperRow(layout, "BgmSleep", SoundLevelRow::BgmSleep);
    const int n = int(AudioManager::BgmNames.size());
    for (int i = 0; i < n; ++i) {
        Node* r = cellRow(layout, i);
        w->names.push_back(captionIn(r, std::string(AudioManager::BgmNames[size_t(i)]), PlayWidth + 100));
        auto* option = rowOption<BgmSettingSwitch>(r, "BgmSettingSwitch", PlayWidth);
        option->value = i;
        w->options.push_back(option->node());
        Node* play = previewButton(r, "PlayBgmBtn");
        auto* preview = play->add<PlayBgmBtn>();
        // Both icons fill the same place in the button, so the stop icon starts hidden or the two
        // would be drawn over each other.
        preview->IdleIcon = icon(play, "IdleIcon", "icons/play.svg");
        preview->PlayingIcon = icon(play, "PlayingIcon", "icons/stop.svg");
        preview->PlayingIcon->setActive(false);
        // The window routes the preview's click.
        play->get<Button>()->bind(play, &PlayBgmBtn::PlayBgmBtnClick);
    }
}

void buildLanguageWindow(WindowLayout& layout, Node*) {
    // With no preview button, the caption keeps only 100 units free and the option gets a
    // right-hand strip of 0. The choice is carried as the language's name, not as an index as for
    // the sounds, so these strings are values and not just captions.
    auto* w = layout.window->add<LanguageSetting>();
    w->title = windowTitle(layout);
    const char* languages[] = {"English", "Chinese"};
    for (int i = 0; i < 2; ++i) {
        Node* r = cellRow(layout, i);
        captionIn(r, "Text", 100);
        auto* option = rowOption<LanguageSettingSwitch>(r, "LanguageSettingSwitch", 0);
        option->text = languages[i];
        w->options.push_back(option->node());
    }
}

// The player is a child of the audio manager's node and is handed to it at once. Looping makes a
// background sound start again when it reaches its end.
void buildLanguageAndSound(Node* root) {
    root->createChild("LanguageManager")->add<LanguageManager>();
    Node* audio = root->createChild("AudioManager");
    auto* audioManager = audio->add<AudioManager>();
    Node* player = audio->createChild("bgmAudio");
    audioManager->bgmAudio = player->add<SoundPlayer>();
    audioManager->bgmAudio->setLoop(true);
}

}  // namespace grove
