/*
 * Takes player records through a full trip to the data folder and back. update watches the scene
 * clock and calls ReadSample once; when the file is absent, ReadSample calls WriteSample and then
 * reads the result from disk, so fresh and old files pass the same checks. isPlayer judges the
 * array entry by entry: a wrong entry is counted and skipped, while an unreadable, unparsable or
 * wrongly shaped file ends the read with an error line.
 */
#include "selftest/JsonSelfTest.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "platform/DateTime.hpp"
#include "platform/JsonText.hpp"
#include "platform/SafeText.hpp"

namespace grove {

namespace {

using nlohmann::json;

constexpr const char* Tag = "JsonSelfTest: ";
const char* const FirstNames[] = {"Mira", "Oren", "Tove", "Ilka", "Bram", "Suvi", "Idris", "Lale", "Nico", "Ayla"};
const char* const LastNames[] = {"Quill", "Marsh", "Fenn", "Larch", "Holm", "Reed", "Birch", "Vale", "Thorn", "Ashby"};

// ReadSample relies on this before it indexes the four keys and calls get, which throws on a wrong
// type. Further keys are ignored; a level written as 3.0 fails, being a float to the library.
bool isPlayer(const json& r) {
    if (!r.is_object()) return false;
    const auto name = r.find("name"), score = r.find("score"), level = r.find("level"), date = r.find("date");
    return name != r.end() && name->is_string() && score != r.end() && score->is_number_integer() &&
           level != r.end() && level->is_number_integer() && date != r.end() && date->is_string() &&
           DateTime::parseIso(date->get<std::string>()).has_value();
}

}  // namespace

void JsonSelfTest::start() { startedAt_ = scene()->time(); }

void JsonSelfTest::update() {
    if (read_) return;
    // The small slack lets a frame count that lands a rounding error early, such as 2.9999999 s
    // for 3.0.
    if (scene()->time() - startedAt_ >= ReadDelay - 1e-6) {
        // Set before the call, so a read that throws is not repeated on the next update.
        read_ = true;
        ReadSample();
    } else {
        // Wake in time for the read, even while nothing else moves.
        scene()->requestFrame(std::max(Runtime::FrameStep, ReadDelay - (scene()->time() - startedAt_)));
    }
}

void JsonSelfTest::WriteSample() {
    Random& rnd = *services().random;
    const DateTime now = services().clock->now();
    json players = json::array();
    for (int i = 0; i < SampleCount; ++i) {
        // Both lists hold ten names and the 10 must follow their length; range is relied on to
        // leave out its upper bound.
        const std::string name = std::string(FirstNames[rnd.range(0, 10)]) + " " + LastNames[rnd.range(0, 10)];
        // Minutes in 365 days, 525600, subtracted from now: a draw of 1440 gives this time
        // yesterday.
        const DateTime when = now.addMinutes(-double(rnd.range(0, 365 * 24 * 60)));
        players.push_back({{"name", name}, {"score", rnd.range(0, 10000)}, {"level", rnd.range(1, 51)}, {"date", when.toIso()}});
    }
    const json root = {{"players", players}};
    if (services().files->writeAll(SampleFile, root.dump(2) + "\n"))
        services().log->info(std::string(Tag) + "wrote " + std::to_string(SampleCount) + " player records to " + SampleFile);
    else
        services().log->error(std::string(Tag) + SampleFile + " could not be written");
}

void JsonSelfTest::ReadSample() {
    Log& log = *services().log;
    if (!services().files->exists(SampleFile)) {
        log.info(std::string(Tag) + "no " + SampleFile + " yet: writing one");
        WriteSample();
    }
    const auto text = services().files->readAll(SampleFile);
    if (!text) {
        log.error(std::string(Tag) + SampleFile + " cannot be read");
        return;
    }
    // Through the shared reader: nesting is refused before anything walks the document.
    std::string error;
    const auto parsed = jsontext::parse(*text, &error, nullptr, MaxDepth);
    if (!parsed) {
        log.error(std::string(Tag) + SampleFile + " is not valid JSON: " + error);
        return;
    }
    const json& root = *parsed;
    const auto players = root.is_object() ? root.find("players") : root.end();
    // The order matters: players may be dereferenced only once it is known not to be end().
    if (!root.is_object() || players == root.end() || !players->is_array()) {
        log.error(std::string(Tag) + SampleFile + " has no \"players\" array");
        return;
    }
    int good = 0, bad = 0;
    // Held back so that the total is logged ahead of the single records.
    std::vector<std::string> lines;
    for (const json& r : *players) {
        if (!isPlayer(r)) {
            ++bad;
            continue;
        }
        ++good;
        // Only good entries count towards the limit: with 100 good ones, five get a line and the
        // closing line says 95 more.
        if (good <= LoggedRecords)
            // Outside text, quoted safely and cut; numbers as the numbers they are (a score past
            // the signed range is not a negative one).
            lines.push_back(std::string(Tag) + "player " + std::to_string(good) +
                            ": name=" + safeText(r["name"].get<std::string>(), 60) + " score=" + r["score"].dump() +
                            " level=" + r["level"].dump() + " date=" + safeText(r["date"].get<std::string>(), 40));
    }
    log.info(std::string(Tag) + "read " + std::to_string(good) + " player records from " + SampleFile);
    for (const std::string& l : lines) log.info(l);
    if (good > LoggedRecords) log.info(std::string(Tag) + "... and " + std::to_string(good - LoggedRecords) + " more");
    if (bad > 0)
        log.error(std::string(Tag) + SampleFile + ": " + std::to_string(bad) +
                  " entries are not player records (name, score, level, date) and were skipped");
}

}  // namespace grove
