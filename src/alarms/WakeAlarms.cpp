// The alarm file: reading and writing its entries, keeping a bad file aside.
#include "alarms/WakeAlarms.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/DeviceClock.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/SafeText.hpp"

namespace grove {

// Turns the alarm file's text into alarms and back, and keeps the store that holds them in memory.
// A load runs the text through parse, which checks each entry with parseEntry and sets the failing
// ones apart in the same list, and toJson later writes both groups out again. The store's add and
// remove change memory alone, so a save must follow for the file to match. Loads and saves both
// move the revision, by which a view notices that it must redraw. Days count 1 to 7 here, so
// ringsOn turns weekday 0 into 7 before it searches.
bool WakeAlarm::ringsOn(const DateTime& date) const {
    if (days.empty()) return true;
    const int iso = date.weekday() == 0 ? 7 : date.weekday();
    return std::find(days.begin(), days.end(), iso) != days.end();
}

std::string WakeAlarm::timeText() const {
    char text[8];
    // Zero padding keeps the text at the five characters parseTime demands: 7 and 5 give "07:05".
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

namespace wakealarms {
namespace {

using nlohmann::json;

// The length check admits a bare date only; midnight is then added, so lastRung holds a day
// without a time.
std::optional<DateTime> parseDate(const std::string& text) {
    if (text.size() != 10) return std::nullopt;
    return DateTime::parseIso(text + "T00:00:00");
}

// One entry, or the reason it is not valid.
std::optional<WakeAlarm> parseEntry(const json& e, std::string& why) {
    WakeAlarm a;
    if (!e.is_object()) return why = "not an object", std::nullopt;
    // A missing optional key counts as success and leaves `out` at the struct's default. The range
    // is checked as long long before the cast, so a huge number is refused rather than cut down to
    // an int that might pass.
    auto integer = [&](const char* key, int lo, int hi, int& out, bool required) {
        auto it = e.find(key);
        if (it == e.end()) {
            if (required) why = std::string("no ") + key;
            return !required;
        }
        if (!it->is_number_integer() || it->get<long long>() < lo || it->get<long long>() > hi) {
            why = std::string("bad ") + key;
            return false;
        }
        out = int(it->get<long long>());
        return true;
    };
    if (!integer("id", 1, 1 << 30, a.id, true)) return std::nullopt;
    auto t = e.find("time");
    if (t == e.end() || !t->is_string() || !parseTime(t->get<std::string>(), a.hour, a.minute))
        return why = "bad time", std::nullopt;
    if (auto d = e.find("days"); d != e.end()) {
        if (!d->is_array()) return why = "bad days", std::nullopt;
        for (const json& day : *d) {
            if (!day.is_number_integer() || day.get<long long>() < 1 || day.get<long long>() > 7)
                return why = "bad days", std::nullopt;
            a.days.push_back(int(day.get<long long>()));
        }
        // ringsOn needs no order, but the field promises sorted days, each once, and std::unique
        // drops only neighbours, so the sort comes first: [5,1,5] becomes [1,5,5], then [1,5].
        std::sort(a.days.begin(), a.days.end());
        a.days.erase(std::unique(a.days.begin(), a.days.end()), a.days.end());
    }
    if (!integer("sound", 0, WakeAlarm::SoundCount - 1, a.sound, false)) return std::nullopt;
    if (!integer("snooze", WakeAlarm::MinSnooze, WakeAlarm::MaxSnooze, a.snooze, false)) return std::nullopt;
    if (auto en = e.find("enabled"); en != e.end()) {
        if (!en->is_boolean()) return why = "bad enabled", std::nullopt;
        a.enabled = en->get<bool>();
    }
    if (auto l = e.find("label"); l != e.end()) {
        if (!l->is_string()) return why = "bad label", std::nullopt;
        a.label = l->get<std::string>();
    }
    // The ring records: a bad one is dropped on its own, the alarm itself is still good.
    if (auto r = e.find("lastRung"); r != e.end() && r->is_string()) a.lastRung = parseDate(r->get<std::string>());
    // Text that does not parse leaves `since` empty, as if the key were absent.
    if (auto s = e.find("since"); s != e.end() && s->is_string()) a.since = DateTime::parseIso(s->get<std::string>());
    return a;
}

}  // namespace

bool parseTime(const std::string& text, int& hour, int& minute) {
    auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The size is tested first, so the digit checks never index past the end.
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    // "23:59" passes and "24:00" does not. The outputs are written only after this check, so a
    // refused text leaves the caller's values alone.
    if (h > 23 || m > 59) return false;
    hour = h;
    minute = m;
    return true;
}

std::optional<WakeAlarmList> parse(const std::string& text, Log& log, std::string* why) {
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested below.
    json doc = json::parse(text, nullptr, false);
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not an object");
    auto list = doc.find("alarms");
    if (list == doc.end() || !list->is_array()) return fail("no alarm list");
    WakeAlarmList out;
    for (const json& e : *list) {
        std::string reason;
        std::optional<WakeAlarm> a = parseEntry(e, reason);
        // The first entry with an id keeps it. A later one is reset so that it takes the same path
        // as an invalid entry: logged, and stored in `skipped`.
        if (a && std::any_of(out.alarms.begin(), out.alarms.end(), [&](const WakeAlarm& o) { return o.id == a->id; })) {
            a.reset();
            reason = "id used twice";
        }
        if (!a) {
            log.error("WakeAlarms: an entry is skipped (" + reason + "): " + safeText(e.dump(), 120));
            out.skipped.push_back(e);
            continue;
        }
        out.alarms.push_back(std::move(*a));
    }
    return out;
}

std::string toJson(const WakeAlarmList& list) {
    // Keys in the order a person reads an alarm.
    using ordered = nlohmann::ordered_json;
    // ordered_json keeps keys as inserted, where plain json would sort them by name.
    ordered arr = ordered::array();
    for (const WakeAlarm& a : list.alarms) {
        ordered e = ordered::object();
        e["id"] = a.id;
        e["time"] = a.timeText();
        e["days"] = a.days;
        e["sound"] = a.sound;
        e["enabled"] = a.enabled;
        e["label"] = a.label;
        e["snooze"] = a.snooze;
        // The first ten characters of the ISO text are the date, the only form parseDate accepts.
        if (a.lastRung) e["lastRung"] = a.lastRung->toIso().substr(0, 10);
        if (a.since) e["since"] = a.since->toIso();
        arr.push_back(std::move(e));
    }
    // Going through text converts plain json to the ordered type. Skipped entries follow the valid
    // ones, so a duplicate id still loses to the valid alarm on the next load.
    for (const json& e : list.skipped) arr.push_back(ordered::parse(e.dump()));
    ordered doc = ordered::object();
    doc["alarms"] = std::move(arr);
    // Labels are the user's text: bad bytes are replaced, never a reason to lose the file.
    return doc.dump(4, ' ', false, ordered::error_handler_t::replace);
}

}  // namespace wakealarms

void WakeAlarmStore::keepAside(const std::string& text, const std::string& why) {
    const std::string base = std::string(FileName) + ".corrupt-" +
                             datefmt::format(clock_.now(), "yyyyMMdd-HHmmss", "English");
    // Two bad files within one second get separate names: the second ends in "-2", the next in
    // "-3".
    std::string name = base;
    for (int n = 2; files_.exists(name); ++n) name = base + "-" + std::to_string(n);
    if (!files_.writeAll(name, text)) {
        // Without a copy the file stays as it is: nothing of it is overwritten.
        log_.error("WakeAlarms: the alarm file cannot be read (" + why + ") and could not be kept aside; it is left as it is");
        return;
    }
    log_.error("WakeAlarms: the alarm file cannot be read (" + why + "); it is kept as " + name + " and a new one is started");
    // Reached only once the copy is written, since this replaces the original with an empty alarm
    // list.
    if (!files_.writeAll(FileName, wakealarms::toJson({})))
        log_.error("WakeAlarms: a new alarm file could not be written");
}

void WakeAlarmStore::load() {
    // Cleared before anything can fail, so every early return leaves an empty list, and the
    // revision has already moved.
    list_ = {};
    ++revision_;
    if (!files_.exists(FileName)) return;
    std::optional<std::string> text = files_.readAll(FileName);
    if (!text) {
        log_.error("WakeAlarms: the alarm file could not be read");
        return;
    }
    std::string why;
    std::optional<WakeAlarmList> parsed = wakealarms::parse(*text, log_, &why);
    if (!parsed) {
        keepAside(*text, why);
        return;
    }
    list_ = std::move(*parsed);
    log_.info("WakeAlarms: " + std::to_string(list_.alarms.size()) + " alarms");
}

bool WakeAlarmStore::save() {
    // Counted before the write: the alarms in memory may have changed even if the file cannot be
    // written, and the views must still follow.
    ++revision_;
    if (files_.writeAll(FileName, wakealarms::toJson(list_))) return true;
    log_.error("WakeAlarms: the alarm file could not be written (errno " + std::to_string(files_.lastWriteError()) + ")");
    return false;
}

// The pointer leads into the vector, so it must not be kept across an add, a remove or a load.
WakeAlarm* WakeAlarmStore::find(int id) {
    for (WakeAlarm& a : list_.alarms)
        if (a.id == id) return &a;
    return nullptr;
}

WakeAlarm& WakeAlarmStore::add(WakeAlarm alarm) {
    // One above the highest id in use, not the first gap: alarms 1 and 3 give 4, and a skipped
    // entry with id 7 raises that to 8. Deleting the highest alarm frees its id for the next one.
    int next = 1;
    for (const WakeAlarm& a : list_.alarms) next = std::max(next, a.id + 1);
    // A skipped entry's id stays taken, so that a mended file never holds it twice.
    for (const nlohmann::json& e : list_.skipped)
        if (e.is_object() && e.contains("id") && e["id"].is_number_integer() && e["id"].get<long long>() >= next &&
            e["id"].get<long long>() < (1 << 30))
            next = int(e["id"].get<long long>()) + 1;
    alarm.id = next;
    // Whatever id and ring records the caller passed in are replaced, so a copied alarm starts
    // afresh.
    alarm.since = clock_.now();
    alarm.lastRung.reset();
    list_.alarms.push_back(std::move(alarm));
    return list_.alarms.back();
}

// False means no alarm has this id, and nothing changed.
bool WakeAlarmStore::remove(int id) {
    auto it = std::find_if(list_.alarms.begin(), list_.alarms.end(), [&](const WakeAlarm& a) { return a.id == id; });
    if (it == list_.alarms.end()) return false;
    list_.alarms.erase(it);
    return true;
}

}  // namespace grove
