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

namespace {

// The integer value of an ID; nullopt for any text that is not a plain integer.
std::optional<long long> integerId(const std::string& id) {
    long long v = 0;
    const char* b = id.data();
    const char* e = b + id.size();
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || id.empty()) return std::nullopt;
    return v;
}


std::string shortWeekday(int weekday, const std::string& language) {
    static const char* cn[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    if (language == "Chinese") return cn[weekday];
    return datefmt::englishWeekday(weekday).substr(0, 3);
}

int64_t dayNumber(const DateTime& t) { return t.milliseconds() / 86400000; }

}  // namespace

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

void AlarmRecordList::ensureFile(Files& files, Log& log) {
    if (files.exists(FileName)) return;
    if (files.writeAll(FileName, toJson({})))
        log.info("AlarmRecordList: started an empty record file");
    else
        log.error("AlarmRecordList: the record file could not be created");
}

void AlarmRecordList::setPath() { JsonPath = services().files->dataPath() + "/" + FileName; }

bool AlarmRecordList::fileExists() const { return !JsonPath.empty() && services().files->exists(FileName); }

void AlarmRecordList::keepAside(const std::string& text, const std::string& why) {
    Files& files = *services().files;
    const std::string base = std::string(FileName) + ".corrupt-" +
                             datefmt::format(services().clock->now(), "yyyyMMdd-HHmmss", "English");
    std::string name = base;
    for (int n = 2; files.exists(name); ++n) name = base + "-" + std::to_string(n);
    if (!files.writeAll(name, text))
        throw std::runtime_error("AlarmRecordList: the unreadable record file (" + safeText(why, 160) +
                                 ") could not be kept aside; it is left as it is");
    // The reason may quote the file's own bytes.
    services().log->error("AlarmRecordList: the record file cannot be read (" + safeText(why, 160) + "); it is kept as " + name +
                          " and a new one is started");
    if (!files.writeAll(FileName, toJson({})))
        throw std::runtime_error("AlarmRecordList: a new record file could not be written");
}

bool AlarmRecordList::load() {
    if (!fileExists()) return false;
    std::optional<std::string> text = services().files->readAll(FileName);
    if (!text) throw std::runtime_error("AlarmRecordList: the record file could not be read");
    // The file is outside text: the log gets its size and a safe, short quote of its start.
    services().log->info("json:  " + safeText(*text, 120) + " (" + std::to_string(text->size()) + " bytes)");
    // Unchanged since it was last read or written here: the records in memory are the file's.
    if (*text == lastText_ && !lastText_.empty()) return true;
    std::string why;
    std::optional<AlarmRecords> parsed = fromJson(*text, &why);
    if (!parsed) {
        keepAside(*text, why);
        parsed = AlarmRecords{};
        text = toJson({});
    }
    alarmRecords = std::move(*parsed);
    lastText_ = std::move(*text);
    return true;
}

void AlarmRecordList::start() {
    services().log->info("AlarmRecordList Start");
    setPath();
}

void AlarmRecordList::ReadJson() {
    if (!load()) services().log->error("读取的文件不存在！");
}

void AlarmRecordList::SaveJson() {
    Log& log = *services().log;
    log.info("AlarmRecordList SaveJson");
    std::string text = toJson(alarmRecords);
    if (!services().files->writeAll(FileName, text)) {
        lastWriteError_ = services().files->lastWriteError();
        lastText_.clear();
        throw std::runtime_error("AlarmRecordList: the record file could not be written");
    }
    lastWriteError_ = 0;
    lastText_ = std::move(text);
    log.info("保存成功");
}

