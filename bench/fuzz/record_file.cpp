// Fuzz target: the focus record file as the record window reads it. The input is the file; the
// window lists it (the reader, the record times, the summary and the rows) and a finished
// period is added to it. Nothing fails but by a refusal of the platform's kind (a runtime
// error), a file that reads is listed whole and keeps every record when one is added, and one
// that does not read is kept aside byte for byte before a new one is started.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "HeadlessApp.hpp"
#include "engine/Node.hpp"
#include "focus/AlarmRecordList.hpp"
#include "settings/ModelManager.hpp"

using grove::AlarmRecordList;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static grove::fuzz::App app;
    const std::string text(reinterpret_cast<const char*>(data), size);
    app.files.files.clear();
    app.files.files[AlarmRecordList::FileName] = text;
    app.log.clear();
    // Both languages and both clock modes, chosen by the input so that a finding repeats.
    auto& model = app.component<grove::ModelManager>("ModelManager");
    model.DisplayLanguage = size % 2 ? "Chinese" : "English";
    model.Time24Mode = int(size / 2 % 2);
    auto& list = app.component<AlarmRecordList>("AlarmRecordListWin");

    const auto records = AlarmRecordList::fromJson(text);
    try {
        list.IntUI();
    } catch (const std::runtime_error&) {
        return 0;  // the handler ends and the platform logs it
    }
    const size_t before = records ? records->data.size() : 0;
    if (!list.parentTransForm || list.parentTransForm->childCount() != before) std::abort();
    if (!records) {
        bool kept = false;
        for (const auto& [name, content] : app.files.files)
            kept = kept || (name.rfind(std::string(AlarmRecordList::FileName) + ".corrupt-", 0) == 0 && content == text);
        if (!kept) std::abort();
    }
    try {
        list.AddRecord("12/22/2026 8:41:00 PM", "12/22/2026 9:06:00 PM", "25", "3", "fuzz");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto after = AlarmRecordList::fromJson(app.files.files[AlarmRecordList::FileName]);
    if (!after || after->data.size() != before + 1) std::abort();
    bool added = false;
    for (const auto& r : after->data) added = added || (r.StartTime == "12/22/2026 8:41:00 PM" && r.Dec == "fuzz");
    if (!added) std::abort();
    app.frame();
    return 0;
}
