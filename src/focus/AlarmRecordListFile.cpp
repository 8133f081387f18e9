// The focus record's file format: written and read as text, without a JSON document.
#include "focus/AlarmRecordList.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Image.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "faces/TwoDigits.hpp"
#include "focus/FocusText.hpp"
#include "focus/TreeRecord.hpp"
#include "language/LanguageManager.hpp"
#include "engine/ScrollView.hpp"
#include "platform/JsonText.hpp"
#include "platform/SafeText.hpp"
#include "platform/Utf8.hpp"
#include "settings/ModelManager.hpp"

namespace grove {

// --- The file ------------------------------------------------------------------------------------

namespace {

// A JSON string as the JSON library writes it (UTF-8 kept, the short escapes, \u00xx for other
// control bytes); text that is not UTF-8 is repaired first, as a file must stay readable.
void appendString(std::string& out, const std::string& text) {
    const std::string repaired = utf8::isValid(text) ? std::string() : utf8::repaired(text);
    const std::string& t = repaired.empty() ? text : repaired;
    out += '"';
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// The members of a record in their order; `indent` and `nl` make it pretty or compact.
void appendRecord(std::string& out, const AlarmRecordListJson& r, const char* indent, const char* close,
                  const char* nl, const char* colon) {
    const std::pair<const char*, const std::string*> members[] = {{"ID", &r.ID},         {"StartTime", &r.StartTime},
                                                                   {"EndTime", &r.EndTime}, {"TreeId", &r.TreeId},
                                                                   {"Time", &r.Time},     {"Dec", &r.Dec}};
    out += '{';
    out += nl;
    bool first = true;
    for (auto [key, value] : members) {
        if (!first) {
            out += ',';
            out += nl;
        }
        first = false;
        out += indent;
        out += '"';
        out += key;
        out += '"';
        out += colon;
        appendString(out, *value);
    }
    out += nl;
    out += close;
    out += '}';
}

}  // namespace

// Written directly rather than through a document: the same text as the JSON library's
// four-space dump, at a fraction of the time and memory for a long record.
std::string AlarmRecordList::toJson(const AlarmRecords& records) {
    if (records.data.empty()) return "{\n    \"data\": []\n}";
    std::string out;
    out.reserve(records.data.size() * 200 + 32);
    out += "{\n    \"data\": [\n";
    bool first = true;
    for (const AlarmRecordListJson& r : records.data) {
        if (!first) out += ",\n";
        first = false;
        out += "        ";
        appendRecord(out, r, "            ", "        ", "\n", ": ");
    }
    out += "\n    ]\n}";
    return out;
}

std::string AlarmRecordList::toJsonArray(const std::vector<AlarmRecordListJson>& records) {
    std::string out = "[";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i) out += ',';
        appendRecord(out, records[i], "", "", "", ":");
    }
    return out + "]";
}

std::optional<std::vector<AlarmRecordListJson>> AlarmRecordList::fromJsonArray(std::string_view text,
                                                                              std::string* error) {
    auto records = fromJson("{\"data\":" + std::string(text) + "}", error);
    if (!records) return std::nullopt;
    return std::move(records->data);
}

namespace {

// Reads a record file straight into records, event by event, without a document: a long record
// costs its records and no more. Members other than the six, and other members of the root,
// are passed over; a member given twice keeps its last value, as a document would.
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
public:
    AlarmRecords out;
    std::string why;
    bool sawData = false;

