/*
 * Connects the style window to the model's look settings. A typed or preset code is checked, then
 * written into the model, then the main screen is told, and last the window redraws its code and
 * preset marks from the model. That order matters: nothing is changed by a refused code, and the
 * redraw reads StyleID only after the main screen has had its turn. Managers are looked up on
 * first use and kept.
 */
#include "style/MyStyle.hpp"

#include <stdexcept>

#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/TextInput.hpp"
#include "language/LanguageManager.hpp"
#include "options/OptionSwitch.hpp"
#include "platform/SafeText.hpp"
#include "settings/ModelManager.hpp"
#include "style/StyleCode.hpp"
#include "ui/MainScreen.hpp"

namespace grove {

namespace {
// The most of a pasted text that the field keeps: far more than a code, and a line that can
// still be drawn.
constexpr size_t PasteLimit = 256;

// Cuts after n whole UTF-8 characters, never inside one: continuation bytes (10xxxxxx) are not
// counted. With n = 2, "aéb" counts "a" and the first byte of "é", skips its second byte, and
// stops at "b", giving "aé".
std::string firstChars(const std::string& text, size_t n) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n) return text.substr(0, i);
    return text;
}
}  // namespace

ModelManager& MyStyle::model() {
    if (!modelManager) modelManager = bindTo<ModelManager>(*this, "ModelManager", "MyStyle");
    return *modelManager;
}

void MyStyle::start() {
    model();
    intUI();
}

void MyStyle::intUI() {
    Log& log = *services().log;
    log.info("MyStyle intUI");
    ModelManager& m = model();
    if (styleId) styleId->setText(m.StyleID);
    log.info("modelManager.StyleID:   " + m.StyleID);
    checkStyleID();
}

void MyStyle::checkStyleID() {
    const std::string& current = model().StyleID;
    // The lists are filled separately and may differ in length, so the loop ends with the shorter
    // of codes and labels, and a missing mark is skipped. Presets holding the same code all read
    // "Selected".
    for (size_t i = 0; i < TheStyleID.size() && i < BtnName.size(); ++i) {
        const bool selected = TheStyleID[i] == current;
        if (BtnName[i]) BtnName[i]->setText(selected ? "Selected" : "Apply");
        if (i < SelectedMark.size() && SelectedMark[i]) SelectedMark[i]->setActive(selected);
    }
}

void MyStyle::CopyText() {
    if (!styleId) throw std::runtime_error("MyStyle: styleId is not assigned");
    services().device->setClipboardText(styleId->text());
}

void MyStyle::PasteText() {
    Log& log = *services().log;
    log.info("PasteText");
    const std::string str = services().device->clipboardText();
    log.info("str:   " + safeText(str));
    if (!input) throw std::runtime_error("MyStyle: input is not assigned");
    // Only the field's text is cut here; the code's length and format are judged later, in
    // ReadStyleId.
    input->setText(firstChars(str, PasteLimit));
}

void MyStyle::logSettings() {
    Log& log = *services().log;
    const ModelManager& m = model();
    for (const StyleCode::Field& f : StyleCode::fields())
        log.info(std::string("modelManager.") + f.name + ":" + std::to_string(m.*(f.setting)));
}

// Each way out leaves a message in tips, so the text on screen belongs to the latest attempt.
// Input and tips are required and checked before anything is read.
void MyStyle::ReadStyleId() {
    Log& log = *services().log;
    log.info("ReadStyleId");
    if (!input || !tips) throw std::runtime_error("MyStyle: input or tips is not assigned");
    const std::string e = input->text();
    if (e.empty()) {
        log.info("Input StyleID");
        tips->setText("Input StyleID");
        return;
    }
    log.info("input.text.Length:  " + std::to_string(StyleCode::length(e)));
    // Counts characters, not bytes, and runs before check so that a text of the wrong length is
    // refused without parsing its fields.
    if (StyleCode::length(e) != StyleCode::Length) {
        tips->setText("ID format error");
        return;
    }
    log.info("ReadStyleId: e:  " + safeText(e));
    bool accepted = false;
    try {
        accepted = StyleCode::check(e);
    } catch (const StyleCode::NotANumber& notANumber) {
        // A field that is not a number is a format error like any other: the message says so,
        // rather than leaving an earlier one (say, a success) on screen.
        log.error(notANumber.what());
    }
    if (!accepted) {
        log.info("输入的ID格式错误");
        tips->setText("ID format error");
        return;
    }
    // From here on the code is known to be readable and in range, which apply itself does not
    // test.
    StyleCode::apply(StyleCode::read(e), model());
    logSettings();
    log.info("新风格应用成功");
    if (!uiManager) uiManager = bindTo<MainScreen>(*this, "UIManager", "MyStyle");
    uiManager->ReadStyleId();
    tips->setText("Successful application of new style");
    // Must come after the main screen's call: apply writes only the numeric settings, not the
    // StyleID text that intUI shows and compares with the presets.
    intUI();
}

// An index outside the preset list is ignored.
void MyStyle::DoStyleChange(int e) {
    if (e >= 0 && e < int(TheStyleID.size())) StyleChangeMode(TheStyleID[size_t(e)]);
}

// Takes the same steps as ReadStyleId but reports a refused code only in the log, leaving tips
// alone. The code's pieces must be numbers, since NotANumber passes on to the caller here.
void MyStyle::StyleChangeMode(const std::string& a) {
    if (!StyleCode::check(a)) {
        services().log->info("输入的ID格式错误");
        return;
    }
    StyleCode::apply(StyleCode::read(a), model());
    logSettings();
    if (!uiManager) uiManager = bindTo<MainScreen>(*this, "UIManager", "MyStyle");
    uiManager->ReadStyleId();
    intUI();
}

void MyStyle::JumptoURL() {
    services().log->info(std::string("JumptoURL ") + MakerPage);
    if (!services().device->openUrl(MakerPage)) services().log->error(std::string("the maker's page cannot be opened: ") + MakerPage);
}

void MyStyle::IntLanguage() {
    if (!languageManager) languageManager = bindTo<LanguageManager>(*this, "LanguageManager", "MyStyle");
    if (title) title->setText(languageManager->ShowWord(120000));
    // Word ids follow the list position, so captions[6] takes 120007; an eighth caption would get
    // 120008, the placeholder's word.
    for (size_t i = 0; i < captions.size(); ++i)
        if (captions[i]) captions[i]->setText(languageManager->ShowWord(120001 + int(i)));
    if (input) input->setPlaceholder(languageManager->ShowWord(120008));
}

}  // namespace grove
