#include "platform/posix/FileLog.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/TempDir.hpp"

namespace grove {
namespace {

using testing::hasShape;
using testing::readText;
using testing::TempDir;
using testing::writeText;
namespace fs = std::filesystem;

TEST(FileLog, LinesCarryTimeAndLevelAndAppendAcrossRuns) {
    TempDir dir;
    {
        FileLog log(dir.str(), false);
        EXPECT_EQ(log.filePath(), dir / "groveclock.log");
        log.info("first start");
    }
    FileLog log(dir.str(), false);
    log.error("store is unusable");
    const std::string text = readText(dir / "groveclock.log");
    const std::string stamp = "####-##-## ##:##:##.### ";
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_TRUE(hasShape(lines[0].substr(0, stamp.size()), stamp)) << lines[0];
    EXPECT_EQ(lines[0].substr(stamp.size()), "INFO first start");
    EXPECT_TRUE(hasShape(lines[1].substr(0, stamp.size()), stamp)) << lines[1];
    EXPECT_EQ(lines[1].substr(stamp.size()), "ERROR store is unusable");
}

TEST(FileLog, RotatesPastOneMebibyte) {
    TempDir dir;
    writeText(dir / "groveclock.log.1", "an older rotation");
    FileLog log(dir.str(), false);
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
    EXPECT_GT(rotated, uintmax_t(FileLog::kRotateBytes) - 1000);
    EXPECT_LE(rotated, uintmax_t(FileLog::kRotateBytes));
    EXPECT_NE(readText(dir / "groveclock.log.1").find(" INFO line 0 "), std::string::npos);
    const std::string current = readText(dir / "groveclock.log");
    EXPECT_LT(current.size(), 100000u);
    EXPECT_NE(current.find("the last line"), std::string::npos);
}

TEST(FileLog, UnwritableFolderLeavesOnlyStderr) {
    TempDir dir;
    writeText(dir / "file", "not a folder");
    FileLog log(dir / "file/logs", false);
    EXPECT_EQ(log.filePath(), "");
    log.info("still fine");
    log.error("still fine");
    FileLog none("", false);
    EXPECT_EQ(none.filePath(), "");
    none.info("nothing to write to");
}

}  // namespace
}  // namespace grove
