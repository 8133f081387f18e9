#include "app/scenes/StyleWindow.hpp"

#include <string>

#include "app/scenes/ChoiceMark.hpp"
#include "app/scenes/FacePicture.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/RowOption.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "app/scenes/Windows.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "engine/TextInput.hpp"
#include "language/WindowWords.hpp"
#include "style/MyStyle.hpp"
#include "style/StyleCode.hpp"

namespace grove {

namespace {

constexpr const char* CodeFont = "JetBrains Mono:style=Bold";
constexpr const char* CodeSample = "000000000000000000000000";
constexpr float PreviewRadius = 12;
// The presets' names, one word each from here, in preset order.
constexpr int PresetNameWord = 120020;

// Looks that sit well together, each readable: the digits stand out at 3:1 or more from their
// cards and from the background, and the background stays dark enough for the light date line,
// timer and buttons (checked by the tests).
const char* const kPresets[] = {
    "010101000101010200010002",  // the first-start look: white on grey cards over the pine picture
    "01010001010101010520-119",  // candlelight: warm serif digits on walnut cards
    "00010001010100000620-101",  // ember: amber on black cards, 12-hour
    "010101000101010314210512",  // midnight: ice on dusk-blue cards over the oak picture
    "010100010101010516220422",  // forest: mint on deep green cards over the willow picture
    "01010001000101060124-100",  // paper: black serif digits on white cards over graphite
    "00010002010100041601-102",  // digital: mint segments on black
    "01010105010101050923-102",  // rose: the second flip design on aubergine
    "010100000101000200210125",  // frosted: white on glass panels over the maple at dusk
    "0101000101010002052107-1",  // open air: no panels, candle digits among the ginkgo leaves
};

// A small picture of a look: its face as the face draws itself, in its font and digit colour,
// on its card colour (the first flip design; the second keeps its own cards, as on the main
// screen), over its background colour or picture.
Node* preview(Node* parent, const StyleCode::Values& v) {
    const std::vector<Color> palette = ColorManager::defaultPalette();
    const FontManager fonts;
    auto colour = [&](int id, int fallback) {
        return palette[size_t(id >= 0 && id < int(palette.size()) ? id : fallback)];
    };
    const int face = v[3], font = v[7], digits = v[8], bg = v[9], picture = v[10], card = v[11];

    Node* p = parent->createChild("Preview");
    p->add<Image>(colour(bg, 1))->setCornerRadius(PreviewRadius);
    p->setClipChildren(true);
    if (picture >= 0 && picture <= 7) {
        Node* pic = p->createChild("Picture");
        pic->fill();
        pic->add<Image>("pictures/bg" + std::to_string(picture) + ".svg")->setCover(true);
    }
    const FacePicture f = buildFacePicture(p, face >= 0 && face <= 6 ? face : 0);
    const std::string fontName = fonts.font[size_t(font >= 0 && font <= 6 ? font : 2)];
    for (Label* l : f.digits) {
        l->setFont(fontName);
        l->setColor(colour(digits, 0));
    }
    const Color panel = card == -1 ? Color{0, 0, 0, 1.0f / 255.0f} : colour(card, 2);
    for (Image* i : f.panels) i->setColor(panel);
    return p;
}

// A short note beside a control (the "Copied" after Copy): shown for a moment, then hidden again.
class BriefNote : public Component {
public:
    static constexpr double Seconds = 1.5;
    void show() {
        node()->setActive(true);
        until_ = scene()->time() + Seconds;
        scene()->requestFrame(Seconds);
    }
    void update() override {
        const double left = until_ - scene()->time();
        if (left <= 0)
            node()->setActive(false);
        else
            scene()->requestFrame(left);  // so the loop wakes to hide it
    }

private:
    double until_ = 0;
};

// The look of the result line under the input field: green for an applied code, coral for an
// error, amber for the prompt to type one. Applying a preset takes away an error's look (its
// text stays as it was, unseen), so an old error does not seem to speak of the preset.
class TipsLook : public Component {
public:
    static constexpr Color Success = Color{0.49f, 0.83f, 0.59f, 1};
    static constexpr Color Error = Color{1.0f, 0.54f, 0.48f, 1};
    static constexpr Color Prompt = Color{0.91f, 0.67f, 0.32f, 1};
    Label* text = nullptr;
    Image* band = nullptr;
    // After the apply button or Return: the look of what the line now says.
    void showResult() {
        const std::string& t = text->text();
        const Color c = t == "Successful application of new style" ? Success : t == "Input StyleID" ? Prompt : Error;
        text->setColor(c);
        band->setColor({c.r, c.g, c.b, t.empty() ? 0 : 0.14f});
        error_ = c == Error;
    }
    // After a preset: an error no longer shows.
    void presetApplied() {
        if (!error_) return;
        error_ = false;
        text->setColor({0, 0, 0, 0});
        band->setColor({0, 0, 0, 0});
    }

private:
    bool error_ = false;
};

}  // namespace

void buildStyleWindow(WindowLayout& layout, Node*) {
    Node* win = layout.window;
    auto* style = win->add<MyStyle>();
    style->title = layout.title->get<Label>();

    // The fixed captions, in the order of their words (MyStyle::captions).
    auto caption = [style](Node* n) { style->captions.push_back(n->get<Label>()); };
    style->captions.push_back(sectionHeading(layout, "CurrentHeading", "Current style code", 52, 12));
    Node* codePanel = layout.content->createChild("CodePanel");
    codePanel->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
    layout.add(codePanel, 112, 8);
    Node* code = codePanel->createChild("styleId");
    code->fill(12);
    auto* codeLabel = code->add<Label>();
    codeLabel->setFont(CodeFont);
    codeLabel->setFit({CodeSample}, 0.96f, 0.62f);
    codeLabel->setColor(look::Ink);
    style->styleId = codeLabel;

    Node* copyRow = layout.add(layout.content->createChild("CopyRow"), 80, 16, 300);
    Node* copy = captionButton(copyRow, "CopyText", "Copy");
    caption(copy);
    copy->fill();
    copy->get<Button>()->bind(win, &MyStyle::CopyText);
    // Over the button's caption for a moment: it fits wherever the button does.
    Node* copied = copy->createChild("Copied");
    copied->fill();
    const Image* copyShape = copy->get<Image>();
    copied->add<Image>(copyShape->color())->setCornerRadius(copyShape->cornerRadius());
    auto* copiedLabel = copied->add<Label>("Copied");
    copiedLabel->setFont(look::CaptionFont);
    copiedLabel->setFontSize(copy->get<Label>()->fontSize());
    copiedLabel->setColor(TipsLook::Success);
    auto* note = copied->add<BriefNote>();
    copied->setActive(false);
    copy->get<Button>()->bind(copied, [note](Node&, int) { note->show(); });
    auto* words = win->add<WindowWords>();
    words->words.push_back({copiedLabel, 120009});

    style->captions.push_back(sectionHeading(layout, "InputHeading", "Paste or type a code", 52, 32));
    Node* field = layout.content->createChild("InputField");
    field->add<Image>(Color::rgb(8, 9, 12))->setCornerRadius(18);
    field->setClipChildren(true);  // a long text stays inside the field
    layout.add(field, 88, 8);
    Node* in = field->createChild("input");
    in->fill(8);
    in->setOffsets(28, 8, -28, -8);
    auto* inLabel = in->add<Label>();
    inLabel->setFont(CodeFont);
    inLabel->setFontSize(36);
    inLabel->setAlign(HAlign::Left, VAlign::Middle);
    inLabel->setColor(look::Ink);
    auto* input = in->add<TextInput>();
    input->setPlaceholder("24 digits");
    input->setMaxLength(64);
    style->input = input;

    Node* actions = layout.add(layout.content->createChild("InputActions"), 80, 16, 624);
    Node* paste = captionButton(actions, "PasteText", "Paste");
    caption(paste);
    paste->setAnchors(0, 0, 0.5f, 1);
    paste->setOffsets(0, 0, -12, 0);
    paste->get<Button>()->bind(win, &MyStyle::PasteText);
    Node* apply = captionButton(actions, "ReadStyleId", "Apply");
    caption(apply);
    apply->setAnchors(0.5f, 0, 1, 1);
    apply->setOffsets(12, 0, 0, 0);
    apply->get<Image>()->setColor(look::Amber);
    apply->get<Label>()->setColor(look::Night);
    apply->get<Button>()->bind(win, &MyStyle::ReadStyleId);

    Node* tips = layout.content->createChild("tips");
    auto* band = tips->add<Image>(Color{0, 0, 0, 0});
    band->setCornerRadius(12);
    auto* tipsLabel = tips->add<Label>();
    tipsLabel->setFont(look::CaptionFont);
    tipsLabel->setFontSize(30);
    tipsLabel->setAlign(HAlign::Center, VAlign::Middle);
    tipsLabel->setColor(TipsLook::Prompt);
    layout.addText(tips, 20);
    style->tips = tipsLabel;
    auto* tipsLook = tips->add<TipsLook>();
    tipsLook->text = tipsLabel;
    tipsLook->band = band;
    apply->get<Button>()->bind(tips, [tipsLook](Node&, int) { tipsLook->showResult(); });
    // Return in the field applies it, as the apply button does.
    input->onSubmit = [style, tipsLook](const std::string&) {
        try {
            style->ReadStyleId();
            tipsLook->showResult();
        } catch (const std::exception& e) {
            style->scene()->reportError("MyStyle ReadStyleId", e.what());
        }
    };

    style->captions.push_back(sectionHeading(layout, "PresetsHeading", "Presets", 52, 32));
    int index = 0;
    for (const char* preset : kPresets) {
        style->TheStyleID.emplace_back(preset);
        Node* r = layout.content->createChild("Preset" + std::to_string(index));
        r->add<Image>(RowPanel)->setCornerRadius(RowRadius);
        layout.add(r, 176, 10);
        // The picture at the left; the look's name, its code and its button at the right, the
        // code on a line of its own so it keeps a readable size on narrow screens.
        Node* pic = preview(r, StyleCode::read(preset));
        pic->setAnchors(0, 0.5f, 0, 0.5f);
        pic->setOffsets(16, -60, 16 + 220, 60);
        Node* name = r->createChild("PresetName");
        name->setAnchors(0, 0, 1, 0);
        name->setOffsets(256, 18, -80, 60);
        auto* nl = name->add<Label>();
        nl->setFont(look::CaptionFont);
        nl->setFontSize(32);
        nl->setAlign(HAlign::Left, VAlign::Middle);
        nl->setColor(look::Ink);
        words->words.push_back({nl, PresetNameWord + index});
        Node* text = r->createChild("Code");
        text->setAnchors(0, 0, 1, 0);
        text->setOffsets(256, 66, -20, 96);
        auto* tl = text->add<Label>(preset);
        tl->setFont(CodeFont);
        tl->setFit({CodeSample}, 1.0f, 0.8f);
        tl->setAlign(HAlign::Right, VAlign::Middle);
        tl->setColor(look::InkDim);
        Node* b = captionButton(r, "DoStyleChange" + std::to_string(index), "Apply");
        b->setAnchors(1, 1, 1, 1);
        b->setOffsets(-196, -70, -16, -12);
        b->get<Button>()->setArgument(index);
        b->get<Button>()->bindInt(win, &MyStyle::DoStyleChange);
        b->get<Button>()->bind(tips, [tipsLook](Node&, int) { tipsLook->presetApplied(); });
        style->BtnName.push_back(b->get<Label>());
        // The choice mark of the option windows, around the whole preset.
        Node* mark = r->createChild("SelectedMark");
        mark->fill();
        buildChoiceMark(mark, RowRadius, RowPanel);
        mark->setActive(false);
        style->SelectedMark.push_back(mark);
        ++index;
    }

    Node* webRow = layout.add(layout.content->createChild("WebRow"), 80, 40, 460);
    Node* web = captionButton(webRow, "JumptoURL", "Grove Clock on the web");
    caption(web);
    web->fill();
    web->get<Button>()->bind(win, &MyStyle::JumptoURL);
    layout.add(layout.content->createChild("End"), 0, 32);
}

}  // namespace grove
