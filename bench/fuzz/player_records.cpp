// Fuzz target: the JSON self-test's sample of player records. The input is the sample file;
// the self-test reads it and logs it. What it logs is checked against a reading of the file
// written here from what the self-test promises:
// - a text that is not JSON, or nests deeper than MaxDepth, gives one error, "is not valid JSON";
// - JSON without a "players" array gives one error, "has no \"players\" array";
// - otherwise "read N" with N the entries that are player records (a name, an integer score and
//   level, an ISO date), the first LoggedRecords of them one line each (outside text quoted and
//   cut: no control byte, valid UTF-8, bounded; plain short text as it is; numbers as their JSON
//   text), "... and K more" past those, and one error that counts the entries skipped.
// Reading never writes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Headless.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/DateTime.hpp"
#include "platform/Services.hpp"
#include "platform/Utf8.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "selftest/JsonSelfTest.hpp"

using grove::JsonSelfTest;
using nlohmann::json;

namespace {

// The deepest nesting of arrays and objects in a valid JSON text.
int depthOf(std::string_view t) {
    int depth = 0, most = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') {
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            most = std::max(most, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return most;
}

bool isPlayer(const json& r) {
    if (!r.is_object()) return false;
    const auto name = r.find("name"), score = r.find("score"), level = r.find("level"), date = r.find("date");
    return name != r.end() && name->is_string() && score != r.end() && score->is_number_integer() &&
           level != r.end() && level->is_number_integer() && date != r.end() && date->is_string() &&
           grove::DateTime::parseIso(date->get<std::string>()).has_value();
}

// Printable ASCII no longer than `most`: a safe quote leaves it as it is.
bool plain(const std::string& s, size_t most) {
    return s.size() <= most && std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool quotedSafely(const std::string& line) {
    if (!grove::utf8::isValid(line) || line.size() > 600) return false;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto d = grove::utf8::decodeAt(line, i);
        if (d.cp < 0x20 || (d.cp >= 0x7F && d.cp <= 0x9F)) return false;
        i += d.length - 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::MemoryFiles files;
    static grove::fuzz::ShortLog log;
    static grove::ManualClock clock{grove::DateTime::fromParts(2026, 12, 22, 21, 6, 0)};
    static grove::SeededRandom random{5};
    static grove::Services services{&clock, nullptr, nullptr, &files, nullptr, nullptr, &log, &random};
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string F = JsonSelfTest::SampleFile, tag = "JsonSelfTest: ";
    files.files.clear();
    files.files[F] = text;
    log.clear();

    grove::Scene scene("selftest", services);
    auto* selfTest = scene.root()->createChild("JsonSelfTest")->add<JsonSelfTest>();
    selfTest->ReadSample();
    if (files.files.size() != 1 || files.files[F] != text) std::abort();  // reading never writes

    // What the reading must log, line by line: the text expected, or (for a record's line) its start.
    struct Want {
        std::string start;
        bool error;
        bool whole = false;  // the line is exactly `start`
    };
    std::vector<Want> want;
    std::vector<json> players;
    const bool valid = json::accept(text) && depthOf(text) <= JsonSelfTest::MaxDepth;
    if (!valid) {
        want.push_back({tag + F + " is not valid JSON: ", true});
    } else {
        const json root = json::parse(text);
        const auto list = root.is_object() ? root.find("players") : root.end();
        if (!root.is_object() || list == root.end() || !list->is_array()) {
            want.push_back({tag + F + " has no \"players\" array", true, true});
        } else {
            size_t bad = 0;
            for (const json& r : *list)
                if (isPlayer(r)) players.push_back(r);
                else ++bad;
            const size_t n = players.size(), logged = std::min(n, size_t(JsonSelfTest::LoggedRecords));
            want.push_back({tag + "read " + std::to_string(n) + " player records from " + F, false, true});
            for (size_t k = 0; k < logged; ++k) want.push_back({tag + "player " + std::to_string(k + 1) + ": name=", false});
            if (n > logged) want.push_back({tag + "... and " + std::to_string(n - logged) + " more", false, true});
            if (bad) want.push_back({tag + F + ": " + std::to_string(bad) + " entries are not player records", true});
        }
    }

    if (log.lines.size() != want.size()) std::abort();
    size_t errors = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string& line = log.lines[i];
        if (line.rfind(want[i].start, 0) != 0 || (want[i].whole && line != want[i].start)) std::abort();
        errors += want[i].error;
        if (want[i].error && std::find(log.errors.begin(), log.errors.end(), line) == log.errors.end()) std::abort();
    }
    if (log.errors.size() != errors) std::abort();
    // A record's line quotes its fields.
    for (size_t k = 0; valid && k < players.size() && k < size_t(JsonSelfTest::LoggedRecords); ++k) {
        const std::string& line = log.lines[1 + k];
        const json& p = players[k];
        if (!quotedSafely(line)) std::abort();
        const std::string numbers = " score=" + p["score"].dump() + " level=" + p["level"].dump() + " date=";
        if (line.find(numbers) == std::string::npos) std::abort();
        const std::string name = p["name"].get<std::string>(), date = p["date"].get<std::string>();
        if (plain(name, 60) && line != want[1 + k].start + name + numbers + (plain(date, 40) ? date : line.substr(line.rfind(" date=") + 6)))
            std::abort();
        if (plain(date, 40) && line.size() < date.size() + 6) std::abort();
        if (plain(date, 40) && line.compare(line.size() - date.size() - 6, std::string::npos, " date=" + date) != 0) std::abort();
    }
    return 0;
}
