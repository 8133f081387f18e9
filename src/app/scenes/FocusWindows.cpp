/*
 * Builds the node trees of the focus-timer windows and connects them to the components that run
 * them. Each window builder adds its component to the layout's window, creates the content from
 * top to bottom, and stores pointers to the nodes and labels that change later in that component's
 * fields. Lists indexed by tree id, day or duration are filled in loop order, so a position in a
 * list carries meaning. The timer builder looks up a label inside the finished tree window, so it
 * has to run after that window is built.
 */
#include "app/scenes/FocusWindows.hpp"

#include <string>

#include "app/scenes/GridCell.hpp"
#include "app/scenes/ChoiceMark.hpp"
#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "options/OptionRows.hpp"
#include "app/scenes/Windows.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "focus/AlarmRecordList.hpp"
#include "focus/AlarmResult.hpp"
#include "focus/AlarmTimeSetting.hpp"
#include "focus/AlarmTree.hpp"
#include "focus/Forest.hpp"
#include "focus/TomatoClock.hpp"
#include "focus/TomatoClockSwitch.hpp"
#include "focus/TreeRecord.hpp"
#include "focus/TreeWin.hpp"
#include "screen/UIManager.hpp"

namespace grove {

// The position in this table is the tree id: it picks the picture here and is stored as the option
// value in the choice window, so reordering entries changes which tree an id means. The extern
// declaration in the header gives this const array external linkage.
const TreeKind kTreeKinds[8] = {
    {"pine", 0x7fb7c9},   {"maple", 0xe8875a}, {"cherry", 0xf0a6c8}, {"birch", 0xa9d6c2},
    {"willow", 0x8fcf8a}, {"oak", 0x9aa6e8},   {"palm", 0xf2a66b},   {"ginkgo", 0xf0c850},
};

namespace {

// Splits 0xRRGGBB into bytes and scales the alpha from 0..1 to 0..255, dropping the fraction:
// 0x7fb7c9 gives 127, 183, 201 with alpha 255.
Color rgb(unsigned c, float a = 1) {
    return Color::rgb(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255), int(a * 255));
}

// Kind 2 at stage 4 gives "pictures/trees/cherry_4.svg". The kind indexes the table directly, so
// callers must keep it within 0 to 7.
std::string treePicture(int kind, int stage) {
    return "pictures/trees/" + std::string(kTreeKinds[kind].stem) + "_" + std::to_string(stage) + ".svg";
}

// Adds a child that fills its parent and keeps the picture's proportions. The node is returned
// rather than the image, so callers can hide it or fetch its Image.
Node* picture(Node* parent, const std::string& name, const std::string& file, Color tint = {1, 1, 1, 1}) {
    Node* n = parent->createChild(name);
    n->fill();
    n->add<Image>(file, tint)->setPreserveAspect(true);
    return n;
}

// Puts a caption-font label on an existing node. The label is returned so that callers can
// override the defaults afterwards, as the digit labels do with their font.
Label* label(Node* n, const std::string& text, float size, Color c, HAlign h = HAlign::Center,
             VAlign v = VAlign::Middle) {
    auto* l = n->add<Label>(text);
    l->setFont(look::CaptionFont);
    l->setFontSize(size);
    l->setColor(c);
    l->setAlign(h, v);
    return l;
}

}  // namespace

