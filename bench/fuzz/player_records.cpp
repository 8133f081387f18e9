// Fuzz target: the JSON self-test's sample of player records. The input is the sample file;
// the self-test reads it and logs it. It ends with exactly one verdict: the count of records
// read (no more than the entries of a "players" array) or an error that says why not.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Headless.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "platform/Services.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "selftest/JsonSelfTest.hpp"

using grove::JsonSelfTest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::MemoryFiles files;
    static grove::fuzz::ShortLog log;
    static grove::ManualClock clock{grove::DateTime::fromParts(2026, 12, 22, 21, 6, 0)};
    static grove::SeededRandom random{5};
    static grove::Services services{&clock, nullptr, nullptr, &files, nullptr, nullptr, &log, &random, nullptr, nullptr};
    const std::string text(reinterpret_cast<const char*>(data), size);
    files.files.clear();
    files.files[JsonSelfTest::SampleFile] = text;
    log.clear();

    grove::Scene scene("selftest", services);
    auto* selfTest = scene.root()->createChild("JsonSelfTest")->add<JsonSelfTest>();
    selfTest->ReadSample();

    const std::string tag = "JsonSelfTest: ";
    int verdicts = 0;
    for (const auto& line : log.lines) {
        if (line.rfind(tag + "read ", 0) == 0) {
            ++verdicts;
            const long long n = std::stoll(line.substr(tag.size() + 5));
            // Every record read is an entry of the array, so the file holds at least that many
            // objects: one '{' each, besides the root's.
            size_t braces = 0;
            for (char c : text) braces += c == '{';
            if (n < 0 || size_t(n) + 1 > braces) std::abort();
        } else if (line.find("is not valid JSON") != std::string::npos ||
                   line.find("has no \"players\" array") != std::string::npos) {
            ++verdicts;
            if (log.errors.empty()) std::abort();
        }
    }
    if (verdicts != 1) std::abort();
    if (files.files.size() != 1 || files.files[JsonSelfTest::SampleFile] != text) std::abort();  // reading never writes
    return 0;
}
