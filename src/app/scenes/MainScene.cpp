// The main scene "demoMainScenes": the clock faces over the background, the focus-timer and
// aphorism areas, the button bar, the twenty windows and the slide mask, and the components that
// run them.
#include <utility>

#include "ads/RewardedVideoAd.hpp"
#include "app/scenes/BottomPlacer.hpp"
#include "app/scenes/FaceArranger.hpp"
#include "app/scenes/FlipFaces.hpp"
#include "app/scenes/FocusWindows.hpp"
#include "app/scenes/LookWindows.hpp"
#include "app/scenes/MilestoneWindow.hpp"
#include "app/scenes/OptionWindows.hpp"
#include "app/scenes/OtherFaces.hpp"
#include "app/scenes/SettingsMenu.hpp"
#include "app/scenes/StyleWindow.hpp"
#include "appearance/BgImage.hpp"
#include "appearance/ColorManager.hpp"
#include "appearance/FontManager.hpp"
#include "screen/SwipeDetector.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/SceneParts.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "app/scenes/Windows.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "language/WindowWords.hpp"
#include "night/ClockShift.hpp"
#include "night/NightMode.hpp"
#include "alarms/NextAlarmLine.hpp"
#include "alarms/WakeAlarmClock.hpp"
#include "alarms/WakeAlarmsWin.hpp"
#include "app/scenes/AlarmWindows.hpp"
#include "screen/UIManager.hpp"
#include "screen/Legibility.hpp"
#include "screen/SaveNotice.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"
#include "sound/BgmPlayingMark.hpp"

