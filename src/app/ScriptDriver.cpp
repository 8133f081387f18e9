/*
 * Runs the app offscreen under a script, on a clock that moves with the script's frames and time
 * commands instead of the machine's time. runScript opens the script and hands it to Driver, which
 * reads it line by line, executes each command and turns a ScriptError into exit code 2. Driver
 * owns what outlives a restart, such as the clock, the log and the device; Session holds what each
 * start of the app builds anew. Input commands reach the runtime directly or through ScriptHand,
 * and run frames so that the app can react.
 */
#include "app/ScriptDriver.hpp"

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "ads/AdServices.hpp"
#include "ads/interstitialScenes.hpp"
#include "app/ScriptHand.hpp"
#include "app/ScriptReader.hpp"
#include "app/scenes/DrawnBox.hpp"
#include "app/scenes/Scenes.hpp"
#include "engine/Label.hpp"
#include "engine/Runtime.hpp"
#include "engine/TextInput.hpp"
#include "platform/LocalAdLayer.hpp"
#include "platform/headless/HeadlessDevice.hpp"
#include "platform/headless/ManualClock.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/SafeText.hpp"
#include "platform/headless/LogBuffer.hpp"
#include "platform/headless/SeededRandom.hpp"
#include "platform/posix/AutostartEntry.hpp"
#include "platform/posix/DiskFiles.hpp"
#include "platform/posix/DiskTextResources.hpp"
#include "platform/posix/FileLog.hpp"
#include "platform/posix/JsonFilePreferenceStore.hpp"
#include "platform/sdl/SdlHost.hpp"
#include "platform/posix/StopSignals.hpp"
#include "platform/posix/SystemClock.hpp"

namespace grove {

namespace {

using ScriptError = script::Error;
using script::number;

// The app as one start: services that live as long as the start, the runtime and the window.
class Session {
public:
    // The order of the steps matters: the text metrics come from the host, so the host is built
    // before they are stored, and the runtime has its services and screen size before the scene
    // loads. A failure does not throw here but shows in ok().
    Session(const CommandLine& cl, const std::string& dataDir, const std::string& resourceDir,
            ManualClock& clock, Log& log, RecordingAudio& audio, HeadlessDevice& device, SeededRandom& random)
        : prefs_(dataDir, log, clock), files_(dataDir, log), text_(resourceDir, log), ads_(log),
          autostart_(AutostartEntry::fromEnvironment()) {
        services_.clock = &clock;
        services_.prefs = &prefs_;
        services_.text = &text_;
        services_.files = &files_;
        services_.audio = &audio;
        services_.device = &device;
        services_.log = &log;
        services_.random = &random;
        provideAdLayer(services_, &ads_);
        services_.extensions.set<LoginStart>(&autostart_);
        if (cl.adsFail) ads_.setFailLoads(true);
        interstitialScenes::startNewRun();  // a start is a new run: its first load registers the listener
        HostOptions ho;
        ho.offscreen = true;
        // A width or height of 0 means that no --size was given.
        ho.width = cl.width > 0 ? cl.width : 1920;
        ho.height = cl.height > 0 ? cl.height : 1080;
        host_ = std::make_unique<SdlHost>(ho, log, text_);
        // The size is read back from the host, not from `ho`, so the device and the runtime work
        // with the size the host reports.
        device.setScreenSize(host_->width(), host_->height());
        services_.metrics = host_->textMetrics();
        registerScenes(registry_);
        runtime_ = std::make_unique<Runtime>(services_, registry_);
        runtime_->setScreenSize(host_->width(), host_->height());
        // When the host failed, the scene is not loaded at all.
        ok_ = host_->ok() && runtime_->loadScene(cl.scene);
    }
    ~Session() {
        runtime_.reset();  // the scene ends before the services it uses
        host_.reset();
    }
    bool ok() const { return ok_; }
    Runtime& runtime() { return *runtime_; }
    SdlHost& host() { return *host_; }
    PreferenceStore& prefs() { return prefs_; }
    Files& files() { return files_; }

private:
    JsonFilePreferenceStore prefs_;
    DiskFiles files_;
    DiskTextResources text_;
    LocalAdLayer ads_;
    AutostartEntry autostart_;  // the folder from the environment: tests give a scratch XDG_CONFIG_HOME
    // Holds pointers to the members above, so it is tied to this object's address; Driver keeps
    // the Session behind a unique_ptr, where it does not move.
    Services services_;
    SceneRegistry registry_;
    std::unique_ptr<SdlHost> host_;
    std::unique_ptr<Runtime> runtime_;
    bool ok_ = false;
};

// Executes the script and keeps its time. The clock reads `base_` plus `virtual_` seconds, so code
// that changes either must call syncClock afterwards. The CommandLine is held by reference and
// must outlive the driver.
class Driver {
public:
    static constexpr int MinSide = 16, MaxSide = 8192;  // window sizes a script may ask for

