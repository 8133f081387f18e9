/*
 * Makes one row for each entry of the milestone ladder and hands the row's movable parts to a
 * TimeMilestone component on the window. Each row gets its shapes, fonts and colours here, while
 * its caption and progress labels are left without text. Rows are stored in ladder order, so row i
 * belongs to ladder entry i.
 */
#include "app/scenes/MilestoneWindow.hpp"

#include <string>

#include "app/scenes/Look.hpp"
#include "app/scenes/WindowLayout.hpp"
#include "engine/Image.hpp"
#include "engine/Node.hpp"
#include "engine/Label.hpp"
#include "focus/TimeMilestone.hpp"

namespace grove {

void buildMilestoneWindow(WindowLayout& layout, Node*) {
    auto* w = layout.window->add<TimeMilestone>();
    for (size_t i = 0; i < TimeMilestone::ladder().size(); ++i) {
        Node* r = layout.content->createChild("Milestone" + std::to_string(i));
        r->add<Image>(Color::rgb(255, 255, 255, 12))->setCornerRadius(18);
        // The first row stands 16 units off, the later ones 8.
        layout.add(r, 96, i == 0 ? 16 : 8);
        TimeMilestone::Row row;

        // Both discs take the same 44-unit square, rounded by half its side into a circle. The
        // amber one is created second and lies over the plain one, so only it needs to be kept in
        // the row.
        Node* pending = r->createChild("Pending");
        pending->setAnchors(0, 0.5f, 0, 0.5f);
        pending->setOffsets(28, -22, 72, 22);
        pending->add<Image>(look::Control)->setCornerRadius(22);
        Node* mark = r->createChild("Reached");
        mark->setAnchors(0, 0.5f, 0, 0.5f);
        mark->setOffsets(28, -22, 72, 22);
        mark->add<Image>(look::Amber)->setCornerRadius(22);
        Node* tick = mark->createChild("Check");
        tick->fill(8);
        tick->add<Image>(std::string("icons/check.svg"), look::Night)->setPreserveAspect(true);
        row.reached = mark;

        Node* c = r->createChild("Text");
        c->setAnchors(0, 0, 1, 1);
        // The caption stops 260 units short of the right edge and the progress text begins at 250,
        // so they stay 10 apart.
        c->setOffsets(96, 0, -260, 0);
        row.caption = c->add<Label>();
        row.caption->setFont(look::CaptionFont);
        row.caption->setFontSize(32);
        row.caption->setAlign(HAlign::Left, VAlign::Middle);
        row.caption->setColor(look::Ink);

        Node* p = r->createChild("Progress");
        p->setAnchors(1, 0, 1, 1);
        p->setOffsets(-250, 0, -36, 0);
        row.progress = p->add<Label>();
        row.progress->setFont(look::CaptionFont);
        row.progress->setFontSize(28);
        row.progress->setAlign(HAlign::Right, VAlign::Middle);
        row.progress->setColor(look::InkDim);
        // The row is copied here, so its pointers must be set before this.
        w->rows.push_back(row);
    }
    // An empty block of no height, whose gap leaves 24 units under the last row.
    layout.add(layout.content->createChild("End"), 0, 24);
}

}  // namespace grove
