/*
 * Tables language codes against the English names expected for them, covering region, script,
 * encoding and modifier suffixes in mixed case.
 */
#include <gtest/gtest.h>

#include "platform/Device.hpp"

namespace grove {
namespace {

TEST(LanguageNames, CodesWithRegionsAndCase) {
    // Only the leading language part decides: "ZH-Hans-CN" and "zh_TW" both give Chinese. An empty
    // leading part, as in "-US", or a full word such as "chinese" gives "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"zh", "Chinese"},        {"zh-CN", "Chinese"},    {"zh_TW", "Chinese"},      {"ZH-Hans-CN", "Chinese"},
        {"en", "English"},        {"en-US", "English"},    {"EN_gb", "English"},      {"en_US.UTF-8", "English"},
        {"pt_BR", "Portuguese"},  {"af", "Afrikaans"},     {"ar", "Arabic"},          {"de-AT", "German"},
        {"fr", "French"},         {"ja_JP", "Japanese"},   {"ko", "Korean"},          {"nb_NO", "Norwegian"},
        {"ru", "Russian"},        {"sr@latin", "Serbian"}, {"uk", "Ukrainian"},       {"vi", "Vietnamese"},
        {"", "Unknown"},          {"C", "Unknown"},        {"xx", "Unknown"},         {"chinese", "Unknown"},
        {"-US", "Unknown"},       {"zz-ZZ", "Unknown"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(languageNameForCode(code), name) << '"' << code << '"';
}

}  // namespace
}  // namespace grove
