#pragma once
#include <string>
#include <vector>

#include "platform/Device.hpp"

namespace grove {

// A device without a screen: the clipboard is a string, opened URLs are only recorded, and
// the language and screen size are whatever the test or the command line sets.
class HeadlessDevice : public Device {
public:
    explicit HeadlessDevice(std::string languageName = "English", int screenWidth = 1920,
                            int screenHeight = 1080);

    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;
    // Records the URL and reports success.
    bool openUrl(const std::string& url) override;
    std::string languageName() const override;
    void quit() override;
    bool quitRequested() const override;
    void keepScreenAwake(bool awake) override;
    int screenWidth() const override;
    int screenHeight() const override;

    void setLanguageName(std::string name);
    void setScreenSize(int width, int height);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    bool screenKeptAwake() const { return keepAwake_; }

private:
    std::string clipboard_;
    std::string language_;
    int width_;
    int height_;
    std::vector<std::string> openedUrls_;
    bool quit_ = false;
    bool keepAwake_ = false;
};

}  // namespace grove