bool AlarmRecordList::AddRecord(const std::string& StartTime, const std::string& EndTime, const std::string& Time,
                                const std::string& TreeId, const std::string& Dec) {
    Log& log = *services().log;
    log.info("AlarmRecordList AddRecord");
    lastWriteError_ = 0;
    try {
        // Called at the end of a period even before the window was ever shown.
        if (JsonPath.empty()) setPath();
        if (!fileExists()) {
            log.error("读取的文件不存在！");
            // A finished period is never dropped: start the file.
            ensureFile(*services().files, log);
            if (!fileExists()) {
                lastWriteError_ = services().files->lastWriteError();
                log.error("AlarmRecordList: the record file " + safeText(JsonPath) +
                          " cannot be written (it is missing and cannot be created, or it is not a regular file)");
                return false;
            }
        }
        setPath();
        log.info("读取的文件存在！");
        const AlarmRecordListJson added{"1", StartTime, EndTime, TreeId, Time, Dec};
        // A file in the form we write takes the record at its end without being parsed: the
        // end of a period costs the same with a long record as with a short one.
        if (std::optional<std::string> text = services().files->readAll(FileName)) {
            bool already = false;
            if (std::optional<std::string> longer = appendedText(*text, added, &already)) {
                if (already) {
                    log.info("AlarmRecordList: the period that started " + safeText(StartTime) +
                             " is in the file already");
                    return true;
                }
                log.info("添加数据");
                log.info("AlarmRecordList SaveJson");
                if (!services().files->writeAll(FileName, *longer)) {
                    lastWriteError_ = services().files->lastWriteError();
                    lastText_.clear();
                    log.error("AlarmRecordList: the record could not be added: the record file could not be written");
                    return false;
                }
                log.info("保存成功");
                // The records in memory stay the file's when they were; else the next read parses it.
                if (!lastText_.empty() && *text == lastText_) {
                    alarmRecords.data.push_back(added);
                    lastText_ = std::move(*longer);
                } else {
                    lastText_.clear();
                }
                if (node()->activeInHierarchy()) IntUI();
                log.info("添加数据完成");
                return true;
            }
        }
        ReadJson();
        // A retry of a period that is already in the file (written just before a crash).
        if (!StartTime.empty())
            for (const AlarmRecordListJson& r : alarmRecords.data)
                if (r.StartTime == StartTime) {
                    log.info("AlarmRecordList: the period that started " + safeText(StartTime) +
                             " is in the file already");
                    return true;
                }
        alarmRecords.data.push_back(added);
        SortData();
        log.info("添加数据");
        SaveJson();
    } catch (const std::exception& e) {
        if (lastWriteError_ == 0) lastWriteError_ = services().files->lastWriteError();
        log.error(std::string("AlarmRecordList: the record could not be added: ") + e.what());
        // What is in memory is the file's again at the next read.
        lastText_.clear();
        return false;
    }
    // The rows follow at once only when the window shows them; opening it refreshes anyway.
    if (node()->activeInHierarchy()) IntUI();
    log.info("添加数据完成");
    return true;
}

void AlarmRecordList::SortData() {
    Log& log = *services().log;
    log.info("AlarmRecordList SortData");
    auto& d = alarmRecords.data;
    // Each record with its integer ID, sorted by it, largest first; equal IDs keep their order.
    std::vector<std::pair<long long, size_t>> keys;
    keys.reserve(d.size());
    for (size_t i = 0; i < d.size(); ++i) {
        const auto id = integerId(d[i].ID);
        if (!id) log.error("AlarmRecordList: the ID \"" + safeText(d[i].ID, 40) + "\" is not an integer; it sorts as 0");
        keys.emplace_back(id.value_or(0), i);
    }
    const bool sorted = std::is_sorted(keys.begin(), keys.end(),
                                       [](const auto& a, const auto& b) { return a.first > b.first; });
    if (sorted) return;  // the common case: every ID is "1"
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<AlarmRecordListJson> out;
    out.reserve(d.size());
    for (const auto& k : keys) out.push_back(std::move(d[k.second]));
    d = std::move(out);
}

// --- The window ----------------------------------------------------------------------------------

void AlarmRecordList::IntUI() {
    services().log->info("AlarmRecordList IntUI");
    setPath();
    ReadJson();
    ClearList();
    fillSummary();
    fillList();
}

void AlarmRecordList::IntLanguage() {
    languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) throw std::runtime_error("AlarmRecordList: no word lookup (object \"LanguageManager\")");
    if (title) title->setText(languageManager->ShowWord(140000));
    if (PlantBtnText) PlantBtnText->setText(languageManager->ShowWord(140001));
    if (Label* tips = NoRecordTips ? NoRecordTips->get<Label>() : nullptr) tips->setText(languageManager->ShowWord(140002));
    // The summary and the rows are in the display language too.
    if (node()->activeInHierarchy()) {
        fillSummary();
        ClearList();
        fillList();
    }
}

void AlarmRecordList::InstantiateList(int iconId, const std::string& dec, const std::string& timeBetween) {
    TreeRecord* row = originObject ? originObject->get<TreeRecord>() : nullptr;
    if (!row || !parentTransForm) throw std::runtime_error("AlarmRecordList: no row template or list area");
    for (Image* icon : row->TreeIcon)
        if (icon) icon->node()->setActive(false);
    // A tree id that no icon stands for (a hand-edited file) shows the row without an icon.
    if (iconId >= 0 && iconId < int(row->TreeIcon.size()) && row->TreeIcon[size_t(iconId)])
        row->TreeIcon[size_t(iconId)]->node()->setActive(true);
    if (row->TimeBetween) row->TimeBetween->setText(timeBetween);
    if (row->Dec) row->Dec->setText(dec);
    Node::instantiate(*originObject, parentTransForm);
}