    Driver(const CommandLine& cl, std::string dataDir, std::string resourceDir)
        : cl_(cl), dataDir_(std::move(dataDir)), resourceDir_(std::move(resourceDir)),
          fileLog_(dataDir_, clock_), log_(&fileLog_) {
        // The result is dereferenced unchecked because parseCommandLine refuses a text that does
        // not parse. Without --time the run begins at the machine's time, but does not follow it
        // from there.
        base_ = cl.time.empty() ? SystemClock().now() : *DateTime::parseIso(cl.time);
        clock_.set(base_);
        audio_.clock = &clock_;  // one-shots sound for a while on the virtual clock
        device_.setLanguageName(cl.lang.empty() ? "English" : cl.lang);
    }

    // Returns 1 when the first start fails, 2 on a bad line, the signal's code after a stop
    // signal, and otherwise 0, also when the app asked to quit with lines still unread.
    int run(std::istream& in) {
        if (!start()) return 1;
        std::string line;
        int number = 0;
        while (!stopsignals::received() && std::getline(in, line)) {
            // Blank lines count too, so the number in a message matches the line in the script.
            ++number;
            const std::string command = script::commandText(line);
            if (command.empty()) continue;
            try {
                execute(command);
            } catch (const ScriptError& e) {
                // Flushed first, so that what earlier commands printed comes before the error when
                // both streams go to one place.
                std::fflush(stdout);
                std::fprintf(stderr, "groveclock: script line %d: %s\n", number, e.message.c_str());
                return 2;
            }
            std::fflush(stdout);
            if (device_.quitRequested()) break;
        }
        // Asked again after the loop, since the signal may have come during a read or a command
        // and not only between lines.
        if (const int signal = stopsignals::received()) {
            log_.info("stopped by signal " + std::to_string(signal));
            return stopsignals::exitCode(signal);
        }
        return 0;
    }

private:
    bool start() {
        // The old session must end before the new one is built. The assignment alone would destroy
        // it only after the constructor had run, and two sessions would share the data folder and
        // the device for a while.
        session_.reset();
        session_ = std::make_unique<Session>(cl_, dataDir_, resourceDir_, clock_, log_, audio_, device_, random_);
        if (!session_->ok()) {
            std::fprintf(stderr, "groveclock: the app could not start (see the log above)\n");
            return false;
        }
        return true;
    }

    // Computed from the total each time, so that rounding to milliseconds does not add up. With
    // steps of a sixtieth of a second, 60 steps give 1000 ms, while adding a rounded 17 ms each
    // time would give 1020.
    void syncClock() { clock_.set(base_.addMilliseconds(std::llround(virtual_ * 1000.0))); }

    // Refuses a line that would move the clock out of the calendar's years.
    void checkClock(double virtualSeconds, const char* what) {
        // Rounds as syncClock does, so the value tested is the one the clock would get.
        if (!script::timeInRange(base_.addMilliseconds(std::llround(virtualSeconds * 1000.0))))
            throw ScriptError{std::string(what) + " would move the clock out of the years " + script::kRangeText};
    }

