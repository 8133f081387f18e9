// The autostart entry: where it goes, what it says (the program's path quoted so that no
// character of it changes the command), and that switching it off removes that file only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "TempDir.hpp"
#include "platform/posix/AutostartEntry.hpp"

namespace grove {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::readText;
using testing::writeText;

// desktop-file-validate's whole output for a file ("" when clean).
std::string validate(const std::string& file) {
    std::string out;
    const std::string cmd = "desktop-file-validate '" + file + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "could not run desktop-file-validate";
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int rc = pclose(p);
    if (rc != 0 && out.empty()) out = "desktop-file-validate exited " + std::to_string(rc);
    return out;
}

std::string execLine(const std::string& text) {
    const size_t at = text.find("\nExec=");
    if (at == std::string::npos) return "";
    return text.substr(at + 6, text.find('\n', at + 6) - at - 6);
}

TEST(AutostartEntry, TheFolderIsTheAbsoluteConfigHomeElseTheHomesConfig) {
    struct Case {
        const char *xdg, *home, *expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/autostart"},
        {"relative/cfg", "/home/u", "/home/u/.config/autostart"},  // a relative one does not count
        {"", "/home/u", "/home/u/.config/autostart"},
        {nullptr, "/home/u", "/home/u/.config/autostart"},
        {nullptr, "home", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntry::folderFor(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(AutostartEntry, ExecQuotesThePathSoNoCharacterOfItChangesTheCommand) {
    struct Case {
        std::string program, exec;  // exec as it stands in the file
    };
    const Case cases[] = {
        {"/usr/bin/groveclock", R"("/usr/bin/groveclock" --fullscreen)"},
        {"/opt/grove clock/bin/groveclock", R"("/opt/grove clock/bin/groveclock" --fullscreen)"},
        // In the quoted argument '"', '`', '$' and '\' take a backslash and '%' doubles; then every
        // backslash doubles again, as in any string value of the file.
        {"/o/it's \"quoted\" 100%/g", R"("/o/it's \\"quoted\\" 100%%/g" --fullscreen)"},
        {"/o/$HOME/`id`;rm -rf ~ &/g", R"("/o/\\$HOME/\\`id\\`;rm -rf ~ &/g" --fullscreen)"},
        {"/o/back\\slash/%f/g", R"("/o/back\\\\slash/%%f/g" --fullscreen)"},
        {"/o/时钟/g", R"("/o/时钟/g" --fullscreen)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const auto exec = AutostartEntry::execValue(c.program);
        ASSERT_TRUE(exec);
        EXPECT_EQ(*exec, c.exec);
        // The whole file as it is written passes the desktop's own checker.
        TempDir dir;
        AutostartEntry entry(dir / "autostart", c.program);
        std::string error;
        ASSERT_TRUE(entry.enable(error)) << error;
        EXPECT_EQ(execLine(readText(entry.path())), c.exec);
        EXPECT_EQ(validate(entry.path()), "");
    }
    // What cannot be written in an entry is refused, not mangled.
    for (const std::string bad : {"groveclock", "bin/groveclock", "/o/new\nline/g", "/o/tab\t/g", "/o/\xff\xfe/g", ""})
        EXPECT_FALSE(AutostartEntry::execValue(bad)) << bad;
}

TEST(AutostartEntry, OnWritesTheEntryInPrivateNewFoldersAndOffRemovesOnlyIt) {
    TempDir dir;
    const std::string folder = dir / "config/autostart";
    AutostartEntry entry(folder, "/usr/bin/groveclock");
    EXPECT_FALSE(entry.enabled());
    std::string error;
    EXPECT_TRUE(entry.disable(error)) << "nothing there is off already";

    ASSERT_TRUE(entry.enable(error)) << error;
    EXPECT_EQ(entry.path(), folder + "/app.groveclock.GroveClock.desktop");
    EXPECT_TRUE(entry.enabled());
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a folder made for the entry is the user's own";
    const std::string text = readText(entry.path());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=app.groveclock.GroveClock\n"), std::string::npos);

    // Written again over an older entry (another install's path): replaced whole, no temp left.
    writeText(entry.path(), std::string(5000, '#'));
    writeText(folder + "/other.desktop", "[Desktop Entry]\n");
    ASSERT_TRUE(entry.enable(error)) << error;
    EXPECT_EQ(readText(entry.path()), text);
    int files = 0;
    for (auto& f : fs::directory_iterator(folder)) files += f.is_regular_file();
    EXPECT_EQ(files, 2);

    ASSERT_TRUE(entry.disable(error)) << error;
    EXPECT_FALSE(entry.enabled());
    EXPECT_FALSE(fs::exists(entry.path()));
    EXPECT_TRUE(fs::exists(folder + "/other.desktop")) << "another program's entry stays";

    // A folder of our name is not ours to remove.
    fs::create_directory(entry.path());
    writeText(entry.path() + "/inside", "x");
    EXPECT_FALSE(entry.enabled());
    EXPECT_FALSE(entry.disable(error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(entry.path() + "/inside"));
}

TEST(AutostartEntry, AFolderThatCannotBeWrittenIsAnErrorAndLeavesItOff) {
    TempDir dir;
    std::string error;
    // A config home that is a file: no folder can be made in it, root or not.
    writeText(dir / "config", "not a folder");
    AutostartEntry blocked(dir / "config/autostart", "/usr/bin/groveclock");
    EXPECT_FALSE(blocked.enable(error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_FALSE(blocked.enabled());

    // A read-only folder (root writes anyway, so only as a user).
    if (geteuid() != 0) {
        fs::create_directories(dir / "ro/autostart");
        chmod((dir / "ro/autostart").c_str(), 0555);
        AutostartEntry readOnly(dir / "ro/autostart", "/usr/bin/groveclock");
        error.clear();
        EXPECT_FALSE(readOnly.enable(error));
        EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
        EXPECT_FALSE(readOnly.enabled());
        chmod((dir / "ro/autostart").c_str(), 0755);
    }

    // No home at all, and a path that cannot be written: said, nothing made.
    AutostartEntry homeless("", "/usr/bin/groveclock");
    EXPECT_FALSE(homeless.enable(error));
    AutostartEntry unwritable(dir / "a", "/o/new\nline");
    EXPECT_FALSE(unwritable.enable(error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "a"));
}

}  // namespace
}  // namespace grove