void AlarmRecordList::SetContentBottom(int top) {
    if (!parentTransForm) throw std::runtime_error("AlarmRecordList: no list area");
    parentTransForm->setOffsetMax({0, float(top)});
}

void AlarmRecordList::showNoRecordTips() {
    if (NoRecordTips) NoRecordTips->setActive(true);
}
void AlarmRecordList::hideNoRecordTips() {
    if (NoRecordTips) NoRecordTips->setActive(false);
}

void AlarmRecordList::ClearList() {
    if (parentTransForm) parentTransForm->detachChildren();
    rows_.clear();
    pinned_.clear();
}
void AlarmRecordList::refreshUI() { ClearList(); }

AlarmRecordList::Words AlarmRecordList::words() {
    languageManager = scene()->findComponent<LanguageManager>("LanguageManager");
    if (!languageManager) return {"Today", "This week", "min", "Time unknown"};
    return {languageManager->ShowWord(140003), languageManager->ShowWord(140004), languageManager->ShowWord(20001),
            languageManager->ShowWord(140005)};
}

std::string AlarmRecordList::language() const {
    const ModelManager* m = scene()->findComponent<ModelManager>("ModelManager");
    return m ? m->DisplayLanguage : std::string();
}

bool AlarmRecordList::twelveHour() const {
    const ModelManager* m = scene()->findComponent<ModelManager>("ModelManager");
    return m && m->Time24Mode == 0;
}

void AlarmRecordList::fillSummary() {
    const std::string lang = language();
    const Words w = words();
    const DateTime now = services().clock->now();
    const int64_t today = dayNumber(now);
    // The week starts on Monday.
    const int64_t monday = today - (now.weekday() + 6) % 7;
    int perDay[7] = {};
    int todayMinutes = 0, weekMinutes = 0;
    for (const AlarmRecordListJson& r : alarmRecords.data) {
        const auto start = focustext::parseGeneral(r.StartTime);
        const auto minutes = integerId(r.Time);
        if (!start || !minutes || *minutes <= 0 || *minutes > 24 * 60) continue;
        const int64_t day = dayNumber(*start);
        const int m = int(*minutes);
        if (day == today) todayMinutes += m;
        if (day >= monday && day <= today) weekMinutes += m;
        if (day > today - 7 && day <= today) perDay[6 - (today - day)] += m;
    }
    if (TodayText) TodayText->setText(w.today + "  " + std::to_string(todayMinutes) + " " + w.minutes);
    if (WeekText) WeekText->setText(w.week + "  " + std::to_string(weekMinutes) + " " + w.minutes);
    const int most = std::max(1, *std::max_element(perDay, perDay + 7));
    for (size_t i = 0; i < DayBars.size() && i < 7; ++i) {
        if (Node* fill = DayBars[i] ? DayBars[i]->find("Fill") : nullptr) {
            // An empty day keeps a sliver, so the chart reads as seven days.
            const float f = perDay[i] > 0 ? std::max(0.04f, float(perDay[i]) / float(most)) : 0.015f;
            fill->setAnchors(0, 1 - f, 1, 1);
        }
        const DateTime day = DateTime::fromMilliseconds((today - 6 + int64_t(i)) * 86400000);
        if (i < DayNames.size() && DayNames[i]) DayNames[i]->setText(shortWeekday(day.weekday(), lang));
        if (i < DayMinutes.size() && DayMinutes[i])
            DayMinutes[i]->setText(perDay[i] > 0 ? std::to_string(perDay[i]) : "");
    }
}

// The list has a row per record, newest first, but row nodes only for the rows in view: the
// list area is as high as all of them, and update() makes and drops rows as it scrolls.
void AlarmRecordList::fillList() {
    const size_t n = alarmRecords.data.size();
    if (n == 0)
        showNoRecordTips();
    else
        hideNoRecordTips();
    SetContentBottom(int(float(n) * RowHeight));
    placeRows(true);
}

void AlarmRecordList::update() {
    if (parentTransForm && originObject) placeRows(false);
}