// All eight trees are built at once, stacked in one square stage, and choosing one is then a
// matter of activating its node. The time, the hint and the footer buttons follow below.
void buildTreeWindow(WindowLayout& layout, Node* ui) {
    Node* win = layout.window;
    auto* treeWin = win->add<TreeWin>();
    layout.setCentred(true);
    Node* stage = layout.addSquareFill(layout.content->createChild("TreeStage"), 300, 900, 24);
    // The ring's faint track.
    picture(stage, "Track", "pictures/trees/ring.svg", Color::rgb(255, 255, 255, 28));
    // Each pass appends one entry to Tree, ProgressRing and IdleRing, so index k means the same
    // tree in all three. Skipping a push for one kind would shift the later ones.
    for (int k = 0; k < 8; ++k) {
        Node* kind = stage->createChild("Tree" + std::to_string(k));
        kind->fill();
        auto* growth = kind->add<AlarmTree>();
        Node* ring = picture(kind, "treeCircleBg", "pictures/trees/ring.svg", rgb(kTreeKinds[k].ring));
        Image* im = ring->get<Image>();
        // Radial filling lets a fraction of the ring be drawn; 1 is the whole circle. The same
        // ring is reachable as a node through AlarmTree and as an image through TreeWin.
        im->setRadialFill(true);
        im->setFillAmount(1);
        growth->treeCircleBg = ring;
        treeWin->ProgressRing.push_back(im);
        // While no period runs: the ring full and faint.
        Color faint = rgb(kTreeKinds[k].ring);
        faint.a = 0.35f;
        treeWin->IdleRing.push_back(picture(kind, "IdleRing", "pictures/trees/ring.svg", faint));
        Node* trees = kind->createChild("TreeLevels");
        // The inset of 44 keeps the tree inside the ring, which fills the whole stage.
        trees->fill(44);
        for (int s = 0; s < 5; ++s) {
            Node* st = picture(trees, "Stage" + std::to_string(s), treePicture(k, s));
            // Only the first stage starts active. The stages are pushed in growth order, so an
            // index into TreeLevels is the stage number in the file name.
            st->setActive(s == 0);
            growth->TreeLevels.push_back(st);
        }
        // The kinds share one square, so two active ones would be drawn over each other; all start
        // hidden.
        kind->setActive(false);
        treeWin->Tree.push_back(kind);
    }
    // buildFocusTimer finds this node by the name "TreeTime" and takes its Label, so both the name
    // and the component on this node must stay.
    Node* time = layout.content->createChild("TreeTime");
    auto* l = label(time, "00:00", 96, look::Ink);
    l->setFont(look::DigitFont);
    layout.add(time, 120, 8);
    treeWin->TimeText = l;
    Node* hint = layout.content->createChild("IdleHint");
    treeWin->IdleHint = label(hint, "Choose a focus time to start", 30, look::InkDim);
    layout.add(hint, 48, 0);

    Node* row = layout.footerRow();
    // The button's own caption label is handed to TreeWin, as with the two buttons after it, so
    // the texts given here can be replaced later.
    treeWin->AlarmTimeText = layout.addFooterButton(textButton(row, "OpenAlarmTimeSettingWin", "Focus time", ui,
                                                               &UIManager::OpenAlarmTimeSettingWin))->get<Label>();
    treeWin->TreeSettingText =
        layout.addFooterButton(textButton(row, "OpenTreeSettingWin", "Trees", ui, &UIManager::OpenTreeSettingWin))->get<Label>();
    treeWin->RecordText = layout.addFooterButton(textButton(row, "OpenAlarmRecordListWin", "Record", ui,
                                                            &UIManager::OpenAlarmRecordListWin))->get<Label>();
}