namespace grove {

namespace {

Node* iconButton(Node* parent, const std::string& name, const std::string& icon, Node* ui, void (UIManager::*op)()) {
    Node* b = parent->createChild(name);
    b->add<Image>(Color::rgb(255, 255, 255, 22));
    Node* glyph = b->createChild("Icon");
    auto* im = glyph->add<Image>(icon, Color::rgb(236, 236, 240, 220));
    im->setPreserveAspect(true);
    b->add<Button>()->bind(ui, op);
    return b;
}

// The privacy notice: shown at once on the first start, until it is accepted. Its buttons stay
// in view below the text however small the screen.
void buildPrivacyNotice(WindowLayout& layout, Node* ui) {
    auto* words = layout.window->add<WindowWords>();
    words->words.push_back({layout.title->get<Label>(), 160000});
    const char* text[] = {
        "Grove Clock keeps your settings and your focus record on this device only, in its data folder. It does "
        "not create an account, and it sends nothing about you anywhere.",
        "Tap Agree to start using the clock."};
    words->words.push_back({paragraph(layout, "PrivacyText", text[0], 34, 48)->get<Label>(), 160001});
    words->words.push_back({paragraph(layout, "PrivacyText2", text[1], 34, 34)->get<Label>(), 160002});
    Node* row = layout.footerRow();
    Node* quit = layout.addFooterButton(textButton(row, "QuitApp", "Quit", ui, &UIManager::QuitApp));
    Node* details = layout.addFooterButton(
        textButton(row, "OpenPrivacyInstructionWin", "Details", ui, &UIManager::OpenPrivacyInstructionWin));
    Node* agree = layout.addFooterButton(textButton(row, "ClosePrivacyWin", "Agree", ui, &UIManager::ClosePrivacyWin));
    agree->get<Image>()->setColor(look::Amber);
    agree->get<Label>()->setColor(look::Night);
    words->words.push_back({quit->get<Label>(), 160003});
    words->words.push_back({details->get<Label>(), 160004});
    words->words.push_back({agree->get<Label>(), 160005});
}

void buildPrivacyExplanation(WindowLayout& layout, Node*) {
    auto* words = layout.window->add<WindowWords>();
    words->words.push_back({layout.title->get<Label>(), 170000});
    const char* text[] = {
        ("What is kept: the look you chose (faces, colours, fonts, picture), your sound choices, the display "
         "language, and a list of finished focus periods with their start and end times."),
        "Where: in prefs.json and AlarmRecordList.json in the app's data folder on this device.",
        "Nothing leaves the device. Deleting the data folder removes all of it."};
    const char* names[] = {"PrivacyInstructionText", "PrivacyInstructionText2", "PrivacyInstructionText3"};
    for (int i = 0; i < 3; ++i)
        words->words.push_back({paragraph(layout, names[i], text[i], 32, i == 0 ? 48 : 32)->get<Label>(), 170001 + i});
}

// What each window holds, by the window's name; a window not listed is an empty panel until its
// content is built here.
using ContentBuilder = void (*)(WindowLayout&, Node* uiManagerNode);
struct WindowContent {
    const char* name;
    ContentBuilder build;
};
const WindowContent kContents[] = {
    {"SettingWin", &buildSettingsMenu},
    {"PrivacyWin", &buildPrivacyNotice},
    {"PrivacyInstructionWin", &buildPrivacyExplanation},
    {"TreeWin", &buildTreeWindow},
    {"AlarmTimeSettingWin", &buildAlarmTimeWindow},
    {"AlarmResultWin", &buildResultWindow},
    {"AlarmRecordListWin", &buildRecordWindow},
    {"TreeSettingWin", &buildTreeChoiceWindow},
    {"AlarmAudioSettingWin", &buildAlarmAudioWindow},
    {"BgmSettingWin", &buildBgmWindow},
    {"LanguageSettingWin", &buildLanguageWindow},
    {"DisplaySettingWin", &buildDisplayWindow},
    {"ClockStyleSettingWin", &buildClockStyleWindow},
    {"FontSettingWin", &buildFontWindow},
    {"FontColorSettingWin", &buildFontColorWindow},
    {"BgColorSettingWin", &buildBgColorWindow},
    {"BgImageSettingWin", &buildBgImageWindow},
    {"TimeBgSettingWin", &buildTimeBgColorWindow},
    {"TimeMilestoneWin", &buildMilestoneWindow},
    {"MyStyleWin", &buildStyleWindow},
};

const std::pair<const char*, int> kTitleWords[] = {{"TreeWin", 190000}, {"TimeMilestoneWin", 200000}};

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
    // The pictures' mean colours, as drawn (checked against the files by the tests).
    bgImage->tone = {Color::rgb(9, 16, 35),  Color::rgb(44, 15, 34), Color::rgb(59, 42, 70), Color::rgb(41, 59, 62),
                     Color::rgb(7, 25, 25),  Color::rgb(13, 11, 38), Color::rgb(63, 22, 56), Color::rgb(27, 31, 34)};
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
    ui->AphorismWin = root->createChild("AphorismWin");
    buildAphorismArea(ui->AphorismWin);

    // The button bar, bottom right; it and the areas beside it are placed for the screen.
    Node* bar = root->createChild("ButtonBar");
    auto* placer = bar->add<BottomPlacer>();
    placer->bar = bar;
    placer->focus = ui->AlarmWin;
    placer->saying = ui->AphorismWin;
    placer->sayingText = ui->AphorismWin->childByPath("aphorism")->get<Label>();
    struct BarButton {
        Node* UIManager::*field;
        const char* name;
        const char* icon;
        void (UIManager::*op)();
    };
    const BarButton buttons[] = {
        {&UIManager::SettingBtn, "SettingBtn", "icons/settings.svg", &UIManager::OpenSettingWin},
        {&UIManager::BgmBtn, "BgmBtn", "icons/music.svg", &UIManager::OpenBgmSettingWin},
        {&UIManager::RefreshBtn, "RefreshBtn", "icons/refresh.svg", &UIManager::RandomRefreshUI},
        {&UIManager::MyStyleIDBtn, "MyStyleIDBtn", "icons/style.svg", &UIManager::OpenMyStyleWin},
    };
    for (const BarButton& entry : buttons) {
        Node* b = iconButton(bar, entry.name, entry.icon, uiNode, entry.op);
        placer->buttons.push_back(b);
        ui->*(entry.field) = b;
    }
    // A lit dot at the music button's corner while a background sound plays.
    Node* playing = ui->BgmBtn->createChild("Playing");
    playing->setAnchors(1, 0, 1, 0);
    playing->setOffsets(-22, 2, -2, 22);
    playing->add<Image>(look::Amber)->setCornerRadius(10);
    playing->setActive(false);
    ui->BgmBtn->add<BgmPlayingMark>()->mark = playing;

