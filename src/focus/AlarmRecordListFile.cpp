// The focus record's file format: written and read as text, without a JSON document.
#include "focus/AlarmRecordList.hpp"

#include <algorithm>
#include <charconv>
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

// Reads the text this app writes, piece by piece, and nothing else: any other text (another
// member of the root, other spacing, a string the reader would refuse) stops it.
class OwnForm {
public:
    explicit OwnForm(std::string_view text) : t_(text) {}
    bool take(std::string_view piece) {
        if (t_.compare(at_, piece.size(), piece) != 0) return false;
        at_ += piece.size();
        return true;
    }
    // A JSON string that the reader takes as it is; its text, quotes included, in *out.
    bool string(std::string_view* out) {
        const size_t from = at_;
        if (at_ >= t_.size() || t_[at_] != '"') return false;
        for (++at_; at_ < t_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(t_[at_]);
            if (c == '"') {
                *out = t_.substr(from, ++at_ - from);
                return utf8::isValid(*out);
            }
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (++at_ >= t_.size()) return false;
            if (std::string_view("\"\\/bfnrt").find(t_[at_]) != std::string_view::npos) continue;
            if (t_[at_] != 'u') return false;
            const auto unit = hex4(at_ + 1);
            if (!unit) return false;
            at_ += 4;
            if (*unit >= 0xDC00 && *unit <= 0xDFFF) return false;  // a second half alone
            if (*unit >= 0xD800 && *unit <= 0xDBFF) {               // a first half needs its second
                if (t_.compare(at_ + 1, 2, "\\u") != 0) return false;
                const auto low = hex4(at_ + 3);
                if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
                at_ += 6;
            }
        }
        return false;
    }
    bool atEnd() const { return at_ == t_.size(); }

private:
    std::optional<unsigned> hex4(size_t i) const {
        if (i + 4 > t_.size()) return std::nullopt;
        unsigned v = 0;
        for (size_t k = i; k < i + 4; ++k) {
            const char c = t_[k];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + unsigned(d);
        }
        return v;
    }
    std::string_view t_;
    size_t at_ = 0;
};

}  // namespace

std::optional<std::string> AlarmRecordList::appendedText(const std::string& text, const AlarmRecordListJson& r,
                                                         bool* already) {
    *already = false;
    static const std::string empty = toJson({});
    if (text == empty) return toJson({{r}});
    // The form this app writes, exactly: the one root member "data", every record pretty-printed
    // with the ID "1" and its six strings, so the new record (ID "1") belongs at the end, after
    // them, as the sort would put it. Checked in one pass over the text.
    std::string start;
    appendString(start, r.StartTime);
    OwnForm form(text);
    if (!form.take("{\n    \"data\": [\n")) return std::nullopt;
    for (;;) {
        std::string_view value;
        if (!form.take("        {\n            \"ID\": \"1\",\n            \"StartTime\": ") || !form.string(&value))
            return std::nullopt;
        if (!r.StartTime.empty() && value == start) *already = true;
        for (const char* next : {",\n            \"EndTime\": ", ",\n            \"TreeId\": ", ",\n            \"Time\": ",
                                 ",\n            \"Dec\": "})
            if (!form.take(next) || !form.string(&value)) return std::nullopt;
        if (!form.take("\n        }")) return std::nullopt;
        if (form.take(",\n")) continue;
        if (!form.take("\n    ]\n}") || !form.atEnd()) return std::nullopt;
        break;
    }
    if (*already) return text;
    static const std::string tail = "\n    ]\n}";
    std::string out;
    out.reserve(text.size() + 512);
    out.append(text, 0, text.size() - tail.size());  // up to and with the last record's "}"
    out += ",\n        ";
    appendRecord(out, r, "            ", "        ", "\n", ": ");
    out += "\n    ]\n}";
    return out;
}


}  // namespace grove
