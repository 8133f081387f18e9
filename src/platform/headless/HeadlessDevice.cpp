/*
 * Answers device requests from plain member fields, so a getter returns what the constructor or
 * the latest setter stored. Nothing reaches the real system, and sizes and names are taken as
 * given, without a check.
 */
#include "platform/headless/HeadlessDevice.hpp"

#include <utility>

namespace grove {

HeadlessDevice::HeadlessDevice(std::string languageName, int screenWidth, int screenHeight)
    : language_(std::move(languageName)), width_(screenWidth), height_(screenHeight) {}

std::string HeadlessDevice::clipboardText() const { return clipboard_; }
void HeadlessDevice::setClipboardText(const std::string& text) { clipboard_ = text; }

bool HeadlessDevice::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return true;
}

std::string HeadlessDevice::languageName() const { return language_; }
void HeadlessDevice::setLanguageName(std::string name) { language_ = std::move(name); }

// Quitting only raises a flag for quitRequested to report; no method here lowers it again.
void HeadlessDevice::quit() { quit_ = true; }
bool HeadlessDevice::quitRequested() const { return quit_; }

void HeadlessDevice::keepScreenAwake(bool awake) { keepAwake_ = awake; }

int HeadlessDevice::screenWidth() const { return width_; }
int HeadlessDevice::screenHeight() const { return height_; }

void HeadlessDevice::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace grove
