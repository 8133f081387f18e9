#pragma once
#include <optional>
#include <string>

#include "platform/Device.hpp"
#include "platform/Log.hpp"

namespace grove {

// The device through SDL: clipboard, browser, preferred locale, screen saver and quit event.
// The screen size is what the window host last reported with setScreenSize.
class SdlDevice : public Device {
public:
    explicit SdlDevice(Log& log);

    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
    // Opens http, https and mailto addresses only; anything else is refused and logged.
    bool openUrl(const std::string& url) override;
    // The override when set (--lang), else the first preferred locale's language, "Unknown"
    // when the system names none.
    std::string languageName() const override;
    void quit() override;
    bool quitRequested() const override;
    void keepScreenAwake(bool awake) override;
    int screenWidth() const override;
    int screenHeight() const override;

    void setLanguageOverride(std::string languageName);
    void setScreenSize(int width, int height);
    bool screenKeptAwake() const { return keepAwake_; }

    // Whether openUrl would hand `url` to the browser.
    static bool isOpenableUrl(const std::string& url);

private:
    Log& log_;
    std::optional<std::string> languageOverride_;
    int width_ = 0;
    int height_ = 0;
    bool quit_ = false;
    bool keepAwake_ = false;
};

}  // namespace grove
