// A save that fails is told to the user: a quiet line on the main screen, worded by the cause,
// at most once a minute.
#include <cerrno>

#include "AppFixture.hpp"
#include "screen/SaveNotice.hpp"
#include "settings/DataManager.hpp"
#include "settings/ModelManager.hpp"

namespace grove::test {
namespace {

void save(App& app) {
    try {
        app.scene().findComponent<DataManager>("DataManager")->SetData();
    } catch (const PreferenceWriteError&) {
        // The caller stops here; what the user sees is the notice.
    }
}

TEST(SaveFailure, TheNoticeNamesTheCauseAndShowsAtMostOnceAMinute) {
    App app;
    app.start();
    app.frames(2);
    EXPECT_FALSE(app.shown("SaveNotice"));

    app.prefs.setFailWrites(true, ENOSPC);
    app.tap("RefreshBtn");  // a change that saves
    EXPECT_TRUE(app.shown("SaveNotice"));
    EXPECT_EQ(app.textOf("SaveNotice/Text"), "Settings could not be saved: the disk is full");
    app.seconds(SaveNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(app.shown("SaveNotice")) << "it goes away by itself";

    // More failures within the minute stay quiet.
    app.seconds(20);
    save(app);
    app.frame();
    EXPECT_FALSE(app.shown("SaveNotice"));

    app.seconds(40);
    app.prefs.setFailWrites(true, EROFS);
    save(app);
    app.frame();
    EXPECT_TRUE(app.shown("SaveNotice"));
    EXPECT_EQ(app.textOf("SaveNotice/Text"), "Settings could not be saved: the disk is read-only");

    // A save that works shows nothing.
    app.prefs.setFailWrites(false);
    app.seconds(SaveNotice::kShowSeconds + 1);
    save(app);
    app.frame();
    EXPECT_FALSE(app.shown("SaveNotice"));
}

// The notice's words come from the word table in the display language; without a usable table
// the built-in words still reach the user.
TEST(SaveFailure, TheNoticeSpeaksTheDisplayLanguageWithOrWithoutTheWordTable) {
    for (bool table : {true, false}) {
        SCOPED_TRACE(table ? "word table" : "no word table");
        App app;
        // A table whose words differ from the built-in ones shows which of the two is used.
        app.text.texts["Language"] = table ? "210002|Read-only disk|只读磁盘\n" : "1|only|one line\n";
        app.start();
        app.scene().findComponent<ModelManager>("ModelManager")->DisplayLanguage = "Chinese";
        app.frames(2);
        app.prefs.setFailWrites(true, EROFS);
        save(app);
        app.frame();
        EXPECT_EQ(app.textOf("SaveNotice/Text"), table ? "只读磁盘" : "设置未能保存：磁盘为只读");
    }
}

TEST(SaveFailure, WordsForEachCause) {
    const struct {
        int error;
        const char* english;
        const char* chinese;
    } cases[] = {
        {ENOSPC, "Settings could not be saved: the disk is full", "设置未能保存：磁盘已满"},
        {EDQUOT, "Settings could not be saved: the disk is full", "设置未能保存：磁盘已满"},
        {EROFS, "Settings could not be saved: the disk is read-only", "设置未能保存：磁盘为只读"},
        {EACCES, "Settings could not be saved: no permission to write them", "设置未能保存：没有写入权限"},
        {EIO, "Settings could not be saved", "设置未能保存"},
        {0, "Settings could not be saved", "设置未能保存"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveNotice::message(c.error, "English"), c.english) << c.error;
        EXPECT_EQ(SaveNotice::message(c.error, ""), c.english) << c.error;
        EXPECT_EQ(SaveNotice::message(c.error, "Chinese"), c.chinese) << c.error;
    }
}

}  // namespace
}  // namespace grove::test