void buildAlarmTimeWindow(WindowLayout& layout, Node*) {
    Node* win = layout.window;
    auto* setting = win->add<AlarmTimeSetting>();
    setting->title = layout.title->get<Label>();
    setting->tips = paragraph(layout, "AlarmTimeTips", "Choose how long to focus. Tap the running time again to stop it.", 30, 24)
                        ->get<Label>();
    // A list of pointers to members of AlarmTimeSetting, which lets the loop assign the separately
    // named switch fields by index. It must hold at least twelve, in ascending order of duration.
    const auto& fields = AlarmTimeSetting::buttons();
    for (int r = 0; r < 4; ++r) {
        Node* rowNode = layout.content->createChild("Row" + std::to_string(r));
        layout.add(rowNode, 150, r == 0 ? 24 : 20);
        for (int c = 0; c < 3; ++c) {
            const int i = r * 3 + c;
            // Durations run from 5 to 60 minutes in steps of 5, row by row: row 2, column 1 gives
            // i = 7 and 40 minutes.
            const int minutes = 5 * (i + 1);
            Node* b = rowNode->createChild("Min" + std::to_string(minutes));
            // With three columns and a gap of 20, the left and right offsets are 0 and -13.3, 6.7
            // and -6.7, then 13.3 and 0, so each button is a third of the row less 13.3.
            placeGridCell(b, c, 3, 20, 0, 0, true);
            Node* off = b->createChild("SwitchOffBtn");
            off->fill();
            off->add<Image>(look::Control)->setCornerRadius(24);
            // The selected look is a second full-size face over the unselected one. Each face
            // carries its own number and unit, so switching faces also switches the text colours.
            Node* on = b->createChild("SwitchOnBtn");
            on->fill();
            on->add<Image>(look::Amber)->setCornerRadius(24);
            on->setActive(false);
            // The minutes on each look, dark on the selected one.
            for (Node* face : {off, on}) {
                const bool lit = face == on;
                Node* num = face->createChild("Minutes");
                num->setAnchors(0, 0.1f, 1, 0.68f);
                label(num, std::to_string(minutes), 64, lit ? look::Night : look::Ink)->setFont(look::DigitFont);
                Node* unit = face->createChild("Unit");
                unit->setAnchors(0, 0.66f, 1, 0.92f);
                // Every button adds two entries, the unselected face before the selected one, so
                // units ends up with 24 labels.
                setting->units.push_back(label(unit, "min", 26, lit ? Color::rgb(14, 15, 18, 170) : look::InkDim));
            }
            auto* sw = b->add<TomatoClockSwitch>();
            sw->Time = minutes;
            sw->SwitchOnBtn = on;
            sw->SwitchOffBtn = off;
            b->add<Button>()->bind(b, &TomatoClockSwitch::SwitchBtnClick);
            // Stores the switch in the i-th listed member; the index has to match the minutes
            // computed above, or a field would hold another duration's button.
            setting->*(fields[size_t(i)]) = sw;
        }
    }
    layout.add(layout.content->createChild("End"), 0, 24);
}

// Shows the fully grown picture of one tree with a message beneath. The eight pictures are stacked
// and hidden, indexed by tree id, for AlarmResult to pick from.
void buildResultWindow(WindowLayout& layout, Node* ui) {
    Node* win = layout.window;
    auto* result = win->add<AlarmResult>();
    result->title = layout.title->get<Label>();
    layout.setCentred(true);
    Node* stage = layout.addSquareFill(layout.content->createChild("TreeStage"), 280, 760, 24);
    Node* trees = stage->createChild("Tree");
    trees->fill(48);
    for (int k = 0; k < 8; ++k) {
        Node* t = picture(trees, "Tree" + std::to_string(k), treePicture(k, 4));
        t->setActive(false);
        result->Tree.push_back(t);
    }
    result->ResultText = paragraph(layout, "ResultText", "Your tree has grown. It is in your focus record now.", 32, 16)
                             ->get<Label>();
    result->ResultText->setAlign(HAlign::Center, VAlign::Top);
    Node* row = layout.footerRow();
    Node* plant = layout.addFooterButton(textButton(row, "PlantBtnText", "Plant another", ui, &UIManager::CloseAlarmResultWin));
    // "Plant another": after closing, the durations to start the next period with.
    plant->get<Button>()->bind(ui, &UIManager::OpenAlarmTimeSettingWin);
    // The button's image, label and click handler sit on one node, so it can be recoloured in
    // place; the dark caption goes with the amber background.
    plant->get<Image>()->setColor(look::Amber);
    plant->get<Label>()->setColor(look::Night);
    result->PlantBtnText = plant->get<Label>();
}