    bool null() override { return scalar(Kind::Null, {}); }
    bool boolean(bool) override { return scalar(Kind::Other, {}); }
    bool number_integer(number_integer_t v) override { return scalar(Kind::Number, std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(Kind::Number, std::to_string(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(Kind::Number, nlohmann::json(v).dump()); }
    bool string(string_t& v) override { return scalar(Kind::String, std::move(v)); }
    bool binary(binary_t&) override { return scalar(Kind::Other, {}); }
    bool start_object(std::size_t) override {
        if (depth_ > 0 && !open(true)) return false;
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        if (inRecord_ && depth_ == 2) inRecord_ = false;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return fail("the file does not hold a JSON object");
        if (!open(false)) return false;
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        if (inData_ && depth_ == 1) inData_ = false;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            rootKey_ = k;
        } else if (inRecord_ && depth_ == 3) {
            member_ = nullptr;
            memberName_ = k;
            for (auto [name, field] : fields())
                if (k == name) member_ = field;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        if (why.empty()) why = e.what();
        return false;
    }

private:
    enum class Kind { Null, Number, String, Other };
    std::vector<std::pair<const char*, std::string*>> fields() {
        AlarmRecordListJson& r = out.data.back();
        return {{"ID", &r.ID},     {"StartTime", &r.StartTime}, {"EndTime", &r.EndTime},
                {"TreeId", &r.TreeId}, {"Time", &r.Time},           {"Dec", &r.Dec}};
    }
    bool fail(const std::string& reason) {
        if (why.empty()) why = reason;
        return false;
    }
    // An object (or an array) begins at depth_.
    bool open(bool object) {
        if (depth_ == 1 && rootKey_ == "data") {
            sawData = true;
            if (object) return fail("\"data\" is not an array");
            out.data.clear();  // a later "data" replaces an earlier one
            inData_ = true;
            return true;
        }
        if (inData_ && depth_ == 2) {
            if (!object) return fail("a record is not an object");
            out.data.emplace_back();
            inRecord_ = true;
            return true;
        }
        if (inRecord_ && depth_ == 3 && member_) return fail("the member \"" + memberName_ + "\" of a record is not a string");
        return true;  // inside something passed over
    }
    bool scalar(Kind kind, std::string value) {
        if (depth_ == 0) return fail("the file does not hold a JSON object");
        if (depth_ == 1 && rootKey_ == "data") {
            sawData = true;
            return fail("\"data\" is not an array");
        }
        if (inData_ && depth_ == 2) return fail("a record is not an object");
        if (inRecord_ && depth_ == 3 && member_) {
            switch (kind) {
                case Kind::Null: break;  // a missing member reads as empty
                case Kind::Number:
                case Kind::String: *member_ = std::move(value); break;
                case Kind::Other: return fail("the member \"" + memberName_ + "\" of a record is not a string");
            }
        }
        return true;
    }

    int depth_ = 0;
    bool inData_ = false, inRecord_ = false;
    std::string rootKey_, memberName_;
    std::string* member_ = nullptr;
};

}  // namespace

std::optional<AlarmRecords> AlarmRecordList::fromJson(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AlarmRecords> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Deep nesting is refused before anything walks the text, as for every file we read.
    if (jsontext::tooDeep(text))
        return fail("arrays and objects nest deeper than " + std::to_string(jsontext::kMaxDepth) + " levels");
    RecordReader reader;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
    if (!ok) return fail(reader.why.empty() ? "not valid JSON" : reader.why);
    if (!reader.sawData) return fail("the object has no \"data\"");
    return std::move(reader.out);
}

namespace {

size_t countOf(std::string_view text, std::string_view what) {
    size_t n = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (const void* hit = ::memmem(at, size_t(end - at), what.data(), what.size())) {
        ++n;
        at = static_cast<const char*>(hit) + what.size();
    }
    return n;
}

}  // namespace

std::optional<std::string> AlarmRecordList::appendedText(const std::string& text, const AlarmRecordListJson& r,
                                                         bool* already) {
    *already = false;
    static const std::string empty = toJson({});
    if (text == empty) return toJson({{r}});
    // The form this app writes: every record pretty-printed, every ID "1", so the new record
    // (ID "1") belongs at the end, after them, as the sort would put it.
    static const std::string head = "{\n    \"data\": [\n        {\n";
    static const std::string tail = "\n        }\n    ]\n}";
    if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    // Two passes: every "ID" is "1" in its own line, and every record has a start, none of
    // them this one's.
    const size_t ids = countOf(text, "\"ID\"");
    if (ids == 0 || countOf(text, "\n            \"ID\": \"1\",\n") != ids) return std::nullopt;
    std::string start;
    appendString(start, r.StartTime);
    start += ",\n";
    static const std::string key = "\n            \"StartTime\": ";
    size_t starts = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (const void* hit = ::memmem(at, size_t(end - at), key.data(), key.size())) {
        ++starts;
        at = static_cast<const char*>(hit) + key.size();
        if (!r.StartTime.empty() && size_t(end - at) >= start.size() && std::memcmp(at, start.data(), start.size()) == 0)
            *already = true;
    }
    if (starts != ids) return std::nullopt;
    if (*already) return text;
    std::string out;
    out.reserve(text.size() + 512);
    out.append(text, 0, text.size() - tail.size() + 10);  // up to and with the last record's "}"
    out += ",\n        ";
    appendRecord(out, r, "            ", "        ", "\n", ": ");
    out += "\n    ]\n}";
    return out;
}


}  // namespace grove