    buildLanguageAndSound(root);

    // Night: a flat black layer over the face and below the windows, hidden by day.
    Node* dim = root->createChild("NightDim");
    dim->fill();
    dim->add<Image>(Color{0, 0, 0, 0});
    dim->setActive(false);
    Node* nightNode = root->createChild("NightMode");
    auto* night = nightNode->add<NightMode>();
    night->DimLayer = dim;
    night->Pictures = pictures;
    night->ButtonBar = bar;
    night->AlarmWin = ui->AlarmWin;
    night->AphorismWin = ui->AphorismWin;
    night->Faces = {ui->HMSWin, ui->HMWin, ui->SimpleNumWin, ui->HMWin1, ui->HMSWin2};
    // The faces keep the room they have by day when night hides the areas below them.
    for (Node* f : {ui->HMSWin, ui->HMWin, ui->SimpleNumWin, ui->SimpleClockWin, ui->SimpleClock2Win, ui->HMWin1, ui->HMSWin2})
        if (auto* arranger = f->get<FaceArranger>()) {
            arranger->setAreas(ui->AphorismWin, ui->AlarmWin);
            arranger->takesRoom = [night](const Node* area) { return night->takesRoom(area); };
        }
    auto* shift = nightNode->add<ClockShift>();
    shift->Clock = faces;
    shift->ButtonBar = bar;
    shift->night = night;
    Node* wakeNode = root->createChild("WakeAlarms");
    auto* wake = wakeNode->add<WakeAlarmClock>();
    // The next alarm beside each flip face's date.
    auto* nextLine = wakeNode->add<NextAlarmLine>();
    for (Node* f : {ui->HMSWin, ui->HMWin, ui->HMWin1, ui->HMSWin2})
        nextLine->labels.push_back(f->find("NextAlarmText")->get<Label>());

    // The windows, one for each row of the table, in its order.
    Node* windows = root->createChild("Windows");
    for (const WindowInfo& info : UIManager::windowTable()) {
        WindowParts parts = buildWindow(windows, info, uiNode);
        ui->*(info.field) = parts.window;
        for (const WindowContent& c : kContents)
            if (std::string(c.name) == info.name) c.build(*parts.layout, uiNode);
        // Titles that no window component captions: words of their own.
        for (const auto& [name, id] : kTitleWords)
            if (std::string(name) == info.name) {
                auto* words = parts.window->add<WindowWords>();
                words->words.push_back({parts.title->get<Label>(), id});
            }
    }

    // The wake-up alarm windows, after the twenty; the settings menu's entry opens the list.
    if (Node* entry = ui->SettingWin->find("OpenWakeAlarmsWin"))
        entry->get<WakeAlarmsEntry>()->window = buildWakeAlarmWindows(windows, *ui);

    buildFocusTimer(root, *ui);

    // Colours of what stands straight on the background, chosen from what is behind it.
    auto* legible = root->createChild("Legibility")->add<Legibility>();
    legible->background = ui->BgWin->get<Image>();
    legible->pictures = bgImage;
    legible->cardFaces = {ui->HMSWin, ui->HMWin, ui->HMWin1, ui->HMSWin2};
    for (Node* f : legible->cardFaces)
        for (const char* l : {"WeekText", "DayText", "AMPM", "NextAlarmText"})
            legible->texts.push_back(f->find(l)->get<Label>());
    legible->texts.push_back(ui->AphorismWin->find("aphorism")->get<Label>());
    legible->focusTime = ui->AlarmWin->find("Time")->get<Label>();
    for (Node* b : {ui->SettingBtn, ui->BgmBtn, ui->RefreshBtn, ui->MyStyleIDBtn})
        legible->icons.push_back({b->get<Image>(), b->find("Icon")->get<Image>()});

