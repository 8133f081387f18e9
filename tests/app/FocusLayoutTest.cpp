// The focus windows on every screen: the tree in its ring is square, inside the screen and above
// the time and the buttons; the duration buttons and the tree cells answer a tap at every size.
#include "AppFixture.hpp"
#include "engine/ScrollView.hpp"
#include "screen/UIManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

struct Size {
    int w, h;
};
const Size kSizes[] = {{480, 640}, {640, 480}, {1280, 720}, {1920, 1080}, {1080, 2340}, {3840, 2160}, {2160, 3840}};

std::string where(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

bool inside(const RectF& r, float w, float h) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f;
}

TEST(FocusLayout, TheTreeWindowFitsEveryScreenAndItsButtonsAnswer) {
    for (Size s : kSizes) {
        App app;
        app.width = s.w;
        app.height = s.h;
        app.start();
        UIManager& ui = *app.scene().findComponent<UIManager>("UIManager");
        ui.OpenTreeWin();
        app.seconds(0.6);
        const RectF stage = app.node("TreeWin/TreeStage")->worldBounds();
        const RectF time = app.node("TreeWin/TreeTime")->worldBounds();
        EXPECT_NEAR(stage.w, stage.h, 1.0f) << where(s);
        EXPECT_GE(stage.w, 0.25f * std::min(s.w, s.h)) << where(s) << ": the tree is too small";
        EXPECT_TRUE(inside(stage, s.w, s.h)) << where(s);
        EXPECT_GE(time.y, stage.y + stage.h - 0.5f) << where(s);
        for (const char* b : {"OpenAlarmTimeSettingWin", "OpenTreeSettingWin", "OpenAlarmRecordListWin"}) {
            const RectF r = app.node(std::string("TreeWin/") + b)->worldBounds();
            EXPECT_TRUE(inside(r, s.w, s.h)) << where(s) << " " << b;
            EXPECT_GE(r.y, time.y + time.h - 0.5f) << where(s) << " " << b << " covers the time";
        }
        app.tap("TreeWin/OpenAlarmTimeSettingWin");
        app.seconds(0.6);
        // On a small screen the last row is scrolled to.
        auto* sv = app.get<ScrollView>("AlarmTimeSettingWin/Scroll");
        sv->scrollTo(sv->maxOffset());
        app.frame();
        EXPECT_TRUE(inside(app.node("AlarmTimeSettingWin/Min60")->worldBounds(), s.w, s.h)) << where(s);
        app.tap("AlarmTimeSettingWin/Min60");
        EXPECT_EQ(app.scene().findComponent<ModelManager>("ModelManager")->TomatoClockAlamTime, 60) << where(s);
        ui.CloseAlarmTimeSettingWin();
        app.seconds(0.6);
        app.tap("TreeWin/OpenTreeSettingWin");
        app.seconds(0.6);
        auto* grid = app.get<ScrollView>("TreeSettingWin/Scroll");
        grid->scrollTo(grid->maxOffset());
        app.frame();
        app.tap("AlarmTreeSettingWin/7/TreeSettingSwitch");
        EXPECT_EQ(app.scene().findComponent<ModelManager>("ModelManager")->TreeId, 7) << where(s);
    }
}

// The duration buttons and the tree cells are a grid of equal cells, the outer ones no wider
// than the inner ones, with the same gap between every two.
TEST(FocusLayout, GridCellsAreEqual) {
    for (Size s : {Size{1280, 720}, Size{1080, 2340}}) {
        App app;
        app.width = s.w;
        app.height = s.h;
        app.start();
        UIManager& ui = *app.scene().findComponent<UIManager>("UIManager");
        ui.OpenAlarmTimeSettingWin();
        ui.OpenTreeSettingWin();
        app.seconds(0.6);
        auto expectEqualRow = [&](const std::vector<std::string>& paths) {
            const RectF first = app.node(paths[0])->worldBounds();
            float gap = -1;
            for (size_t i = 1; i < paths.size(); ++i) {
                const RectF prev = app.node(paths[i - 1])->worldBounds();
                const RectF r = app.node(paths[i])->worldBounds();
                EXPECT_NEAR(r.w, first.w, 0.5f) << where(s) << " " << paths[i];
                const float g = r.x - (prev.x + prev.w);
                if (gap < 0) gap = g;
                EXPECT_NEAR(g, gap, 0.5f) << where(s) << " " << paths[i];
            }
            EXPECT_GT(gap, 0) << where(s);
        };
        expectEqualRow({"AlarmTimeSettingWin/Min5", "AlarmTimeSettingWin/Min10", "AlarmTimeSettingWin/Min15"});
        expectEqualRow({"AlarmTreeSettingWin/0", "AlarmTreeSettingWin/1", "AlarmTreeSettingWin/2", "AlarmTreeSettingWin/3"});
    }
}

}  // namespace
}  // namespace grove::test
