// The settings menu's desktop switches on the real main scene: start at login (its state is the
// autostart entry on disk) and start full screen (a stored choice that the window opens with).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "AppFixture.hpp"
#include "desktop/DesktopMenu.hpp"
#include "desktop/DesktopSettings.hpp"
#include "engine/ScrollView.hpp"
#include "platform/TempDir.hpp"
#include "platform/posix/AutostartEntry.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/sdl/SdlHost.hpp"

namespace grove::test {
namespace {

namespace fs = std::filesystem;
const std::string W = "SettingWin/";

// An app whose login entry goes to a scratch autostart folder.
struct DesktopApp : App {
    testing::TempDir dir;
    AutostartEntry entry{dir / "config/autostart", "/opt/grove clock/bin/groveclock"};

    DesktopApp() { services.extensions.set<LoginStart>(&entry); }
    // The settings menu open and scrolled to its end.
    void openMenu() {
        tap("SettingBtn");
        seconds(1);
        auto* list = get<ScrollView>(W + "Scroll");
        list->scrollTo(list->scrollOffset() + node(W + "StartAtLoginRow")->worldBounds().y -
                       list->node()->worldBounds().y);
        frames(30);
    }
    bool switchOn(const std::string& name) {
        const bool on = shown(W + name + "/SwitchOnBtn");
        EXPECT_NE(on, shown(W + name + "/SwitchOffBtn")) << name << ": exactly one picture";
        return on;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log.lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST(DesktopMenu, StartAtLoginWritesAndRemovesTheEntryAndShowsWhatIsOnDisk) {
    DesktopApp app;
    app.start();
    app.openMenu();
    EXPECT_FALSE(app.switchOn("StartAtLogin"));
    app.tap(W + "StartAtLoginRow");
    ASSERT_TRUE(fs::exists(app.entry.path()));
    EXPECT_NE(testing::readText(app.entry.path()).find("\nExec=\"/opt/grove clock/bin/groveclock\" --fullscreen\n"),
              std::string::npos);
    EXPECT_TRUE(app.switchOn("StartAtLogin"));
    EXPECT_FALSE(app.prefs.hasKey("StartAtLogin")) << "the entry is the switch's truth, not a setting";
    EXPECT_FALSE(app.shown(W + "StartAtLoginNote"));

    app.tap(W + "StartAtLoginRow");
    EXPECT_FALSE(fs::exists(app.entry.path()));
    EXPECT_FALSE(app.switchOn("StartAtLogin"));

    // Changed behind the app's back: the open menu follows within a second or so.
    std::string error;
    ASSERT_TRUE(app.entry.enable(error)) << error;
    app.frames(DesktopMenu::RecheckFrames + 1);
    EXPECT_TRUE(app.switchOn("StartAtLogin"));
    fs::remove(app.entry.path());
    app.frames(DesktopMenu::RecheckFrames + 1);
    EXPECT_FALSE(app.switchOn("StartAtLogin"));

    // A restart reads the entry, not anything stored.
    ASSERT_TRUE(app.entry.enable(error)) << error;
    app.restart();
    app.openMenu();
    EXPECT_TRUE(app.switchOn("StartAtLogin"));
}

TEST(DesktopMenu, AnEntryThatCannotBeWrittenIsLoggedAndSaidAndTheSwitchStaysOff) {
    DesktopApp app;
    testing::writeText(app.dir / "config", "a file where the folder would go");
    app.start();
    app.openMenu();
    app.tap(W + "StartAtLoginRow");
    EXPECT_FALSE(app.switchOn("StartAtLogin"));
    EXPECT_TRUE(app.logged("start at login could not be switched on: cannot make the folder"));
    ASSERT_TRUE(app.shown(W + "StartAtLoginNote"));
    EXPECT_EQ(app.textOf(W + "StartAtLoginNote"),
              "Could not be switched on: the autostart folder cannot be written (see the log)");

    // Once the folder can be made, the next tap works and the note goes.
    fs::remove(app.dir / "config");
    app.tap(W + "StartAtLoginRow");
    EXPECT_TRUE(app.switchOn("StartAtLogin"));
    EXPECT_FALSE(app.shown(W + "StartAtLoginNote"));

    // A folder in the entry's place is someone else's: no entry, and nothing of it is touched.
    fs::remove(app.entry.path());
    fs::create_directory(app.entry.path());
    testing::writeText(app.entry.path() + "/x.desktop", "");
    app.frames(DesktopMenu::RecheckFrames + 1);
    app.tap(W + "StartAtLoginRow");  // shows off (a folder is no entry): a tap asks for on
    EXPECT_FALSE(app.switchOn("StartAtLogin"));
    EXPECT_TRUE(fs::exists(app.entry.path() + "/x.desktop"));
    EXPECT_EQ(app.textOf(W + "StartAtLoginNote"),
              "Could not be switched on: the autostart folder cannot be written (see the log)");

    // An entry in a read-only folder cannot be removed (root removes it anyway): the switch
    // stays on and says so.
    if (geteuid() != 0) {
        fs::remove_all(app.entry.path());
        std::string error;
        ASSERT_TRUE(app.entry.enable(error)) << error;
        chmod((app.dir / "config/autostart").c_str(), 0555);
        app.frames(DesktopMenu::RecheckFrames + 1);
        app.tap(W + "StartAtLoginRow");
        chmod((app.dir / "config/autostart").c_str(), 0755);
        EXPECT_TRUE(app.switchOn("StartAtLogin"));
        EXPECT_EQ(app.textOf(W + "StartAtLoginNote"),
                  "Could not be switched off: the autostart entry cannot be removed (see the log)");
    }
}

TEST(DesktopMenu, StartFullScreenIsStoredAndTheWindowOpensWithIt) {
    DesktopApp app;
    app.start();
    app.openMenu();
    EXPECT_FALSE(app.switchOn("StartFullScreen"));
    app.tap(W + "StartFullScreenRow");
    EXPECT_EQ(app.prefs.getInt("StartFullScreen"), 1);
    EXPECT_TRUE(app.switchOn("StartFullScreen"));
    app.restart();
    app.openMenu();
    EXPECT_TRUE(app.switchOn("StartFullScreen"));

    // The window asked for full screen: by the stored choice or the command line; a value out of
    // range reads as off, with a log line.
    struct Case {
        bool commandLine;
        int stored;  // -1: never written
        bool fullscreen;
    };
    for (const Case c : {Case{false, -1, false}, Case{false, 0, false}, Case{false, 1, true}, Case{true, 0, true},
                         Case{false, 7, false}}) {
        App plain;
        if (c.stored >= 0) plain.prefs.setInt("StartFullScreen", c.stored);
        HostOptions ho;
        ho.offscreen = true;
        ho.width = 320;
        ho.height = 200;
        ho.fullscreen = startsFullScreen(c.commandLine, plain.prefs, plain.log);
        DiskTextResources resources(GROVE_RESOURCE_DIR, plain.log);
        SdlHost host(ho, plain.log, resources);
        ASSERT_TRUE(host.ok());
        EXPECT_EQ(host.fullscreen(), c.fullscreen) << c.commandLine << " " << c.stored;
        EXPECT_EQ(plain.countLog("StartFullScreen 7 is out of range 0-1, read as 0"), c.stored == 7 ? 1 : 0);
    }
}

TEST(DesktopMenu, CaptionsInBothLanguages) {
    for (auto [lang, login, full] : {std::tuple{"English", "Start at login", "Start full screen"},
                                     std::tuple{"Chinese", "登录时启动", "全屏启动"}}) {
        DesktopApp app;
        app.device.setLanguageName(lang);
        app.start();
        app.openMenu();
        EXPECT_EQ(app.textOf(W + "StartAtLoginText"), login) << lang;
        EXPECT_EQ(app.textOf(W + "StartFullScreenText"), full) << lang;
    }
    // A language chosen while the menu is open re-captions it, the note included.
    DesktopApp app;
    testing::writeText(app.dir / "config", "");
    app.start();
    app.openMenu();
    app.tap(W + "StartAtLoginRow");
    app.tap(W + "OpenLanguageSettingWin");
    app.seconds(1);
    app.tap("LanguageSettingWin/1/LanguageSettingSwitch");
    app.seconds(1);
    EXPECT_EQ(app.textOf(W + "StartAtLoginText"), "登录时启动");
    EXPECT_EQ(app.textOf(W + "StartAtLoginNote"), "未能开启：无法写入自动启动文件夹（详见日志）");
}

}  // namespace
}  // namespace grove::test
