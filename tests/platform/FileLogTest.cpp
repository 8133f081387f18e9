/*
 * Checks the log file that FileLog keeps in the folder it is given. Lines take their time from the
 * injected clock, which makes the full text of a line predictable. The tests follow the file
 * through a restart, through its move to a ".1" file when it grows too large, and through folders
 * where no file can be made.
 */
#include "platform/posix/FileLog.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDir.hpp"
#include "platform/headless/ManualClock.hpp"

namespace grove {
namespace {

using testing::readText;
using testing::TempDir;
using testing::writeText;
namespace fs = std::filesystem;

TEST(FileLog, LinesCarryTheClocksTimeAndLevelAndAppendAcrossRuns) {
    TempDir dir;
    ManualClock clock(DateTime::fromParts(2031, 5, 6, 7, 8, 9, 10));
    {
        FileLog log(dir.str(), clock, false);
        EXPECT_EQ(log.filePath(), dir / "groveclock.log");
        log.info("first start");
    }
    // One hour and half a second later, 07:08:09.010 becomes 08:08:09.510, the time expected on
    // the second line.
    clock.advance(3600.5);
    FileLog log(dir.str(), clock, false);
    log.error("store is unusable");
    const std::string text = readText(dir / "groveclock.log");
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0], "2031-05-06 07:08:09.010 INFO first start");
    EXPECT_EQ(lines[1], "2031-05-06 08:08:09.510 ERROR store is unusable");
}

TEST(FileLog, RotatesPastOneMebibyte) {
    TempDir dir;
    ManualClock clock;
    writeText(dir / "groveclock.log.1", "an older rotation");
    FileLog log(dir.str(), clock, false);
    const std::string filler(200, 'x');
    // Each line adds its text, a 23-character time, " INFO " and a newline.
    long bytes = 0;
    for (int n = 0; bytes < FileLog::kRotateBytes + 50000; ++n) {
        const std::string text = "line " + std::to_string(n) + " " + filler;
        log.info(text);
        bytes += long(text.size()) + 30;
    }
    log.info("the last line");

    ASSERT_TRUE(fs::exists(dir / "groveclock.log.1"));
    const auto rotated = fs::file_size(dir / "groveclock.log.1");
    // A line here is about 240 bytes and the file moves before a line would take it past the
    // limit, so it ends less than one line short. The 1000 leaves some slack.
    EXPECT_GT(rotated, uintmax_t(FileLog::kRotateBytes) - 1000);
    EXPECT_LE(rotated, uintmax_t(FileLog::kRotateBytes));
    EXPECT_NE(readText(dir / "groveclock.log.1").find(" INFO line 0 "), std::string::npos);
    const std::string current = readText(dir / "groveclock.log");
    // Only the roughly 50000 bytes logged after the rotation belong here.
    EXPECT_LT(current.size(), 100000u);
    EXPECT_NE(current.find("the last line"), std::string::npos);
}

TEST(FileLog, UnwritableFolderLeavesOnlyStderr) {
    TempDir dir;
    ManualClock clock;
    writeText(dir / "file", "not a folder");
    // A regular file stands where a parent folder is needed, so the folder cannot be created.
    FileLog log(dir / "file/logs", clock, false);
    EXPECT_EQ(log.filePath(), "");
    log.info("still fine");
    log.error("still fine");
    FileLog none("", clock, false);
    EXPECT_EQ(none.filePath(), "");
    none.info("nothing to write to");
}

}  // namespace
}  // namespace grove
