/*
 * Takes several locks on temporary folders to check that one folder has one holder at a time, and
 * that busy is told apart from a folder that cannot be opened.
 */
#include "platform/posix/DataFolderLock.hpp"

#include <gtest/gtest.h>

#include "platform/TempDir.hpp"

namespace grove {
namespace {

using testing::TempDir;

TEST(DataFolderLock, OneHolderPerFolderUntilItEnds) {
    TempDir dir, other;
    {
        DataFolderLock first(dir.str());
        ASSERT_TRUE(first.held()) << first.problem();
        DataFolderLock second(dir.str());  // a second open of the folder, as another process has
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.busy());
        DataFolderLock elsewhere(other.str());
        EXPECT_TRUE(elsewhere.held()) << "another folder is not affected";
    }
    // The inner block has ended, so first is destroyed and the folder is free.
    DataFolderLock again(dir.str());
    EXPECT_TRUE(again.held()) << "released with its holder";

    DataFolderLock missing(dir / "not-there");
    EXPECT_FALSE(missing.held());
    EXPECT_FALSE(missing.busy());
    EXPECT_EQ(missing.problem(), "No such file or directory");
}

}  // namespace
}  // namespace grove
