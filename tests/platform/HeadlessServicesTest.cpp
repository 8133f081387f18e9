/*
 * Tests the in-memory replacements for the log, audio, preferences, random numbers and clock that
 * let other tests run without devices or real time. The log and the audio recorder keep everything
 * they were told and also hand out just the part added since the last takeNew(). The random source
 * and the clock are fully determined by their seed and by the calls made on them, so results
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/headless/ManualClock.hpp"
#include "platform/headless/MemoryPreferenceStore.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/headless/RecordingLog.hpp"
#include "platform/headless/SeededRandom.hpp"

namespace grove {
namespace {

using Lines = std::vector<std::string>;

TEST(RecordingLog, TakeNewReturnsOnlyLinesSinceTheLastTake) {
    RecordingLog inner;
    RecordingLog log(&inner);
    EXPECT_EQ(log.takeNew(), Lines{});
    log.info("a");
    log.error("b");
    // Both levels share one list in call order; errors() is a separate view of the same lines.
    EXPECT_EQ(log.takeNew(), (Lines{"a", "b"}));
    EXPECT_EQ(log.takeNew(), Lines{});
    log.info("c");
    EXPECT_EQ(log.takeNew(), Lines{"c"});
    EXPECT_EQ(log.lines(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(log.errors(), Lines{"b"});
    EXPECT_TRUE(log.contains("c"));
    EXPECT_FALSE(log.contains("d"));
    // The forwarded log sees the same lines at the same levels.
    EXPECT_EQ(inner.lines(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(inner.errors(), Lines{"b"});
}

TEST(RecordingAudio, RecordsRequestsAndTracksTheBackground) {
    auto clip = [](const char* name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        return AudioClipPtr(c);
    };
    RecordingAudio audio;
    EXPECT_FALSE(audio.backgroundPlaying());
    audio.playOneShot(clip("alarm 3"));
    audio.playOneShot(clip("alarm 3"));
    audio.playBackground(clip("rain"), true);
    EXPECT_TRUE(audio.backgroundPlaying());
    EXPECT_TRUE(audio.backgroundLoops());
    EXPECT_EQ(audio.takeNew(), (Lines{"oneshot alarm 3", "oneshot alarm 3", "bgm play rain"}));
    audio.playOneShot(nullptr);
    audio.playBackground(nullptr, true);
    // A null clip is neither recorded nor allowed to disturb the background, so "rain" is still
    // the current clip below.
    EXPECT_EQ(audio.takeNew(), Lines{});
    EXPECT_EQ(audio.background()->name, "rain");
    audio.stopBackground();
    EXPECT_FALSE(audio.backgroundPlaying());
    EXPECT_EQ(audio.takeNew(), Lines{"bgm stop"});
    // Two one-shots, one start and one stop: takeNew() moves a reading position and removes
    // nothing from events().
    EXPECT_EQ(audio.events().size(), 4u);
}

TEST(MemoryPreferenceStore, FailingWritesThrowButKeepTheValue) {
    MemoryPreferenceStore store;
    store.setInt("FontId", 2);
    store.setString("DisplayLanguage", "Chinese");
    EXPECT_EQ(store.getString("FontId"), "");  // another type reads as the default
    EXPECT_EQ(store.getInt("DisplayLanguage"), 0);
    store.setFailWrites(true);
    // The value is stored before the exception is thrown, so callers that catch it still read the
    // new value, just as with the store that writes to a file.
    EXPECT_THROW(store.setInt("FontId", 4), std::runtime_error);
    EXPECT_THROW(store.setString("Note", "x"), std::runtime_error);
    EXPECT_EQ(store.getInt("FontId"), 4);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DisplayLanguage", "Chinese"}, {"FontId", "4"}, {"Note", "x"}};
    // Entries come sorted by key, with integers turned into text.
    EXPECT_EQ(store.entries(), expected);
}

TEST(SeededRandom, RepeatableAndWithinBounds) {
    // The default seed is 1, which is why a and b must give the same numbers.
    SeededRandom a, b(1), c(2);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.range(0, 1000000));
        fromB.push_back(b.range(0, 1000000));
        fromC.push_back(c.range(0, 1000000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    EXPECT_EQ(a.range(3, 3), 3);
    // An empty or reversed range gives its lower bound. The upper bound is otherwise excluded, so
    // range(-1, 2) below yields -1, 0 and 1 but not 2.
    EXPECT_EQ(a.range(5, 2), 5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(a.range(-1, 2));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    for (int i = 0; i < 10000; ++i) {
        const float v = a.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(ManualClock, MovesOnlyWhenTold) {
    ManualClock clock(DateTime::fromParts(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(clock.now(), clock.now());
    clock.advance(1.5);
    // The step crosses midnight and the year's end: 23:59:59 plus 1.5 seconds is half a second
    // into 2027.
    EXPECT_EQ(clock.now(), DateTime::fromParts(2027, 1, 1, 0, 0, 0, 500));
    clock.advance(-0.5);
    EXPECT_EQ(clock.now().toIso(), "2027-01-01T00:00:00");
    clock.set(DateTime::fromParts(2024, 2, 29));
    EXPECT_EQ(clock.now().toIso(), "2024-02-29T00:00:00");
}

}  // namespace
}  // namespace grove
