#pragma once
// The desktop's autostart entry that starts the clock, full screen, when the user logs in:
// "<config home>/autostart/app.groveclock.GroveClock.desktop" (XDG base directories and
// autostart). Its Exec names the program by its absolute path, quoted by the Desktop Entry
// rules, so no character of the path can change the command.
#include <optional>
#include <string>

#include "platform/LoginStart.hpp"

namespace grove {

class AutostartEntry : public LoginStart {
public:
    static constexpr const char* FileName = "app.groveclock.GroveClock.desktop";
    // The option that starts the clock full screen.
    static constexpr const char* FullscreenOption = "--fullscreen";

    // `folder` is the autostart folder itself; `program` the binary's absolute path.
    AutostartEntry(std::string folder, std::string program);
    // The folder and program of this process: $XDG_CONFIG_HOME/autostart when that is an absolute
    // path, else ~/.config/autostart; the program from /proc/self/exe.
    static AutostartEntry fromEnvironment();
    // The autostart folder for these variables (either may be null); "" when there is no home.
    static std::string folderFor(const char* xdgConfigHome, const char* home);

    // The Exec value for `program` with the full-screen option, as it stands in the file; nullopt
    // when the path cannot be written there (not absolute, not UTF-8, a control character).
    static std::optional<std::string> execValue(const std::string& program);
    // The whole entry; nullopt as execValue.
    std::optional<std::string> text() const;

    const std::string& path() const { return path_; }
    bool enabled() const override;
    bool enable(std::string& error) override;
    bool disable(std::string& error) override;

private:
    std::string folder_, program_, path_;
};

}  // namespace grove
