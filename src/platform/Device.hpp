#pragma once
#include <string>

namespace grove {

class Device {
public:
    virtual ~Device() = default;
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // English name of the device's preferred language: "Chinese", "English", "French", ...
    virtual std::string languageName() const = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual void keepScreenAwake(bool awake) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

// English language name of an ISO 639 code such as "zh", "en-US" or "pt_BR";
// "Unknown" when the code is not in the table.
std::string languageNameForCode(const std::string& code);

}  // namespace grove