    // One turn of the app's loop, as in a window: events (a new window size), a frame of the
    // runtime, and a render of what changed.
    void frame() {
        // Checked before anything changes, so a refused frame leaves the time as it was. It is
        // checked for each frame because a tap may first drag scroll views, and its number of
        // frames is not known beforehand.
        checkClock(virtual_ + Runtime::FrameStep, "the next frame");
        virtual_ += Runtime::FrameStep;
        syncClock();
        Runtime& rt = session_->runtime();
        SdlHost& host = session_->host();
        host.pollEvents(rt);
        // Copied after the events and before the runtime's frame, so a scene that asks the device
        // sees the new window size in the same frame.
        device_.setScreenSize(host.width(), host.height());
        rt.frame(Runtime::FrameStep);
        if (!host.keysLeftOver(rt)) device_.quit();  // as the window: Escape leaves full screen, Ctrl+Q ends
        rt.render(host);
    }

    // Rounds to whole frames: 0.5 s runs 30, 0.01 s runs one and 0.008 s runs none. A quit or a
    // stop signal ends the wait early.
    void frames(double seconds) {
        const long n = std::lround(seconds * 60.0);
        for (long i = 0; i < n && !device_.quitRequested() && !stopsignals::received(); ++i) frame();
    }

    // Returns a node or throws, so callers need no null check. Having no scene counts as no match.
    Node* node(const std::string& path) {
        Scene* s = session_->runtime().scene();
        Node* n = s ? s->findPath(path) : nullptr;
        if (!n) throw ScriptError{"no node matches '" + safeText(path) + "'"};
        return n;
    }

    // Cuts by length, so `line` must begin with `cmd`. It keeps the spaces inside the text, which
    // splitting into words would lose: `type a  b` gives "a  b". Only blanks before the text are
    // dropped.
    static std::string rest(const std::string& line, const std::string& cmd) {
        std::string r = line.substr(cmd.size());
        const size_t f = r.find_first_not_of(" \t");
        return f == std::string::npos ? std::string() : r.substr(f);
    }

    // `n` counts the command word too: `wait 2` is two words.
    void need(const std::vector<std::string>& w, size_t n, const char* usage) {
        if (w.size() != n) throw ScriptError{std::string("usage: ") + usage};
    }

    // The frame after each event lets the runtime handle a press before the release that follows
    // it.
    void pointer(PointerEvent::Type t, float x, float y) {
        session_->runtime().pointer({t, {x, y}});
        frame();
    }

    // The hand sends its events back through pointer(), so each one runs a frame, including the
    // drags that bring the node into view. A refusal comes back as text and becomes a ScriptError
    // here.
    void tap(const std::string& path) {
        ScriptHand hand(session_->runtime(), [this](PointerEvent::Type t, Vec2 p) { pointer(t, p.x, p.y); });
        const std::string refused = hand.tap(*node(path), safeText(path));
        if (!refused.empty()) throw ScriptError{"tap: " + refused};
    }

    // A share of a node's width or height for tap-at: 0 to 1.
    static float share(const std::string& word) {
        const double f = number(word, "tap-at");
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well.
        if (!(f >= 0 && f <= 1)) throw ScriptError{"tap-at wants shares from 0 to 1, not " + safeText(word)};
        return float(f);
    }

    void tapAt(const std::string& path, float fx, float fy) {
        ScriptHand hand(session_->runtime(), [this](PointerEvent::Type t, Vec2 p) { pointer(t, p.x, p.y); });
        const std::string refused = hand.tapAt(*node(path), safeText(path), fx, fy);
        if (!refused.empty()) throw ScriptError{"tap-at: " + refused};
    }

    void wheel(const std::string& path, float notches) {
        ScriptHand hand(session_->runtime(), [this](PointerEvent::Type t, Vec2 p) { pointer(t, p.x, p.y); });
        const std::string refused = hand.wheel(*node(path), safeText(path), notches);
        if (!refused.empty()) throw ScriptError{"wheel: " + refused};
        // The hand turns the wheel directly on the runtime, not through pointer(), so the frame
        // that shows its effect has to run here.
        frame();
    }