    ui->SafeMaskWin = root->createChild("SafeMaskWin");
    ui->SafeMaskWin->fill();
    ui->SafeMaskWin->setBlocksPointer(true);
    ui->SafeMaskWin->add<Image>(look::Mask);
    ui->SafeMaskWin->setActive(false);

    // Above everything, low on the screen just above the button bar (placed with it), over the
    // saying, clear of the clock and of the windows' title bars: the quiet line that says
    // settings were not saved. It takes no touches.
    Node* noticeNode = root->createChild("SaveNotice");
    noticeNode->add<Image>(look::TitleBar);
    Node* noticeText = noticeNode->createChild("Text");
    auto* noticeLabel = noticeText->add<Label>();
    noticeLabel->setFont(look::CaptionFont);
    noticeLabel->setWrap(true);
    noticeLabel->setColor(look::InkDim);
    noticeNode->add<SaveNotice>()->text = noticeLabel;
    placer->notice = noticeNode;
    placer->noticeText = noticeLabel;
    noticeNode->setActive(false);

    // A ringing wake-up alarm, above everything: its time and label, snooze and stop.
    Node* ringWin = root->createChild("WakeRingWin");
    ringWin->fill();
    ringWin->setBlocksPointer(true);
    ringWin->add<Image>(look::Panel);
    Node* ringColumn = parts::column(ringWin, "Column", 640, 600);
    wake->RingTime = parts::textRow(ringColumn, "Time", "", 0, 200, 160, look::Amber)->get<Label>();
    wake->RingTime->setFont(look::DigitFont);
    wake->RingLabel = parts::textRow(ringColumn, "Label", "", 210, 60, 40, look::Ink)->get<Label>();
    wake->RingLate = parts::textRow(ringColumn, "Late", "", 280, 80, 28, look::InkDim)->get<Label>();
    Node* snoozeBtn = parts::buttonRow(ringColumn, "SnoozeBtn", "", 390, true);
    Node* stopBtn = parts::buttonRow(ringColumn, "StopBtn", "", 390 + parts::ButtonStep);
    wake->SnoozeText = snoozeBtn->get<Label>();
    wake->StopText = stopBtn->get<Label>();
    snoozeBtn->get<Button>()->bind(wakeNode, [](Node& n, int) { n.get<WakeAlarmClock>()->snooze(); });
    stopBtn->get<Button>()->bind(wakeNode, [](Node& n, int) { n.get<WakeAlarmClock>()->stop(); });
    wake->RingWin = ringWin;
    // Escape at a ringing alarm snoozes it (the safe answer: it comes back).
    ui->addOwnWindow(ringWin, [wake] { wake->snooze(); }, false, true);
    ringWin->setActive(false);

    // Which alarms were missed, at the top of the main screen until tapped away.
    Node* missedNote = root->createChild("WakeMissedNote");
    missedNote->setAnchors(0.5f, 0, 0.5f, 0);
    missedNote->setOffsets(-440, 16, 440, 88);
    missedNote->add<Image>(look::TitleBar)->setCornerRadius(36);
    Node* missedText = missedNote->createChild("Text");
    missedText->fill(8);
    wake->MissedText = missedText->add<Label>();
    wake->MissedText->setFont(look::CaptionFont);
    wake->MissedText->setFontSize(30);
    wake->MissedText->setColor(look::Ink);
    missedNote->add<Button>()->bind(wakeNode, [](Node& n, int) { n.get<WakeAlarmClock>()->dismissMissed(); });
    wake->MissedNote = missedNote;
    missedNote->setActive(false);
}

}  // namespace grove
