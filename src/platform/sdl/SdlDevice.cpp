/*
 * Passes the engine's clipboard, browser, locale, screen saver and quit requests to SDL; a refusal
 * of a clipboard write, a link or the quit event ends in a log line, not an exception, while the
 * screen size and the quit and awake flags are plain state kept here.
 */
#include "platform/sdl/SdlDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace grove {

SdlDevice::SdlDevice(Log& log) : log_(log) {}

std::string SdlDevice::clipboardText() const {
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string result(text);
    // SDL hands over a copy that the caller must free, so it is released once the string holds the
    // text.
    SDL_free(text);
    return result;
}

void SdlDevice::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        log_.error(std::string("clipboard cannot be written: ") + SDL_GetError());
}

bool SdlDevice::isOpenableUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const auto startsWith = [&](const char* scheme) {
        const std::string s(scheme);
        return lower.compare(0, s.size(), s) == 0 && url.size() > s.size();
    };
    return startsWith("http://") || startsWith("https://") || startsWith("mailto:");
}

bool SdlDevice::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log_.error("URL refused (only http, https and mailto are opened): " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_.error("URL " + url + " cannot be opened: " + SDL_GetError());
        return false;
    }
    log_.info("opened URL " + url);
    return true;
}

std::string SdlDevice::languageName() const {
    // An override set to an empty string still counts as set and is returned as it is.
    if (languageOverride_) return *languageOverride_;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "Unknown";
    std::string code = locales[0].language ? locales[0].language : "";
    SDL_free(locales);
    return code.empty() ? "Unknown" : languageNameForCode(code);
}

void SdlDevice::setLanguageOverride(std::string languageName) { languageOverride_ = std::move(languageName); }

void SdlDevice::quit() {
    // The flag is set before the push, so quitRequested() holds even if the queue takes no event;
    // the event also wakes a host waiting in SDL.
    quit_ = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    if (SDL_PushEvent(&event) < 0) log_.error(std::string("quit event cannot be queued: ") + SDL_GetError());
}

bool SdlDevice::quitRequested() const { return quit_; }

void SdlDevice::keepScreenAwake(bool awake) {
    keepAwake_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int SdlDevice::screenWidth() const { return width_; }
int SdlDevice::screenHeight() const { return height_; }

void SdlDevice::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace grove
