// Fuzz target: the focus record file as the record window reads it. The input is the file; the
// window lists it (the reader, the record times, the summary and the rows) and a finished
// period is added to it. On files that always write:
// - a file that reads is taken whole: the records in memory are the reader's, in file order;
// - one that does not read is kept aside byte for byte and a new, empty one started;
// - the list area holds row nodes only for rows in view, named Row0, Row1, ... from the newest,
//   never more than there are records; the hint for an empty list shows exactly when there are
//   none; a row asked for by name is made, and tells its record's description;
// - the add succeeds and keeps every record: the file then reads as the records before and the
//   new one, or, when a record with the same start was there already, as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "HeadlessApp.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "focus/AlarmRecordList.hpp"
#include "platform/Utf8.hpp"
#include "settings/ModelManager.hpp"

using grove::AlarmRecordList;
using grove::AlarmRecordListJson;

namespace {

using Key = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;

Key keyOf(const AlarmRecordListJson& r) { return {r.ID, r.StartTime, r.EndTime, r.TreeId, r.Time, r.Dec}; }

std::vector<Key> sortedKeys(const std::vector<AlarmRecordListJson>& records) {
    std::vector<Key> keys;
    for (const auto& r : records) keys.push_back(keyOf(r));
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool sameRecords(const std::vector<AlarmRecordListJson>& a, const std::vector<AlarmRecordListJson>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (keyOf(a[i]) != keyOf(b[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::App app;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = AlarmRecordList::FileName;
    app.files.files.clear();
    app.files.files[file] = text;
    app.log.clear();
    // Both languages and both clock modes, chosen by the input so that a finding repeats.
    auto& model = app.component<grove::ModelManager>("ModelManager");
    model.DisplayLanguage = size % 2 ? "Chinese" : "English";
    model.Time24Mode = int(size / 2 % 2);
    auto& list = app.component<AlarmRecordList>("AlarmRecordListWin");

    const auto records = AlarmRecordList::fromJson(text);
    list.IntUI();
    const std::vector<AlarmRecordListJson> before = records ? records->data : std::vector<AlarmRecordListJson>{};
    if (!sameRecords(list.alarmRecords.data, before)) std::abort();
    if (!records) {
        bool kept = false;
        for (const auto& [name, content] : app.files.files)
            kept = kept || (name.rfind(file + ".corrupt-", 0) == 0 && content == text);
        if (!kept || app.files.files[file] != AlarmRecordList::toJson({})) std::abort();
    }

    // The rows made: Row0 .. Row<m-1>, each once, m no more than the records and none only for none.
    const size_t n = before.size();
    if (!list.parentTransForm || !list.NoRecordTips) std::abort();
    const size_t made = list.parentTransForm->childCount();
    if (made > n || (n > 0 && made == 0)) std::abort();
    std::vector<bool> seen(made, false);
    for (size_t i = 0; i < made; ++i) {
        const std::string& name = list.parentTransForm->child(i)->name();
        const size_t row = name.rfind("Row", 0) == 0 && name.size() > 3 && name.size() < 12 &&
                                   name.find_first_not_of("0123456789", 3) == std::string::npos
                               ? std::stoul(name.substr(3))
                               : made;
        if (row >= made || seen[row]) std::abort();
        seen[row] = true;
    }
    if (list.NoRecordTips->activeSelf() != (n == 0)) std::abort();
    // The oldest row, asked for by name, is made and tells its record's description.
    if (n > 0) {
        grove::Node* oldest = list.childOnDemand("Row" + std::to_string(n - 1));
        if (!oldest || oldest->name() != "Row" + std::to_string(n - 1) || oldest->parent() != list.parentTransForm)
            std::abort();
        const grove::Node* decNode = oldest->find("Dec");
        const grove::Label* dec = decNode ? decNode->get<grove::Label>() : nullptr;
        if (!dec || !grove::utf8::isValid(dec->text())) std::abort();
        const std::string want(grove::utf8::cut(before.front().Dec, 80));
        if (dec->text().size() < want.size() || dec->text().compare(dec->text().size() - want.size(), want.size(), want) != 0)
            std::abort();
        if (list.childOnDemand("Row" + std::to_string(n)) != nullptr) std::abort();
    }

    const std::string start = "12/22/2026 8:41:00 PM";
    const std::string fileBefore = app.files.files[file];
    if (!list.AddRecord(start, "12/22/2026 9:06:00 PM", "25", "3", "fuzz")) std::abort();
    const auto after = AlarmRecordList::fromJson(app.files.files[file]);
    if (!after) std::abort();
    const bool already = std::any_of(before.begin(), before.end(), [&](const auto& r) { return r.StartTime == start; });
    std::vector<AlarmRecordListJson> want = before;
    if (already) {
        if (app.files.files[file] != fileBefore) std::abort();
    } else {
        want.push_back({"1", start, "12/22/2026 9:06:00 PM", "3", "25", "fuzz"});
    }
    if (sortedKeys(after->data) != sortedKeys(want)) std::abort();
    app.frame();
    return 0;
}