// Builds the totals, a seven-column chart, the empty-list message and the record list, plus a
// hidden row template that AlarmRecordList receives along with the parent for its rows.
void buildRecordWindow(WindowLayout& layout, Node* ui) {
    Node* win = layout.window;
    auto* list = win->add<AlarmRecordList>();
    list->title = layout.title->get<Label>();

    // Today and this week.
    Node* totals = layout.content->createChild("Totals");
    layout.add(totals, 72, 24);
    Node* today = totals->createChild("TodayText");
    today->setAnchors(0, 0, 0.5f, 1);
    list->TodayText = label(today, "", 36, look::Ink, HAlign::Left);
    Node* week = totals->createChild("WeekText");
    week->setAnchors(0.5f, 0, 1, 1);
    list->WeekText = label(week, "", 36, look::Ink, HAlign::Right);

    // The last seven days.
    Node* chart = layout.content->createChild("Chart");
    chart->add<Image>(Color::rgb(255, 255, 255, 10))->setCornerRadius(18);
    layout.add(chart, 240, 12);
    for (int d = 0; d < 7; ++d) {
        Node* col = chart->createChild("Day" + std::to_string(d));
        // Each column spans a seventh of the chart, so column 2 runs from 2/7 to 3/7 of its width.
        // The last column, 6, gets the amber fill and the brighter name.
        col->setAnchors(d / 7.0f, 0, (d + 1) / 7.0f, 1);
        Node* minutes = col->createChild("DayMinutes");
        minutes->setAnchors(0, 0, 1, 0);
        minutes->setOffsets(0, 8, 0, 44);
        list->DayMinutes.push_back(label(minutes, "", 24, look::InkDim));
        Node* bar = col->createChild("Bar");
        bar->setAnchors(0.3f, 0, 0.7f, 1);
        // In the 240-unit chart the bar runs from 48 to 188, leaving 8 to 44 for the minutes above
        // it and 192 to 232 for the day name below.
        bar->setOffsets(0, 48, 0, -52);
        Node* fill = bar->createChild("Fill");
        // Both vertical anchors lie on the bar's bottom edge, so the fill spans no height at
        // first. Raising the top anchor makes it grow upwards by a fraction of the bar.
        fill->setAnchors(0, 1, 1, 1);
        fill->add<Image>(d == 6 ? look::Amber : Color::rgb(143, 207, 138))->setCornerRadius(8);
        list->DayBars.push_back(bar);
        list->DayFills.push_back(fill);
        Node* name = col->createChild("DayName");
        name->setAnchors(0, 1, 1, 1);
        name->setOffsets(0, -48, 0, -8);
        list->DayNames.push_back(label(name, "", 24, d == 6 ? look::Ink : look::InkDim));
    }

    Node* tips = paragraph(layout, "NoRecordTips", "No focus periods yet. Finish one and its tree grows here.", 30, 32);
    tips->get<Label>()->setColor(look::InkDim);
    list->NoRecordTips = tips;

    Node* area = layout.content->createChild("ListArea");
    Node* rows = area->createChild("parentTransForm");
    // The rows' parent hangs from the top edge with zero height, because the number of records is
    // not known while the window is being built.
    rows->setAnchors(0, 0, 1, 0);
    rows->setOffsets(0, 0, 0, 0);
    list->parentTransForm = rows;
    layout.addSized(area, rows, 24);
    layout.add(layout.content->createChild("End"), 0, 24);

    // The row template, never shown itself.
    Node* tpl = win->createChild("originObject");
    tpl->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
    // A long description ends at the row's edge.
    tpl->setClipChildren(true);
    auto* rec = tpl->add<TreeRecord>();
    Node* icons = tpl->createChild("TreeIcon");
    icons->setAnchors(0, 0, 0, 1);
    // The icons take 12 to 100 from the left edge and both text lines start at 120, so text never
    // runs under the tree.
    icons->setOffsets(12, 6, 100, -6);
    for (int k = 0; k < 8; ++k) {
        Node* i = picture(icons, "Tree" + std::to_string(k), treePicture(k, 4));
        rec->TreeIcon.push_back(i->get<Image>());
    }
    Node* between = tpl->createChild("TimeBetween");
    // The time sits at the bottom of the upper 56 percent and the description at the top of the
    // rest, which keeps the two lines together whatever the row's height.
    between->setAnchors(0, 0, 1, 0.56f);
    between->setOffsets(120, 0, -20, 0);
    rec->TimeBetween = label(between, "", 32, look::Ink, HAlign::Left, VAlign::Bottom);
    Node* dec = tpl->createChild("Dec");
    dec->setAnchors(0, 0.56f, 1, 1);
    dec->setOffsets(120, 4, -20, 0);
    rec->Dec = label(dec, "", 26, look::InkDim, HAlign::Left, VAlign::Top);
    tpl->setActive(false);
    list->originObject = tpl;

    Node* row = layout.footerRow();
    Node* plant = layout.addFooterButton(textButton(row, "PlantBtnText", "Plant a tree", ui, &UIManager::OpenAlarmTimeSettingWin));
    list->PlantBtnText = plant->get<Label>();
}

namespace {
// The card and the choice mark around it share this colour and radius, so the mark follows the
// card's outline.
const Color TreeCard = Color::rgb(255, 255, 255, 12);
constexpr float TreeCardRadius = 22;
}  // namespace

