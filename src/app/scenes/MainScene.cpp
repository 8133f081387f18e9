// The main scene "demoMainScenes": the clock faces over the background, the focus-timer and
// aphorism areas, the button bar, the twenty windows and the slide mask, and the components that
// run them.
#include "ads/RewardedVideoAd.hpp"
#include "app/scenes/FlipFaces.hpp"
#include "app/scenes/OtherFaces.hpp"
#include "app/scenes/SettingsMenu.hpp"
#include "appearance/BgImage.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "engine/ScrollView.hpp"
#include "screen/SwipeDetector.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/Windows.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "screen/UIManager.hpp"
#include "screen/SaveNotice.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

namespace {

Node* iconButton(Node* parent, const std::string& name, const std::string& icon, Node* ui, void (UIManager::*op)()) {
    Node* b = parent->createChild(name);
    b->add<Image>(Color::rgb(255, 255, 255, 22))->setCornerRadius(40);
    Node* glyph = b->createChild("Icon");
    glyph->fill(20);
    auto* im = glyph->add<Image>(icon, Color::rgb(236, 236, 240, 220));
    im->setPreserveAspect(true);
    b->add<Button>()->bind(ui, op);
    return b;
}

Node* paragraph(Node* parent, const std::string& name, const std::string& text, float top, float height, float size) {
    Node* n = parent->createChild(name);
    n->setAnchors(0.08f, 0, 0.92f, 0);
    n->setOffsets(0, top, 0, top + height);
    auto* l = n->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(size);
    l->setWrap(true);
    l->setAlign(HAlign::Left, VAlign::Top);
    l->setColor(look::Ink);
    return n;
}

struct WinSpec {
    Node* UIManager::*field;
    const char* name;
    const char* title;
    void (UIManager::*close)();
};

}  // namespace

