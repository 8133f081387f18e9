/*
 * Turns a device's locale code into an English language name. The code is cut down to its language
 * part, lower-cased and looked up in kLanguages by binary search, so a new entry must go in at its
 * sorted place or lookups may miss it.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Device.hpp"

namespace grove {

namespace {

// ISO 639-1 codes of the languages devices commonly report, sorted by code.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bn", "Bengali"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},
    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

}  // namespace

std::string languageNameForCode(const std::string& code) {
    // The language is the part before any region, script, encoding or modifier:
    // "pt_BR", "zh-Hans-CN", "en_US.UTF-8", "sr@latin".
    const size_t end = code.find_first_of("-_.@");
    // Without a separator, end is npos and substr keeps the whole code. "EN-us" becomes "EN" here
    // and "en" after the next step.
    std::string lang = code.substr(0, end);
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Finds the first entry whose code is not less than lang, which need not be a match: "xx"
    // lands on "zh".
    const auto* it = std::lower_bound(std::begin(kLanguages), std::end(kLanguages), lang,
                                      [](const auto& entry, const std::string& key) { return entry.first < key; });
    // The end check must come first, since "zz" sorts after the whole table and leaves nothing to
    // read. The comparison then turns away near misses, such as "deu" landing on "el".
    if (it != std::end(kLanguages) && it->first == lang) return std::string(it->second);
    return "Unknown";
}

}  // namespace grove
