/*
 * Runs DiskFiles against real temporary folders, so each test checks what the file system holds
 * afterwards as well as what the calls return. Access by plain name goes through an instance bound
 * to one folder, which reports errors to a RecordingLog, while the static readFile and
 * writeFileAtomically take a full path and no log. A write either replaces the whole content or
 * leaves the old content alone. Temp files carry a recognisable name, so the constructor can clear
 * leftovers when it opens the folder.
 */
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
    // "x..y" could not leave the folder, yet it is refused as well: two dots in a row are enough,
    // wherever they stand in the name.
    for (const char* name : {"../x", "a/b", "a\\b", "..", "", "/tmp/x", "x..y"}) {
        SCOPED_TRACE(name);
        const size_t errors = log.errors().size();
        EXPECT_FALSE(files.writeAll(name, "text"));
        EXPECT_FALSE(files.readAll(name).has_value());
        EXPECT_FALSE(files.exists(name));
        // Each of the three calls logs its own error, exists() included. Counting from the size
        // before the calls keeps one name's result apart from the next.
        EXPECT_EQ(log.errors().size(), errors + 3);
    }
    // "../x" seen from the data folder is this very file, so its unchanged text shows that the
    // refused write never reached it.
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
    // The length is given because the text has a zero byte inside, where a plain C string would
    // end. It counts 7 + 12 bytes for the two lines, 6 for the two Chinese characters in UTF-8 and
    // 1 for the literal's closing zero, so the data ends in a zero byte too.
    const std::string binary("line 1\nzero \0 byte\n中文", 26);
    ASSERT_TRUE(files.writeAll("record.json", binary));
    EXPECT_TRUE(files.exists("record.json"));
    EXPECT_EQ(files.readAll("record.json"), binary);
    // A shorter text follows a longer one, so bytes left over from the old content would show in
    // the next read.
    ASSERT_TRUE(files.writeAll("record.json", "short"));
    EXPECT_EQ(files.readAll("record.json"), "short");
    // An empty file is not a missing one: readAll gives an empty text here, but no value for the
    // missing file above.
    ASSERT_TRUE(files.writeAll("empty", ""));
    EXPECT_EQ(files.readAll("empty"), "");
    EXPECT_FALSE(fs::exists(dir / "new/data/record.json.tmp"));
    // This covers the read of the missing file too: absence is an ordinary answer, not an error.
    EXPECT_TRUE(log.errors().empty());
}

TEST(DiskFiles, FailedWriteKeepsTheOldContent) {
    TempDir dir;
    RecordingLog log;
    DiskFiles files(dir.str(), log);
    ASSERT_TRUE(files.writeAll("record.json", "old"));
    {
        // The limit is two bytes and "new" needs three, so the write starts but cannot finish.
        FileSizeLimit full(2);
        EXPECT_FALSE(files.writeAll("record.json", "new"));
    }
    EXPECT_EQ(files.readAll("record.json"), "old");
    ASSERT_EQ(log.errors().size(), 1u);
    // The error names the temp file, not the target. Only the start of that name is checked, as
    // the rest varies.
    EXPECT_NE(log.errors()[0].find("cannot write " + dir / "record.json.tmp-"), std::string::npos) << log.errors()[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.str()), fs::directory_iterator()), 1) << "temp file removed";
}

// Writers in two processes or threads never share a temp file, so a reader always finds one
// whole version of the file, never an empty or a mixed one.
TEST(DiskFiles, ConcurrentWritersNeverLeaveAPartialFile) {
    TempDir dir;
    const std::string path = dir / "prefs.json";
    // The versions differ in both length and letter, so an empty, cut or mixed read equals neither
    // of them.
    const std::string versions[] = {std::string(3000, 'a'), std::string(5000, 'b')};
    // The file must exist before the threads start, because the reader below counts a missing file
    // as a bad read.
    ASSERT_TRUE(DiskFiles::writeFileAtomically(path, versions[0]));
    std::atomic<int> running{2};
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 150; ++i) EXPECT_TRUE(DiskFiles::writeFileAtomically(path, text));
        --running;
    };
    std::thread a(writer, versions[0]), b(writer, versions[1]);
    int reads = 0, bad = 0;
    // Reading goes on in the test's own thread until both writers have counted themselves out, so
    // the number of reads depends on timing.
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

