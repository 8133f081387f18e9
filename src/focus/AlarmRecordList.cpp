// The focus record: the file in the data folder, adding a finished period, the order of the rows.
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

// --- The store -----------------------------------------------------------------------------------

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
        const auto id = focustext::plainInteger(d[i].ID);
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


}  // namespace grove