// Forest goes on the window and TreeSetting on the grid inside it; both receive the same title
// label.
void buildTreeChoiceWindow(WindowLayout& layout, Node* ui) {
    Node* win = layout.window;
    auto* forest = win->add<Forest>();
    forest->uIManager = ui->get<UIManager>();
    forest->title = layout.title->get<Label>();

    constexpr int Columns = 4, Rows = 2;
    constexpr float CellHeight = 300, Gap = 16;
    Node* grid = layout.content->createChild("AlarmTreeSettingWin");
    // Two rows of 300 and one gap of 16 make 616. Cell 6 lands in column 2 of row 1, from 316 down
    // to 616, which ends exactly at the grid's bottom.
    layout.add(grid, Rows * CellHeight + (Rows - 1) * Gap, 24);
    auto* setting = grid->add<TreeSetting>();
    setting->title = layout.title->get<Label>();
    for (int i = 0; i < 8; ++i) {
        const int c = i % Columns, r = i / Columns;
        Node* cell = grid->createChild(std::to_string(i));
        placeGridCell(cell, c, Columns, Gap, r * (CellHeight + Gap), r * (CellHeight + Gap) + CellHeight);
        // The cell's card; the option object over it, its mark around the card, comes last so
        // the mark lies over the tree and its name.
        cell->add<Image>(TreeCard)->setCornerRadius(TreeCardRadius);
        Node* image = cell->createChild("Image");
        image->setAnchors(0, 0, 1, 1);
        // The bottom inset of 64 leaves a strip for the name, which is placed between 64 and 12
        // units above the cell's lower edge.
        image->setOffsets(16, 16, -16, -64);
        image->add<Image>(treePicture(i, 4))->setPreserveAspect(true);
        Node* text = cell->createChild("Text");
        text->setAnchors(0, 1, 1, 1);
        text->setOffsets(8, -64, -8, -12);
        label(text, "", 28, look::Ink);
        Node* o = cell->createChild("TreeSettingSwitch");
        o->fill();
        auto* option = o->add<TreeSettingSwitch>();
        option->value = i;
        // This node has no image, since the card already serves as the unselected look; it fills
        // the option's SwitchOffBtn field.
        Node* off = o->createChild("SwitchOffBtn");
        off->fill();
        Node* on = o->createChild("SwitchOnBtn");
        on->fill();
        buildChoiceMark(on, TreeCardRadius, TreeCard);
        on->setActive(false);
        option->SwitchOnBtn = on;
        option->SwitchOffBtn = off;
        o->add<Button>()->bind(o, &TreeSettingSwitch::SwitchBtnClick);
        setting->options.push_back(o);
    }
    layout.add(layout.content->createChild("End"), 0, 24);
}

// Needs ui.AlarmWin to be set, as it is used without a check. The timer drives two labels, the one
// made here and the one in the tree window.
void buildFocusTimer(Node* root, UIManager& ui) {
    // The main screen's focus-timer area: the time left; a tap opens the tree window.
    Node* area = ui.AlarmWin;
    Node* time = area->createChild("Time");
    time->setAnchors(0, 0.1f, 1, 0.9f);
    time->setOffsets(40, 0, 0, 0);
    auto* t = time->add<Label>("00:00");
    t->setFont(look::DigitFont);
    // As large as the area allows either way; three fields show only in a period's first second.
    t->setFit({"00:00"}, 0.9f, 0.62f);
    t->setAlign(HAlign::Left, VAlign::Middle);
    t->setColor(Color::rgb(240, 238, 232, 200));
    area->add<Button>()->bind(root->find("UIManager"), &UIManager::OpenTreeWin);

    // The timer gets its own node directly under the root, so deactivating a window does not
    // deactivate it.
    Node* clock = root->createChild("TomatoClock");
    auto* timer = clock->add<TomatoClock>();
    timer->Time = t;
    // Without a tree window the second label is null; with one, it must already contain
    // "TreeTime".
    timer->TreeTime = ui.TreeWin ? ui.TreeWin->find("TreeTime")->get<Label>() : nullptr;
    timer->AlarmRecordListWin = ui.AlarmRecordListWin;
}

}  // namespace grove
