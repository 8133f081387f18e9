#include "platform/posix/DiskFiles.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/TempDir.hpp"
#include "platform/headless/RecordingLog.hpp"

namespace grove {
namespace {

using testing::FileSizeLimit;
using testing::readText;
using testing::TempDir;
using testing::writeText;
namespace fs = std::filesystem;

TEST(DiskFiles, RefusesNamesOutsideTheFolder) {
    TempDir dir;
    RecordingLog log;
    DiskFiles files(dir / "data", log);
    writeText(dir / "x", "outside");
    for (const char* name : {"../x", "a/b", "a\\b", "..", "", "/tmp/x", "x..y"}) {
        SCOPED_TRACE(name);
        const size_t errors = log.errors().size();
        EXPECT_FALSE(files.writeAll(name, "text"));
        EXPECT_FALSE(files.readAll(name).has_value());
        EXPECT_FALSE(files.exists(name));
        EXPECT_EQ(log.errors().size(), errors + 3);
    }
    EXPECT_EQ(readText(dir / "x"), "outside");
    EXPECT_TRUE(fs::is_empty(dir / "data"));
}

TEST(DiskFiles, WriteAndReadBackWholeFiles) {
    TempDir dir;
    RecordingLog log;
    DiskFiles files(dir / "new/data", log);
    EXPECT_EQ(files.dataPath(), dir / "new/data");
    EXPECT_TRUE(fs::is_directory(dir / "new/data"));

    EXPECT_FALSE(files.exists("record.json"));
    EXPECT_FALSE(files.readAll("record.json").has_value());
    const std::string binary("line 1\nzero \0 byte\n中文", 26);
    ASSERT_TRUE(files.writeAll("record.json", binary));
    EXPECT_TRUE(files.exists("record.json"));
    EXPECT_EQ(files.readAll("record.json"), binary);
    ASSERT_TRUE(files.writeAll("record.json", "short"));
    EXPECT_EQ(files.readAll("record.json"), "short");
    ASSERT_TRUE(files.writeAll("empty", ""));
    EXPECT_EQ(files.readAll("empty"), "");
    EXPECT_FALSE(fs::exists(dir / "new/data/record.json.tmp"));
    EXPECT_TRUE(log.errors().empty());
}

TEST(DiskFiles, FailedWriteKeepsTheOldContent) {
    TempDir dir;
    RecordingLog log;
    DiskFiles files(dir.str(), log);
    ASSERT_TRUE(files.writeAll("record.json", "old"));
    {
        FileSizeLimit full(2);
        EXPECT_FALSE(files.writeAll("record.json", "new"));
    }
    EXPECT_EQ(files.readAll("record.json"), "old");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("cannot write " + dir / "record.json.tmp-"), std::string::npos) << log.errors()[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1) << "temp file removed";
}

// Writers in two processes or threads never share a temp file, so a reader always finds one
// whole version of the file, never an empty or a mixed one.
TEST(DiskFiles, ConcurrentWritersNeverLeaveAPartialFile) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    const std::string versions[] = {std::string(3000, 'a'), std::string(5000, 'b')};
    ASSERT_TRUE(DiskFiles::writeFileAtomically(path, versions[0]));
    std::atomic<int> running{2};
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 150; ++i) EXPECT_TRUE(DiskFiles::writeFileAtomically(path, text));
        --running;
    };
    std::thread a(writer, versions[0]), b(writer, versions[1]);
    int reads = 0, bad = 0;
    while (running > 0) {
        const auto text = DiskFiles::readFile(path);
        ++reads;
        bad += !text || (*text != versions[0] && *text != versions[1]);
    }
    a.join();
    b.join();
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace grove
