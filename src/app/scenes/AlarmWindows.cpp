// The alarm list, the alarm editor and the question before a delete.
#include "app/scenes/AlarmWindows.hpp"

#include <string>
#include <utility>
#include <vector>

#include "alarms/NextAlarm.hpp"
#include "alarms/WakeAlarmEditor.hpp"
#include "alarms/WakeAlarmsWin.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "app/scenes/Windows.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/TextInput.hpp"
#include "screen/UIManager.hpp"

namespace grove {
namespace {

namespace w = alarmwords;

const Color RowFill = Color::rgb(255, 255, 255, 12);
const Color StepFill = Color::rgb(255, 255, 255, 30);
const Color Danger = Color::rgb(196, 72, 64);

// Adds the label to `n` itself, centred vertically, and returns it so that callers can override
// the defaults, as the digits do with their font.
Label* text(Node* n, const std::string& t, float size, Color c, HAlign h = HAlign::Left) {
    auto* l = n->add<Label>(t);
    l->setFont(look::CaptionFont);
    l->setFontSize(size);
    l->setAlign(h, VAlign::Middle);
    l->setColor(c);
    return l;
}

// A window panel like the twenty's, with a back control that runs `close` on its component.
template <class C>
WindowParts window(Node* windows, const char* name, const char* title) {
    WindowInfo info{name, nullptr, nullptr, true, title};
    WindowParts parts = buildWindow(windows, info, nullptr);
    Node* bar = parts.layout->titleBar;
    Node* c = bar->createChild(std::string("Close") + name);
    c->setAnchors(0, 0.5f, 0, 0.5f);
    // Offsets count from the anchors, here the middle of the bar's left edge: 20 to 92 across and
    // -36 to 36 down give a 72 by 72 control.
    c->setOffsets(20, -36, 92, 36);
    c->add<Image>(std::string("icons/back.svg"), look::Ink)->setPreserveAspect(true);
    // The component goes on before the button is bound, since the binding names this window and a
    // method of C. C must have a Close(), and callers fetch the component with get<C>() straight
    // afterwards.
    parts.window->add<C>();
    c->add<Button>()->bind(parts.window, &C::Close);
    return parts;
}

// A row of the editor: a rounded strip with its caption on the left.
Node* row(WindowLayout& layout, const std::string& name, const char* caption, int word,
          std::vector<std::pair<Label*, int>>& words, float height = 96) {
    Node* r = layout.content->createChild(name);
    r->add<Image>(RowFill)->setCornerRadius(18);
    layout.add(r, height, 8);
    Node* c = r->createChild(name + "Text");
    c->setAnchors(0, 0, 1, 1);
    // The right 420 are kept free for the row's controls. The child is named after the row plus
    // "Text", and buildEditor looks up "SoundRowText" by that rule, so the two must change
    // together.
    c->setOffsets(36, 0, -420, 0);
    words.push_back({text(c, caption, 34, look::Ink), word});
    return r;
}

// "-" value "+" at a row's right; the buttons are bound by the caller.
Label* stepper(Node* r, const std::string& name, float right, float width, Node*& down, Node*& up) {
    // Laid out from the right edge inwards: plus, value, minus. With right 112 and width 220 the
    // value lies between 176 and 396 from the edge, and the minus button follows at 396, taking
    // the controls to 460. Both button nodes go back through `up` and `down`.
    up = stepButton(r, name + "Up", "+", right, 64, StepFill, 14);
    Node* v = r->createChild(name + "Value");
    v->setAnchors(1, 0, 1, 1);
    v->setOffsets(-right - 64 - width, 0, -right - 64, 0);
    Label* l = text(v, "", 32, look::Ink, HAlign::Center);
    down = stepButton(r, name + "Down", "\u2212", right + 64 + width, 64, StepFill, 14);
    return l;
}

void buildList(WindowParts& parts, WakeAlarmsWin& list) {
    WindowLayout& layout = *parts.layout;
    // `words` pairs a label with the number of its word, so the component can reach the captions
    // later; the texts given while building are what the labels start with.
    list.words.push_back({parts.title->get<Label>(), w::Alarms});

    Node* area = layout.content->createChild("ListArea");
    Node* rows = area->createChild("List");
    rows->setAnchors(0, 0, 1, 0);
    list.List = rows;
    layout.addSized(area, rows, 24);
    Node* none = paragraph(layout, "NoAlarms", "No alarms yet. Tap Add alarm to set one.", 32, 24);
    none->get<Label>()->setColor(look::InkDim);
    list.words.push_back({none->get<Label>(), w::NoAlarms});
    list.NoAlarms = none;
    // An empty item of height 0: it adds nothing but its gap of 24 at the end of the content.
    layout.add(layout.content->createChild("End"), 0, 24);

    Node* footer = layout.footerRow();
    Node* add = layout.addFooterButton(captionButton(footer, "AddWakeAlarm", "Add alarm"));
    // The node from captionButton carries picture, caption and button together, so all three are
    // fetched from it, here and in the other footers, without a null check.
    add->get<Image>()->setColor(look::Amber);
    add->get<Label>()->setColor(look::Night);
    add->get<Button>()->bind(parts.window, &WakeAlarmsWin::AddAlarm);
    list.words.push_back({add->get<Label>(), w::Add});

    // The row template: the time large on the left, the label over the days, the switch.
    Node* tpl = parts.window->createChild("RowTemplate");
    tpl->add<Image>(RowFill)->setCornerRadius(18);
    tpl->setClipChildren(true);
    Node* time = tpl->createChild("Time");
    time->setAnchors(0, 0, 0, 1);
    // The columns fit by number: the time ends at 300, label and days start at 310 and stop 170
    // from the right edge, 20 short of the switch, which starts at 150.
    time->setOffsets(32, 0, 300, 0);
    text(time, "", 60, look::Ink)->setFont(look::DigitFont);
    // A long label, or a long list of days, ends with "…" before the switch.
    Node* label = tpl->createChild("Label");
    label->setAnchors(0, 0, 1, 0.5f);
    label->setOffsets(310, 10, -170, 0);
    label->setClipChildren(true);
    Node* labelText = label->createChild("Text");
    labelText->fill();
    text(labelText, "", 30, look::Ink)->setEllipsis(true);
    Node* days = tpl->createChild("Days");
    days->setAnchors(0, 0.5f, 1, 1);
    days->setOffsets(310, 0, -170, -10);
    text(days, "", 28, look::InkDim)->setEllipsis(true);
    Node* sw = tpl->createChild("Switch");
    sw->setAnchors(1, 0.5f, 1, 0.5f);
    sw->setOffsets(-150, -30, -36, 30);
    // Both pictures fill the same box and both start active, so code that fills a row has to show
    // one and hide the other. It can find them by these names.
    const std::pair<const char*, const char*> pictures[] = {{"SwitchOnBtn", "icons/toggle_on.svg"},
                                                            {"SwitchOffBtn", "icons/toggle_off.svg"}};
    for (auto [name, picture] : pictures) {
        Node* p = sw->createChild(name);
        p->fill();
        p->add<Image>(std::string(picture))->setPreserveAspect(true);
    }
    // The switch's button sits inside the row's own: this one is bound to ToggleAlarm, the outer
    // one to EditAlarm, and both handlers take an int.
    sw->add<Button>()->bindInt(parts.window, &WakeAlarmsWin::ToggleAlarm);
    tpl->add<Button>()->bindInt(parts.window, &WakeAlarmsWin::EditAlarm);
    // Inactive and outside the "List" node, so the template itself does not show up as an alarm.
    tpl->setActive(false);
    list.RowTemplate = tpl;
}

void buildEditor(WindowParts& parts, WakeAlarmEditor& ed) {
    WindowLayout& layout = *parts.layout;
    Node* win = parts.window;
    ed.words.push_back({parts.title->get<Label>(), w::EditTitle});
    // A desktop's full HD takes the whole editor without scrolling.
    layout.setFitContent(0.8f);

    // The time: hours and minutes, "+" above and "-" below each.
    ed.words.push_back({sectionHeading(layout, "TimeHeading", "Time", 52, 12), w::Time});
    Node* time = layout.add(layout.content->createChild("Time"), 300, 8, 560);
    struct Field {
        const char* name;
        float left, right;
        int unit;
        Label* WakeAlarmEditor::*value;
        void (WakeAlarmEditor::*up)();
        void (WakeAlarmEditor::*down)();
    };
    // One entry holds all that differs between the two columns. The pointers to members let a
    // single loop fill the editor's fields and bind its handlers.
    const Field fields[] = {{"Hour", 0, 0.42f, 60, &WakeAlarmEditor::HourValue, &WakeAlarmEditor::HourUp,
                             &WakeAlarmEditor::HourDown},
                            {"Minute", 0.58f, 1, 1, &WakeAlarmEditor::MinuteValue, &WakeAlarmEditor::MinuteUp,
                             &WakeAlarmEditor::MinuteDown}};
    for (const Field& f : fields) {
        Node* col = time->createChild(std::string(f.name) + "Column");
        col->setAnchors(f.left, 0, f.right, 1);
        Node* up = captionButton(col, std::string(f.name) + "Up", "+");
        up->setAnchors(0, 0, 1, 0);
        up->setOffsets(0, 0, 0, 64);
        up->get<Button>()->bind(win, f.up);
        Node* field = col->createChild(f.name);
        field->setAnchors(0, 0, 1, 1);
        // Of the 300 in height, the plus button takes the top 64 and the minus button the bottom
        // 64. Insets of 76 leave 12 between button and digits, and 148 for the digits.
        field->setOffsets(0, 76, 0, -76);
        field->add<Image>(Color::rgb(8, 9, 12))->setCornerRadius(18);
        Label* v = text(field, "00", 110, look::Ink, HAlign::Center);
        v->setFont(look::DigitFont);
        ed.*(f.value) = v;
        auto* picker = field->add<AlarmTimePicker>();
        picker->editor = &ed;
        picker->unit = f.unit;
        picker->value = v;
        Node* down = captionButton(col, std::string(f.name) + "Down", "\u2212");
        down->setAnchors(0, 1, 1, 1);
        down->setOffsets(0, -64, 0, 0);
        down->get<Button>()->bind(win, f.down);
    }
    Node* colon = time->createChild("Colon");
    // Fills the gap the table leaves between the columns: hours end at 0.42 of the width and
    // minutes start at 0.58.
    colon->setAnchors(0.42f, 0, 0.58f, 1);
    text(colon, ":", 100, look::InkDim, HAlign::Center)->setFont(look::DigitFont);

    // The days: seven toggles; none is once.
    Node* daysHead = layout.content->createChild("DaysHeading");
    layout.add(daysHead, 52, 24);
    Node* dh = daysHead->createChild("Text");
    dh->fill();
    Label* dl = text(dh, "Days", 28, look::Amber);
    dl->setAlign(HAlign::Left, VAlign::Bottom);
    ed.words.push_back({dl, w::Days});
    Node* dv = daysHead->createChild("DaysValue");
    dv->fill();
    ed.DaysValue = text(dv, "", 28, look::InkDim, HAlign::Right);
    ed.DaysValue->setAlign(HAlign::Right, VAlign::Bottom);
    Node* days = layout.add(layout.content->createChild("Days"), 84, 8);
    for (int d = 1; d <= 7; ++d) {
        Node* b = captionButton(days, "Day" + std::to_string(d), "");
        // Each day takes a seventh: day 3 runs from 2/7 to 3/7, drawn 4 in from either side, so
        // neighbours are 8 apart.
        b->setAnchors(float(d - 1) / 7, 0, float(d) / 7, 1);
        b->setOffsets(4, 0, -4, 0);
        b->get<Image>()->setCornerRadius(18);
        b->get<Label>()->setFontSize(28);
        // ToggleDay receives this number, 1 to 7, while DayButtons is filled in the same order
        // from index 0: day d is entry d - 1.
        b->get<Button>()->setArgument(d);
        b->get<Button>()->bindInt(win, &WakeAlarmEditor::ToggleDay);
        ed.DayButtons.push_back({b->get<Image>(), b->get<Label>()});
    }

    std::vector<std::pair<Label*, int>>& words = ed.words;
    // Shared by both steppers and overwritten by each call, so a stepper's buttons must be bound
    // before the next one is made; otherwise the snooze buttons would get the sound handlers.
    Node* down = nullptr;
    Node* up = nullptr;
    Node* sound = row(layout, "SoundRow", "Sound", w::Sound, words);
    // This row's controls reach 460 in from the right, past the 420 that row() keeps free, so its
    // caption is made to end at 480.
    sound->childByPath("SoundRowText")->setOffsets(36, 0, -480, 0);
    Node* play = sound->createChild("PreviewSound");
    play->setAnchors(1, 0.5f, 1, 0.5f);
    play->setOffsets(-100, -36, -28, 36);
    play->add<Image>(look::Control)->setCornerRadius(36);
    Node* playIcon = play->createChild("Icon");
    playIcon->fill(18);
    playIcon->add<Image>(std::string("icons/play.svg"), look::Ink)->setPreserveAspect(true);
    play->add<Button>()->bind(win, &WakeAlarmEditor::PreviewSound);
    ed.SoundValue = stepper(sound, "Sound", 112, 220, down, up);
    up->get<Button>()->bind(win, &WakeAlarmEditor::SoundUp);
    down->get<Button>()->bind(win, &WakeAlarmEditor::SoundDown);

    Node* snooze = row(layout, "SnoozeRow", "Snooze", w::Snooze, words);
    ed.SnoozeValue = stepper(snooze, "Snooze", 36, 160, down, up);
    up->get<Button>()->bind(win, &WakeAlarmEditor::SnoozeUp);
    down->get<Button>()->bind(win, &WakeAlarmEditor::SnoozeDown);

    ed.words.push_back({sectionHeading(layout, "LabelHeading", "Label", 52, 24), w::Label});
    Node* field = layout.content->createChild("LabelField");
    field->add<Image>(Color::rgb(8, 9, 12))->setCornerRadius(18);
    field->setClipChildren(true);
    layout.add(field, 88, 8);
    Node* in = field->createChild("LabelInput");
    in->fill();
    // Insets the text within the field. The field clips its children, so a long label is cut at
    // the edge rather than drawn over what lies beside it.
    in->setOffsets(28, 8, -28, -8);
    text(in, "", 34, look::Ink);
    ed.LabelInput = in->add<TextInput>();
    ed.LabelInput->setMaxLength(WakeAlarmEditor::MaxLabel);
    layout.add(layout.content->createChild("End"), 0, 24);

    Node* footer = layout.footerRow();
    Node* del = layout.addFooterButton(captionButton(footer, "DeleteWakeAlarm", "Delete"));
    del->get<Image>()->setColor(Danger);
    del->get<Button>()->bind(win, &WakeAlarmEditor::DeleteAlarm);
    ed.words.push_back({del->get<Label>(), w::Delete});
    Node* done = layout.addFooterButton(captionButton(footer, "DoneWakeAlarm", "Done"));
    done->get<Image>()->setColor(look::Amber);
    done->get<Label>()->setColor(look::Night);
    // The same handler as the back control and the closer given to the UI manager, so these three
    // ways out of the editor end in one place.
    done->get<Button>()->bind(win, &WakeAlarmEditor::Close);
    ed.words.push_back({done->get<Label>(), w::Done});
}

// The question before a delete: it appears at once over the editor; Escape is "Cancel".
Node* buildDeleteQuestion(Node* windows, WakeAlarmEditor& ed, Node* editorNode) {
    WindowInfo info{"WakeAlarmDeleteWin", nullptr, nullptr, false, "Delete alarm"};
    WindowParts parts = buildWindow(windows, info, nullptr);
    WindowLayout& layout = *parts.layout;
    layout.setCentred(true);
    ed.words.push_back({parts.title->get<Label>(), w::DeleteTitle});
    Node* q = paragraph(layout, "DeleteQuestion", "Delete this alarm?", 40, 24);
    q->get<Label>()->setAlign(HAlign::Center, VAlign::Top);
    ed.words.push_back({q->get<Label>(), w::DeleteQuestion});
    // Which alarm: its time, days and label.
    Node* which = paragraph(layout, "DeleteWhich", "", 34, 16);
    which->get<Label>()->setAlign(HAlign::Center, VAlign::Top);
    which->get<Label>()->setColor(look::Amber);
    ed.DeleteWhich = which->get<Label>();
    Node* footer = layout.footerRow();
    Node* cancel = layout.addFooterButton(captionButton(footer, "CancelDelete", "Cancel"));
    // Bound to the editor's node, not to this window: the question is given no component of its
    // own, and its answers are WakeAlarmEditor methods. Its captions go into the editor's `words`
    // for the same reason.
    cancel->get<Button>()->bind(editorNode, &WakeAlarmEditor::CancelDelete);
    ed.words.push_back({cancel->get<Label>(), w::Cancel});
    Node* yes = layout.addFooterButton(captionButton(footer, "ConfirmDelete", "Delete"));
    yes->get<Image>()->setColor(Danger);
    yes->get<Button>()->bind(editorNode, &WakeAlarmEditor::ConfirmDelete);
    ed.words.push_back({yes->get<Label>(), w::Delete});
    return parts.window;
}

}  // namespace

WakeAlarmsWin* buildWakeAlarmWindows(Node* windows, UIManager& ui) {
    WindowParts listParts = window<WakeAlarmsWin>(windows, "WakeAlarmsWin", "Alarms");
    auto* list = listParts.window->get<WakeAlarmsWin>();
    buildList(listParts, *list);

    WindowParts editParts = window<WakeAlarmEditor>(windows, "WakeAlarmEditWin", "Edit alarm");
    auto* editor = editParts.window->get<WakeAlarmEditor>();
    // The two components refer to each other by plain pointer. Both must exist before the contents
    // are built, because the time pickers store the editor's address and the builders write label
    // pointers into it.
    editor->list = list;
    list->editor = editor;
    buildEditor(editParts, *editor);
    editor->DeleteWin = buildDeleteQuestion(windows, *editor, editParts.window);

    // The closers capture the components by pointer, so the windows must outlive any call the UI
    // manager makes to them. The question's closer is CancelDelete, the handler of its Cancel
    // button.
    ui.addOwnWindow(listParts.window, [list] { list->Close(); }, true, false);
    ui.addOwnWindow(editParts.window, [editor] { editor->Close(); }, true, false);
    ui.addOwnWindow(editor->DeleteWin, [editor] { editor->CancelDelete(); }, false, false);
    return list;
}

}  // namespace grove