// A file (or a link's target) that is not a regular file is never replaced by one: a link to a
// pipe or a device stays a link to it, a folder stays a folder. A link to a regular file keeps
// working: the target is replaced and the link stays.
TEST(DiskFiles, WritesOnlyRegularFilesAndKeepsLinksToThem) {
    TempDir dir;
    RecordingLog log;
    DiskFiles files(dir / "data", log);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    writeText(dir / "real.json", "old");
    const struct {
        const char* name;
        std::string target;  // empty: the name itself is made a pipe
        fs::file_type type;
    } cases[] = {{"to-pipe.json", dir / "pipe", fs::file_type::fifo},
                 {"to-device.json", "/dev/null", fs::file_type::character},
                 {"to-folder.json", dir / "folder", fs::file_type::directory},
                 {"pipe.json", "", fs::file_type::fifo},
                 {"folder.json", "-", fs::file_type::directory}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / ("data/" + std::string(c.name));
        // Besides the empty target, "-" is a marker as well: it makes the name itself a folder.
        // Other targets become links.
        if (c.target.empty())
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (c.target == "-")
            fs::create_directory(path);
        else
            fs::create_symlink(c.target, path);
        // Nobody reads from these pipes, so a plain blocking open for writing would hang here
        // instead of returning false.
        EXPECT_FALSE(files.writeAll(c.name, "text"));
        EXPECT_NE(files.lastWriteError(), 0);
        EXPECT_FALSE(files.exists(c.name));
        // status() follows a link and symlink_status() does not, so these two lines check the
        // target and the link separately.
        EXPECT_EQ(fs::status(path).type(), c.type);
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(path)), !c.target.empty() && c.target != "-");
        EXPECT_NE(log.errors().back().find("not a regular file"), std::string::npos) << log.errors().back();
    }
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);

    fs::create_symlink(dir / "real.json", dir / "data/linked.json");
    EXPECT_TRUE(files.writeAll("linked.json", "new"));
    // The refused writes above left a nonzero number, so this shows that a successful write resets
    // it.
    EXPECT_EQ(files.lastWriteError(), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "data/linked.json")));
    EXPECT_EQ(readText(dir / "real.json"), "new");
}

// Temp files that a killed write left behind are removed when the folder is opened, and
// nothing else: not a name that only looks alike, not a link, not a folder.
TEST(DiskFiles, OpeningTheFolderRemovesOnlyOurStaleTempFiles) {
    TempDir dir;
    fs::create_directory(dir / "data");
    writeText(dir / "outside", "x");
    for (const char* stale : {"AlarmRecordList.json.tmp-4242-0", "prefs.json.tmp-17-123"})
        writeText(dir / ("data/" + std::string(stale)), "half");
    // A stale name is a base name, ".tmp-", a number, "-" and a second number. In turn these lack
    // the second number, have a letter for it, have no base name, have no temp part, and go on
    // after the numbers.
    const char* kept[] = {"notes.tmp-12", "a.tmp-1-x", ".tmp-1-2", "AlarmRecordList.json", "b.tmp-1-2.bak"};
    for (const char* name : kept) writeText(dir / ("data/" + std::string(name)), "keep");
    fs::create_symlink(dir / "outside", dir / "data/c.json.tmp-5-6");
    fs::create_directory(dir / "data/d.json.tmp-7-8");
    RecordingLog log;
    // The cleanup runs in the constructor, so all the files, the link and the folder have to be in
    // place before this line.
    DiskFiles files(dir / "data", log);
    EXPECT_FALSE(fs::exists(dir / "data/AlarmRecordList.json.tmp-4242-0"));
    EXPECT_FALSE(fs::exists(dir / "data/prefs.json.tmp-17-123"));
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / ("data/" + std::string(name)))) << name;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "data/c.json.tmp-5-6")));
    EXPECT_TRUE(fs::is_directory(dir / "data/d.json.tmp-7-8"));
    EXPECT_EQ(readText(dir / "outside"), "x");
    EXPECT_TRUE(log.contains("removed 2 temp file(s) of interrupted writes from the data folder"));
}

}  // namespace
}  // namespace grove
