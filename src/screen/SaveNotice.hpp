#pragma once
// A short, quiet line at the top of the main screen that tells the user their settings could
// not be saved (a full or read-only disk), so a change that a restart would undo is not a
// surprise. Shown for a few seconds, at most once a minute, however many saves fail. It also
// tells when a finished focus period could not be written to the focus record yet.
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "platform/DateTime.hpp"
#include "settings/SaveFailureListener.hpp"

namespace grove {

class Label;
class LanguageManager;
class ModelManager;

class SaveNotice : public Component, public SaveFailureListener {
public:
    static constexpr double kShowSeconds = 6;
    static constexpr double kQuietSeconds = 60;

    // The object's Label child that shows the text; the object itself is shown and hidden.
    Label* text = nullptr;

    // A save failed with the system's errno `errorNumber` (0: unknown).
    void saveFailed(int errorNumber) override;
    // A finished focus period could not be written to the focus record (errno `errorNumber`,
    // 0: unknown); it waits and is written later. Shown each time, never held back: it is rare
    // and it is about a period the user just finished.
    void recordNotWritten(int errorNumber) override;
    static constexpr int RecordWordId = 210006;
    static std::string recordMessage(const std::string& language);
    // The word id for a failure, and the built-in words used when the word table cannot answer
    // (in the display language: "Chinese" or any other, English).
    static int wordId(int errorNumber);
    static std::string message(int errorNumber, const std::string& language);

    void update() override;

private:
    // Found on first use and kept.
    ModelManager* model();
    ModelManager* modelManager_ = nullptr;
    LanguageManager* languageManager_ = nullptr;
    std::string words(int errorNumber);
    std::string word(int id, const std::string& fallback);
    void show(const std::string& words);
    std::optional<DateTime> lastShown_;
    std::optional<DateTime> hideAt_;
};

}  // namespace grove