void buildMainScene(Scene& scene) {
    Node* root = scene.root();
    root->createChild("ModelManager")->add<ModelManager>();
    root->createChild("DataManager")->add<DataManager>();
    root->createChild("ColorManager")->add<ColorManager>();
    root->createChild("FontManager")->add<FontManager>();
    Node* uiNode = root->createChild("UIManager");
    auto* ui = uiNode->add<UIManager>();
    root->createChild("AdManager2")->add<RewardedVideoAd>();

    ui->BgWin = root->createChild("BgWin");
    ui->BgWin->add<Image>(look::Night);
    Node* pictures = ui->BgWin->createChild("BgImageWin");
    auto* bgImage = pictures->add<BgImage>();
    for (int i = 0; i < 8; ++i) {
        Node* p = pictures->createChild(std::to_string(i));
        auto* im = p->add<Image>("pictures/bg" + std::to_string(i) + ".svg");
        im->setCover(true);
        p->setActive(false);
        bgImage->bgImage.push_back(p);
    }
    ui->TouchManagerWin = root->createChild("TouchManagerWin");
    ui->TouchManagerWin->add<TouchManager>();

    Node* faces = root->createChild("Faces");
    ui->HMSWin = buildFlipFace(faces, "HMSWin", FlipDesign::Classic, true);
    ui->HMWin = buildFlipFace(faces, "HMWin", FlipDesign::Classic, false);
    ui->SimpleNumWin = buildSimpleNumFace(faces, "SimpleNumWin");
    ui->SimpleClockWin = buildAnalogFace(faces, "SimpleClockWin", 1);
    ui->SimpleClock2Win = buildAnalogFace(faces, "SimpleClock2Win", 2);
    ui->HMWin1 = buildFlipFace(faces, "HMWin1", FlipDesign::Slate, false);
    ui->HMSWin2 = buildFlipFace(faces, "HMSWin2", FlipDesign::Slate, true);
    for (Node* f : {ui->HMWin, ui->SimpleNumWin, ui->SimpleClockWin, ui->SimpleClock2Win, ui->HMWin1, ui->HMSWin2})
        f->setActive(false);

    ui->AlarmWin = root->createChild("AlarmWin");
    ui->AlarmWin->setAnchors(0, 0.8f, 0.3f, 0.97f);
    ui->AphorismWin = root->createChild("AphorismWin");
    ui->AphorismWin->setAnchors(0.3f, 0.84f, 0.7f, 0.97f);

    // The button bar, bottom right.
    Node* bar = root->createChild("ButtonBar");
    bar->setAnchors(1, 1, 1, 1);
    bar->setOffsets(-4 * 104 - 24, -128, -24, -24);
    struct BarSpec {
        Node* UIManager::*field;
        const char* name;
        const char* icon;
        void (UIManager::*op)();
    };
    const BarSpec buttons[] = {
        {&UIManager::SettingBtn, "SettingBtn", "icons/settings.svg", &UIManager::OpenSettingWin},
        {&UIManager::BgmBtn, "BgmBtn", "icons/music.svg", &UIManager::OpenBgmSettingWin},
        {&UIManager::RefreshBtn, "RefreshBtn", "icons/refresh.svg", &UIManager::RandomRefreshUI},
        {&UIManager::MyStyleIDBtn, "MyStyleIDBtn", "icons/style.svg", &UIManager::OpenMyStyleWin},
    };
    for (int i = 0; i < 4; ++i) {
        Node* b = iconButton(bar, buttons[i].name, buttons[i].icon, uiNode, buttons[i].op);
        b->setRect(i * 104.0f + 12, 12, 80, 80);
        ui->*(buttons[i].field) = b;
    }

    // The windows, in the order of the open-window check.
    const WinSpec wins[] = {
        {&UIManager::TreeWin, "TreeWin", "Focus", &UIManager::CloseTreeWin},
        {&UIManager::SettingWin, "SettingWin", "Settings", &UIManager::CloseSettingWin},
        {&UIManager::DisplaySettingWin, "DisplaySettingWin", "Display", &UIManager::CloseDisplaySettingWin},
        {&UIManager::ClockStyleSettingWin, "ClockStyleSettingWin", "Clock face", &UIManager::CloseClockStyleSettingWin},
        {&UIManager::AlarmTimeSettingWin, "AlarmTimeSettingWin", "Focus time", &UIManager::CloseAlarmTimeSettingWin},
        {&UIManager::AlarmAudioSettingWin, "AlarmAudioSettingWin", "Alarm sound", &UIManager::CloseAlarmAudioSettingWin},
        {&UIManager::BgmSettingWin, "BgmSettingWin", "Background sound", &UIManager::CloseBgmSettingWin},
        {&UIManager::FontSettingWin, "FontSettingWin", "Font", &UIManager::CloseFontSettingWin},
        {&UIManager::FontColorSettingWin, "FontColorSettingWin", "Digit colour", &UIManager::CloseFontColorSettingWin},
        {&UIManager::BgColorSettingWin, "BgColorSettingWin", "Background colour", &UIManager::CloseBgColorSettingWin},
        {&UIManager::BgImageSettingWin, "BgImageSettingWin", "Background picture", &UIManager::CloseBgImageSettingWin},
        {&UIManager::TimeBgColorSettingWin, "TimeBgColorSettingWin", "Card colour", &UIManager::CloseTimeBgColorSettingWin},
        {&UIManager::PrivacyWin, "PrivacyWin", "Privacy", nullptr},
        {&UIManager::PrivacyInstructionWin, "PrivacyInstructionWin", "About your data", &UIManager::ClosePrivacyInstructionWin},
        {&UIManager::TimeMilestoneWin, "TimeMilestoneWin", "Milestones", &UIManager::CloseTimeMilestoneWin},
        {&UIManager::LanguageSettingWin, "LanguageSettingWin", "Language", &UIManager::CloseLanguageSettingWin},
        {&UIManager::AlarmResultWin, "AlarmResultWin", "Well done", &UIManager::CloseAlarmResultWin},
        {&UIManager::MyStyleWin, "MyStyleWin", "My style", &UIManager::CloseMyStyleWin},
        {&UIManager::AlarmRecordListWin, "AlarmRecordListWin", "Focus record", &UIManager::CloseAlarmRecordListWin},
        {&UIManager::TreeSettingWin, "TreeSettingWin", "Trees", &UIManager::CloseTreeSettingWin},
    };
    Node* windows = root->createChild("Windows");
    for (const WinSpec& w : wins) {
        std::string closeName;
        if (w.close) {
            closeName = w.name;
            closeName.insert(0, "Close");
        }
        WindowParts parts = buildWindow(windows, w.name, w.title, uiNode, w.close, closeName);
        ui->*(w.field) = parts.window;
    }

    Node* menu = ui->SettingWin->childByPath("Scroll/Content");
    menu->parent()->get<ScrollView>()->setContentHeight(buildSettingsMenu(menu, uiNode));

    // The privacy notice: shown at once on the first start, until it is accepted.
    Node* privacy = ui->PrivacyWin;
    Node* pc = privacy->childByPath("Scroll/Content");
    paragraph(pc, "PrivacyText",
              "Grove Clock keeps your settings and your focus record on this device only, in its data "
              "folder. It does not create an account, and it sends nothing about you anywhere.\n\n"
              "Tap Agree to start using the clock.",
              60, 330, 34);
    Node* agree = textButton(pc, "ClosePrivacyWin", "Agree", uiNode, &UIManager::ClosePrivacyWin);
    agree->setAnchors(0.5f, 0, 0.5f, 0);
    agree->setOffsets(-160, 420, 160, 500);
    Node* details = textButton(pc, "OpenPrivacyInstructionWin", "Details", uiNode, &UIManager::OpenPrivacyInstructionWin);
    details->setAnchors(0.5f, 0, 0.5f, 0);
    details->setOffsets(-160, 530, 160, 610);
    Node* quit = textButton(pc, "QuitApp", "Quit", uiNode, &UIManager::QuitApp);
    quit->setAnchors(0.5f, 0, 0.5f, 0);
    quit->setOffsets(-160, 640, 160, 720);
    paragraph(ui->PrivacyInstructionWin->childByPath("Scroll/Content"), "PrivacyInstructionText",
              "What is kept: the look you chose (faces, colours, fonts, picture), your sound choices, the "
              "display language, and a list of finished focus periods with their start and end times.\n\n"
              "Where: in prefs.json and AlarmRecordList.json in the app's data folder on this device.\n\n"
              "Nothing leaves the device. Deleting the data folder removes all of it.",
              60, 700, 32);

    ui->SafeMaskWin = root->createChild("SafeMaskWin");
    ui->SafeMaskWin->fill();
    ui->SafeMaskWin->setBlocksPointer(true);
    ui->SafeMaskWin->add<Image>(look::Mask);
    ui->SafeMaskWin->setActive(false);

    // Above everything, low on the screen above the button bar, clear of the clock and of the
    // windows' title bars: the quiet line that says settings were not saved. It takes no touches.
    Node* noticeNode = root->createChild("SaveNotice");
    noticeNode->setAnchors(0.1f, 1, 0.9f, 1);
    noticeNode->setOffsets(0, -236, 0, -156);
    noticeNode->add<Image>(look::TitleBar)->setCornerRadius(24);
    Node* noticeText = noticeNode->createChild("Text");
    noticeText->fill(10);
    auto* noticeLabel = noticeText->add<Label>();
    noticeLabel->setFont(look::CaptionFont);
    noticeLabel->setFontSize(26);
    noticeLabel->setWrap(true);
    noticeLabel->setColor(look::InkDim);
    noticeNode->add<SaveNotice>()->text = noticeLabel;
    noticeNode->setActive(false);
}

}  // namespace grove