Node* AlarmRecordList::childOnDemand(std::string_view name) {
    if (name.substr(0, 3) != "Row" || !parentTransForm || !originObject) return nullptr;
    size_t row = 0;
    const char* b = name.data() + 3;
    const char* e = name.data() + name.size();
    auto [p, ec] = std::from_chars(b, e, row);
    if (ec != std::errc() || p != e || b == e || row >= alarmRecords.data.size()) return nullptr;
    // Whoever asked holds it: it stays until the list is filled anew, wherever the list scrolls.
    pinned_.insert(row);
    if (auto it = rows_.find(row); it != rows_.end()) return it->second;
    ScrollView* view = nullptr;
    for (Node* n = parentTransForm->parent(); n && !view; n = n->parent()) view = n->get<ScrollView>();
    const RectF list = parentTransForm->worldBounds();
    if (view && list.h > 0) {
        // Its top to the top of the view, as far as the list scrolls. The view's offset is in
        // its own units: one step, then the rest by the ratio that step showed.
        const float unitPx = list.h / (float(alarmRecords.data.size()) * RowHeight);
        const float want = list.y + float(row) * RowHeight * unitPx - view->node()->worldBounds().y;
        const float from = view->scrollOffset();
        view->scrollTo(from + want);
        const float moved = list.y - parentTransForm->worldBounds().y;
        if (std::fabs(moved) > 0.5f && std::fabs(moved - want) > 0.5f && std::fabs(view->scrollOffset() - from - want) < 0.5f)
            view->scrollTo(from + want * (want / moved));
    }
    placeRows(false);
    if (auto it = rows_.find(row); it != rows_.end()) return it->second;
    makeRow(row);  // no view to scroll: made where it is
    return rows_[row];
}

void AlarmRecordList::placeRows(bool rebuild) {
    const size_t n = alarmRecords.data.size();
    // Before the first layout the view is unknown: the first rows, a screenful and more.
    constexpr size_t UnplacedRows = 24;
    size_t first = 0, last = std::min(n, UnplacedRows);
    ScrollView* view = nullptr;
    for (Node* p = parentTransForm->parent(); p && !view; p = p->parent()) view = p->get<ScrollView>();
    const RectF list = parentTransForm->worldBounds();
    if (view && n > 0 && list.h > 0) {
        const RectF port = view->node()->worldBounds();
        const double rowPx = double(list.h) / double(n);
        // A screen above the view and two below (where a list is read on to), so a fling shows
        // rows already made.
        const double from = double(port.y) - double(port.h) - double(list.y);
        const double to = double(port.y) + 3.0 * double(port.h) - double(list.y);
        first = size_t(std::clamp(std::floor(from / rowPx), 0.0, double(n)));
        last = size_t(std::clamp(std::ceil(to / rowPx), double(first), double(n)));
    }
    if (rebuild) {
        ClearList();
    } else {
        for (auto it = rows_.begin(); it != rows_.end();) {
            if ((it->first < first || it->first >= last) && !pinned_.count(it->first)) {
                it->second->destroy();
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (size_t row = first; row < last; ++row)
        if (!rows_.count(row)) makeRow(row);
}

void AlarmRecordList::makeRow(size_t row) {
    const std::string lang = language();
    const bool h12 = twelveHour();
    const Words w = words();
    auto clockText = [&](const DateTime& t) {
        // Chinese puts the mark before the time: 下午8:41.
        if (!h12) return datefmt::format(t, "HH:mm", lang);
        return datefmt::format(t, lang == "Chinese" ? "tth:mm" : "h:mm tt", lang);
    };
    // Newest first: the file keeps the order in which the records were added.
    const AlarmRecordListJson& r = alarmRecords.data[alarmRecords.data.size() - 1 - row];
    const auto start = focustext::parseGeneral(r.StartTime);
    const auto end = focustext::parseGeneral(r.EndTime);
    std::string between;
    if (start) {
        between = lang == "Chinese" ? datefmt::format(*start, "M月d日 ", lang) + shortWeekday(start->weekday(), lang)
                                    : shortWeekday(start->weekday(), lang) + datefmt::format(*start, ", MMM d", lang);
        between += "   " + clockText(*start);
        if (end) between += " \u2013 " + clockText(*end);
    } else {
        // Times that cannot be read: the row still tells its minutes.
        between = w.unknown;
    }
    const auto minutes = integerId(r.Time);
    // Cut by characters, never inside one.
    std::string dec = (minutes ? std::to_string(*minutes) : std::string(utf8::cut(r.Time, 12))) + " " + w.minutes;
    if (!r.Dec.empty()) dec += "  \u00b7  " + std::string(utf8::cut(r.Dec, 80));
    const auto tree = integerId(r.TreeId);
    InstantiateList(tree && *tree >= 0 && *tree < focustext::TreeKinds ? int(*tree) : -1, dec, between);
    Node* placed = parentTransForm->child(parentTransForm->childCount() - 1);
    placed->setActive(true);
    placed->setName("Row" + std::to_string(row));
    placed->setAnchors(0, 0, 1, 0);
    const float top = float(row) * RowHeight;
    placed->setOffsets(0, top, 0, top + RowHeight - 12);
    rows_[row] = placed;
}

}  // namespace grove