    // A Label's text wins over a TextInput's on the same node, and with neither the text is empty.
    // A node under a hidden parent prints shown=0 even if it is not hidden itself.
    static void printNode(const Node& n, const std::string& path) {
        std::string text;
        if (Label* l = n.get<Label>()) text = l->text();
        else if (TextInput* t = n.get<TextInput>()) text = t->text();
        std::printf("%s shown=%d text=%s\n", path.c_str(), n.activeInHierarchy() ? 1 : 0, text.c_str());
    }

    // Prints a parent before its children. The paths are joined from names, so siblings of the
    // same name print the same path.
    static void printTree(const Node& n, const std::string& path) {
        printNode(n, path);
        for (size_t i = 0; i < n.childCount(); ++i) printTree(*n.child(i), path + "/" + n.child(i)->name());
    }

    // The line must hold at least one word, which run() sees to by skipping empty commands. `rt`
    // belongs to the current session, so nothing may use it once `restart` has replaced that
    // session.
    void execute(const std::string& line) {
        const auto w = script::words(line);
        const std::string& cmd = w[0];
        Runtime& rt = session_->runtime();
        if (cmd == "wait") {
            need(w, 2, "wait S");
            const double s = script::duration(w[1], "wait");
            // Tested for the whole wait, so that one which would leave the calendar's range fails
            // before its first frame instead of halfway.
            checkClock(virtual_ + s, "wait");
            frames(s);
        } else if (cmd == "advance") {
            need(w, 2, "advance S");
            const double s = number(w[1], "advance");
            if (std::fabs(s) > script::kMaxDuration)
                throw ScriptError{"advance wants at most 30 days (2592000 s) either way, not " + safeText(w[1])};
            checkClock(virtual_ + s, "advance");
            // Jumps without running a frame, so the scene meets the new time only when a later
            // command runs one. A negative value turns the clock back.
            virtual_ += s;
            syncClock();
        } else if (cmd == "set-time") {
            need(w, 2, "set-time YYYY-MM-DDTHH:MM:SS");
            auto t = DateTime::parseIso(w[1]);
            if (!t) throw ScriptError{"set-time wants YYYY-MM-DDTHH:MM:SS, not '" + safeText(w[1]) + "'"};
            if (!script::timeInRange(*t))
                throw ScriptError{std::string("set-time wants a time in the years ") + script::kRangeText};
            base_ = *t;
            // Cleared so that the clock reads exactly the given time; otherwise the seconds
            // already run would be added to it.
            virtual_ = 0;
            syncClock();
        } else if (cmd == "tap") {
            need(w, 2, "tap PATH");
            tap(w[1]);
        } else if (cmd == "tap-at") {
            need(w, 4, "tap-at PATH FX FY");
            tapAt(w[1], share(w[2]), share(w[3]));
        } else if (cmd == "wheel") {
            need(w, 3, "wheel PATH N");
            const double n = number(w[2], "wheel");
            if (!(std::fabs(n) <= 100)) throw ScriptError{"wheel wants at most 100 notches either way, not " + safeText(w[2])};
            wheel(w[1], float(n));
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            need(w, 3, (cmd + " X Y").c_str());
            const auto type = cmd == "press" ? PointerEvent::Type::Press
                              : cmd == "move" ? PointerEvent::Type::Drag
                                              : PointerEvent::Type::Release;
            // Goes to the given screen position as it is, without the checks for hidden or covered
            // nodes that `tap` makes.
            pointer(type, float(number(w[1], cmd.c_str())), float(number(w[2], cmd.c_str())));
        } else if (cmd == "swipe") {
            need(w, 6, "swipe X1 Y1 X2 Y2 S");
            const float x1 = float(number(w[1], "swipe")), y1 = float(number(w[2], "swipe"));
            const float x2 = float(number(w[3], "swipe")), y2 = float(number(w[4], "swipe"));
            const double seconds = script::duration(w[5], "swipe");
            // The two extra frames are those of the press and the release: a swipe of 1 s sends 60
            // drags and runs 62 frames.
            checkClock(virtual_ + seconds + 2 * Runtime::FrameStep, "swipe");
            // At least one drag, so that a swipe of 0 s does not divide by zero below and still
            // reaches its end point.
            const long n = std::max(1L, std::lround(seconds * 60.0));
            pointer(PointerEvent::Type::Press, x1, y1);
            for (long i = 1; i <= n && !stopsignals::received(); ++i) {
                const float f = float(i) / float(n);
                pointer(PointerEvent::Type::Drag, x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
            }
            // Sent even when a stop signal cut the drags short, so that the press is matched by a
            // release.
            pointer(PointerEvent::Type::Release, x2, y2);
        } else if (cmd == "resize") {
            need(w, 3, "resize W H");
            const double width = number(w[1], "resize"), height = number(w[2], "resize");
            // Comparing with floor refuses fractions such as 800.5, which the casts to int below
            // would silently cut off.
            if (width != std::floor(width) || height != std::floor(height) || width < MinSide || height < MinSide ||
                width > MaxSide || height > MaxSide)
                throw ScriptError{"resize wants whole pixels from " + std::to_string(MinSide) + " to " +
                                  std::to_string(MaxSide) + " a side"};
            session_->host().setWindowSize(int(width), int(height));
            frame();
        } else if (cmd == "type") {
            rt.text(rest(line, cmd));
            frame();
        } else if (cmd == "key") {
            need(w, 2, "key Escape|Return|BackSpace|Left|Right|Up|Down|N|Space|F11");
            // The named keys go to the runtime, but F11 goes to the host, since full screen is a
            // state of the window and not of the scene.
            if (w[1] == "Escape") rt.key(Key::Escape);
            else if (w[1] == "Return") rt.key(Key::Return);
            else if (w[1] == "BackSpace") rt.key(Key::BackSpace);
            else if (w[1] == "N") rt.key(Key::N);
            else if (w[1] == "Space") rt.key(Key::Space);
            else if (w[1] == "Left") rt.key(Key::Left);
            else if (w[1] == "Right") rt.key(Key::Right);
            else if (w[1] == "Up") rt.key(Key::Up);
            else if (w[1] == "Down") rt.key(Key::Down);
            else if (w[1] == "F11") session_->host().toggleFullscreen();
            else throw ScriptError{"unknown key '" + safeText(w[1]) + "' (Escape, Return, BackSpace, Left, Right, Up, Down, N, Space, F11)"};
            frame();
        } else if (cmd == "clipboard") {
            device_.setClipboardText(rest(line, cmd));
        } else if (cmd == "seed") {
            need(w, 2, "seed N");
            const double n = number(w[1], "seed");
            // Tested before the cast, because converting a double outside the range of uint32_t is
            // undefined in C++.
            if (n < 0 || n > 4294967295.0 || n != std::floor(n)) throw ScriptError{"seed wants a whole number from 0 to 4294967295"};
            random_.reseed(uint32_t(n));
        } else if (cmd == "device-language") {
            need(w, 2, "device-language NAME");
            // Only remembered here; the device gets it at the next `restart`, so the running app
            // keeps its language.
            pendingLanguage_ = w[1];
        } else if (cmd == "print") {
            need(w, 2, "print PATH");
            printNode(*node(w[1]), w[1]);
        } else if (cmd == "print-rect") {
            need(w, 2, "print-rect PATH");
            const RectF r = drawnBox(*node(w[1]));
            // Rounds the edges and derives the size from them, so boxes that share an edge print
            // without a gap. With x 10.4 and width 20.3, the edges 10 and 31 give w=21, where
            // rounding the width alone would give 20.
            const long x = std::lround(r.x), y = std::lround(r.y);
            std::printf("%s x=%ld y=%ld w=%ld h=%ld\n", w[1].c_str(), x, y, std::lround(r.x + r.w) - x,
                        std::lround(r.y + r.h) - y);
        } else if (cmd == "print-tree") {
            need(w, 2, "print-tree PATH");
            printTree(*node(w[1]), w[1]);
        } else if (cmd == "print-prefs") {
            for (auto& [k, v] : session_->prefs().entries()) std::printf("%s=%s\n", k.c_str(), v.c_str());
        } else if (cmd == "print-file") {
            need(w, 2, "print-file NAME");
            auto text = session_->files().readAll(w[1]);
            if (!text) throw ScriptError{"no file '" + safeText(w[1]) + "' in the data folder"};
            std::fwrite(text->data(), 1, text->size(), stdout);
            // Ends a last line that has no newline, so that the next output starts on its own
            // line. An empty file prints nothing.
            if (!text->empty() && text->back() != '\n') std::fputc('\n', stdout);
        } else if (cmd == "print-log") {
            for (auto& l : log_.takeNew()) std::printf("%s\n", l.c_str());
        } else if (cmd == "print-audio") {
            for (auto& e : audio_.takeNewLines()) std::printf("%s\n", e.c_str());
        } else if (cmd == "screenshot") {
            need(w, 2, "screenshot FILE");
            std::filesystem::path p = std::filesystem::path(cl_.outDir) / w[1];
            std::error_code ec;
            // An error here is not reported on its own: if the folder is missing, writing the
            // screenshot fails and the message comes from there.
            if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
            rt.redraw(session_->host());
            if (!session_->host().screenshot(p.string())) throw ScriptError{"could not write " + safeText(p.string())};
        } else if (cmd == "restart") {
            need(w, 1, "restart");
            // Set before start(), so that the new session already finds the new language on the
            // device.
            if (!pendingLanguage_.empty()) device_.setLanguageName(pendingLanguage_);
            // A failed start here ends the script with code 2, unlike the first start, which gives
            // 1.
            if (!start()) throw ScriptError{"the app could not start again"};
        } else {
            throw ScriptError{"unknown command '" + safeText(cmd) + "'"};
        }
    }

    const CommandLine& cl_;
    std::string dataDir_, resourceDir_;
    ManualClock clock_;  // before the log, which stamps its lines with it
    FileLog fileLog_;
    LogBuffer log_;
    RecordingAudio audio_;
    HeadlessDevice device_;
    SeededRandom random_;
    DateTime base_;
    // Seconds since `base_`, summed over frames and `advance` commands; negative after going back
    // further than the script has run.
    double virtual_ = 0;
    std::string pendingLanguage_;
    // Declared last and so destroyed first, while the clock, log, audio and device it refers to
    // still exist.
    std::unique_ptr<Session> session_;
};

}  // namespace

int runScript(const CommandLine& cl, const std::string& dataDir, const std::string& resourceDir) {
    std::error_code ec;
    // Asked first because opening a folder for reading can succeed on POSIX, and the failure would
    // then come only with the first read.
    if (std::filesystem::is_directory(cl.script, ec)) {
        std::fprintf(stderr, "groveclock: the script '%s' is a folder, not a file\n", safeText(cl.script).c_str());
        return 2;
    }
    // Opening a pipe waits for its writer; a stop signal ends the wait.
    int fd;
    // Another signal can also interrupt the wait with EINTR; then the open is simply tried again.
    do fd = ::open(cl.script.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR && !stopsignals::received());
    // Comes before the general error, so that a stop during the wait returns the signal's code and
    // not a message about an unreadable script.
    if (fd < 0 && stopsignals::received()) return stopsignals::exitCode(stopsignals::received());
    if (fd < 0) {
        std::fprintf(stderr, "groveclock: cannot read the script '%s': %s\n", safeText(cl.script).c_str(),
                     std::strerror(errno));
        return 2;
    }
    // The stream only points to this buffer, so the buffer has to live until run() has returned.
    script::ScriptInput input(fd);
    std::istream in(&input);
    Driver d(cl, dataDir, resourceDir);
    return d.run(in);
}

}  // namespace grove
