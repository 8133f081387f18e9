/*
 * Checks a log buffer that holds lines until they are taken, drops the oldest past its bound, and
 * forwards each line to a second log.
 */
#include "platform/headless/LogBuffer.hpp"

#include <gtest/gtest.h>

#include "platform/headless/RecordingLog.hpp"

namespace grove {
namespace {

TEST(LogBuffer, KeepsOnlyWhatWasNotTakenUpToItsBound) {
    RecordingLog all;
    LogBuffer log(&all, 3);
    log.info("one");
    log.error("two");
    EXPECT_EQ(log.takeNew(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(log.waiting(), 0u) << "taken lines are not kept";
    for (int i = 0; i < 10; ++i) log.info("line " + std::to_string(i));
    EXPECT_EQ(log.waiting(), 3u);
    EXPECT_EQ(log.takeNew(),
              (std::vector<std::string>{"(7 earlier log lines dropped)", "line 7", "line 8", "line 9"}));
    EXPECT_TRUE(log.takeNew().empty());
    // Every line still reaches the log behind it.
    EXPECT_EQ(all.lines().size(), 12u);
    EXPECT_EQ(all.errors(), std::vector<std::string>{"two"});
}

}  // namespace
}  // namespace grove
