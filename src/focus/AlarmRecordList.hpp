#pragma once
// The focus record: every finished focus period as one record in the JSON file
// "AlarmRecordList.json" in the data folder, and the window that lists them, newest first, under
// today's and this week's focus minutes and a chart of the last seven days.
//
// The file keeps the records in the order they were added (all IDs are "1", and the sort by ID
// is stable). It is never lost: a missing file is started anew, an unreadable one is kept aside
// as "AlarmRecordList.json.corrupt-<time>" before a new one is started, and every write replaces
// the file atomically.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "platform/DateTime.hpp"

namespace grove {

class Files;
class Label;
class LanguageManager;
class ModelManager;
class Log;
class Node;

// One record; every member is a JSON string, written in this order.
struct AlarmRecordListJson {
    std::string ID;
    std::string StartTime;
    std::string EndTime;
    std::string TreeId;
    std::string Time;
    std::string Dec;
};

struct AlarmRecords {
    std::vector<AlarmRecordListJson> data;
};

class AlarmRecordList : public Component {
public:
    static constexpr const char* FileName = "AlarmRecordList.json";

    LanguageManager* languageManager = nullptr;
    Label* title = nullptr;
    Label* PlantBtnText = nullptr;
    std::string JsonPath;
    AlarmRecords alarmRecords;
    Node* originObject = nullptr;     // the row template, carrying a TreeRecord
    Node* parentTransForm = nullptr;  // the list area; rows are its children
    Node* NoRecordTips = nullptr;

    // The summary above the list (scene content).
    Label* TodayText = nullptr;
    Label* WeekText = nullptr;
    std::vector<Node*> DayBars;        // seven bars, six days ago to today
    std::vector<Node*> DayFills;       // the filled part of each bar, its height the day's share
    std::vector<Label*> DayNames;      // the day under each bar
    std::vector<Label*> DayMinutes;    // the minutes over each bar
    float RowHeight = 112;             // units from one row's top to the next

    void start() override;
    // Keeps row nodes for the rows in view (and a screen above and below) while the list scrolls.
    void update() override;
    // "Row<k>" of a row out of view: the list scrolls to it and makes it.
    Node* childOnDemand(std::string_view name) override;

    // Adds one finished period to the file; true once it is there. A period already in the
    // file (a record with the same non-empty start) is not added again, so a retry after a
    // crash or a failed write never doubles it. False, with the reason logged and in
    // lastWriteError(), when the file cannot be written; nothing throws for that.
    bool AddRecord(const std::string& StartTime, const std::string& EndTime, const std::string& Time,
                   const std::string& TreeId, const std::string& Dec);
    void ReadJson();
    void SaveJson();
    void SortData();
    void IntUI();
    void IntLanguage();
    void InstantiateList(int iconId, const std::string& dec, const std::string& timeBetween);
    void SetContentBottom(int top);
    void showNoRecordTips();
    void hideNoRecordTips();
    void ClearList();
    void refreshUI();

    // The file's text for `records`: pretty-printed, members in order, all strings.
    static std::string toJson(const AlarmRecords& records);
    // The records in `text`; nullopt with the reason in *error when it is not a record file.
    static std::optional<AlarmRecords> fromJson(std::string_view text, std::string* error = nullptr);
    // A list of records as one compact JSON array, and back (for records kept with the settings).
    static std::string toJsonArray(const std::vector<AlarmRecordListJson>& records);
    static std::optional<std::vector<AlarmRecordListJson>> fromJsonArray(std::string_view text,
                                                                         std::string* error = nullptr);
    // The errno of the last failed write of the file (0: unknown or none).
    int lastWriteError() const { return lastWriteError_; }
    // Starts the file with an empty list when there is none (the app's first start).
    static void ensureFile(Files& files, Log& log);

private:
    void setPath();
    bool fileExists() const;
    // Reads and parses the file into alarmRecords; an unreadable file is kept aside and a new,
    // empty one started. False when there is no file.
    bool load();
    void keepAside(const std::string& text, const std::string& why);
    // `text` with `r` added at its end, when it is a file in the form this app writes (every
    // record pretty-printed with the ID "1"); nullopt otherwise. *already when a record with
    // the same start is in it (the text comes back unchanged).
    static std::optional<std::string> appendedText(const std::string& text, const AlarmRecordListJson& r,
                                                   bool* already);
    void fillSummary();
    void fillList();
    // Makes the row nodes of the rows in view; all of them again when `rebuild`.
    void placeRows(bool rebuild);
    void makeRow(size_t row);
    std::string lastText_;  // the file's text as last read or written: unchanged, it is not parsed again
    int lastWriteError_ = 0;
    std::map<size_t, Node*> rows_;  // the row nodes made, by row (0 the newest)
    std::set<size_t> pinned_;       // rows asked for by name: kept while the list scrolls
    ModelManager* modelManager_ = nullptr;  // found on first use and kept
    const ModelManager* model();
    std::string language();
    struct Words {
        std::string today, week, minutes, unknown;
    };
    Words words();
    bool twelveHour();
};

}  // namespace grove
