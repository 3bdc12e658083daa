#include "app/headless_runner.h"

#include <charconv>
#include <chrono>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "app/host.h"
#include "app/renderer.h"
#include "platform/runtime/fakes.h"
#include "platform/runtime/recording_audio.h"

namespace kl {

namespace {

constexpr long long maxTicks = 100'000'000;

struct ScriptError {
    int status;
    std::string message;
};

std::string trim(std::string s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// First word, and the rest of the line after one separating space run.
std::pair<std::string, std::string> split(const std::string& line) {
    const auto sp = line.find_first_of(" \t");
    if (sp == std::string::npos) return {line, ""};
    const auto rest = line.find_first_not_of(" \t", sp);
    return {line.substr(0, sp), rest == std::string::npos ? "" : line.substr(rest)};
}

long long wholeNumber(const std::string& s, const char* what) {
    long long n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw ScriptError{2, std::string(what) + " must be a whole number, not '" + s + "'"};
    return n;
}

class Runner {
public:
    Runner(Host& host, std::ostream& out) : host_(host), game_(host.game()), out_(out) {}

    void line(const std::string& raw) {
        const std::string text = trim(raw);
        if (text.empty() || text[0] == '#') return;
        const auto [cmd, rest] = split(text);
        if (cmd == "tick") {
            const long long n = rest.empty() ? 1 : wholeNumber(rest, "tick count");
            if (n < 0) throw ScriptError{2, "tick count must not be negative"};
            // More would not end within a day.
            if (n > maxTicks) throw ScriptError{2, "tick count must be at most " + std::to_string(maxTicks)};
            for (long long i = 0; i < n; ++i) {
                game_.tick();
                // While the network is out, a tick lasts a frame, as in the
                // window, so a script's ticks give a server time to answer.
                if (host_.networkBusy()) std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / 24));
            }
        } else if (cmd == "tap" || cmd == "press" || cmd == "release") {
            const auto [x, y] = centreOf(rest);
            if (cmd != "release") game_.pointerDown(x, y);
            if (cmd != "press") game_.pointerUp(x, y);
        } else if (cmd == "tapat") {
            const auto [xs, ys] = split(rest);
            const double x = static_cast<double>(wholeNumber(xs, "x"));
            const double y = static_cast<double>(wholeNumber(ys, "y"));
            game_.pointerDown(x, y);
            game_.pointerUp(x, y);
        } else if (cmd == "key" && rest == "backspace") {
            // Editing keys go to the text input, as the window's do.
            host_.textInput().type("\b");
        } else if (cmd == "key") {
            DeviceKey key = DeviceKey::Other;
            if (rest == "back")
                key = DeviceKey::Back;
            else if (rest == "menu")
                key = DeviceKey::Menu;
            else
                throw ScriptError{2, "key is back, menu or backspace"};
            game_.keyDown(key);
            game_.keyUp(key);
        } else if (cmd == "type") {
            host_.textInput().type(rest);
        } else if (cmd == "activate") {
            game_.activate();
        } else if (cmd == "deactivate") {
            game_.deactivate();
        } else if (cmd == "get") {
            out_ << rest << "=" << valueOf(rest) << "\n";
        } else if (cmd == "set") {
            const auto [name, value] = split(rest);
            set(name, value);
        } else if (cmd == "expect") {
            const auto [name, value] = split(rest);
            const std::string got = valueOf(name);
            if (got != value) throw ScriptError{1, "expected " + name + "=" + value + ", saw " + name + "=" + got};
        } else if (cmd == "frame") {
            Clip& c = clipAt(rest);
            const std::string label = c.label();
            out_ << rest << " frame=" << c.frame() << " label=" << (label.empty() ? "-" : label)
                 << " visible=" << (c.visible ? 1 : 0) << "\n";
        } else if (cmd == "text") {
            out_ << rest << "=" << clipAt(rest).text << "\n";
        } else if (cmd == "exists") {
            out_ << rest << " exists=" << (findClip(rest) ? 1 : 0) << "\n";
        } else if (cmd == "sounds") {
            if (auto* audio = host_.recordingAudio())
                for (const auto& e : audio->takeEvents()) out_ << e << "\n";
        } else if (cmd == "shot") {
            if (rest.empty()) throw ScriptError{2, "shot needs a file name"};
            std::string error;
            if (!shots_) shots_ = std::make_unique<Offscreen>();
            if (!shots_->save(game_.stage(), rest, &error)) throw ScriptError{2, "shot failed: " + error};
        } else if (cmd == "ad") {
            FakeAdSdk& ads = host_.ads();
            if (rest == "finish")
                ads.finish();
            else if (rest == "close")
                ads.close();
            else if (rest == "unready")
                ads.setFillable(false);
            else if (rest == "ready")
                ads.setFillable(true);
            else
                throw ScriptError{2, "ad is finish, close, unready or ready"};
        } else if (cmd == "quit") {
            quit = true;
        } else {
            throw ScriptError{2, "unknown command '" + cmd + "'"};
        }
    }

    bool quit = false;

private:
    Clip* findClip(const std::string& path) {
        if (path.empty()) return nullptr;
        if (path == "/") return &game_.stage().root();
        return game_.stage().root().tryFind(path);
    }

    Clip& clipAt(const std::string& path) {
        if (Clip* c = findClip(path)) return *c;
        throw ScriptError{2, "no clip at '" + path + "'"};
    }

    std::pair<double, double> centreOf(const std::string& path) {
        const Box b = clipAt(path).stageBox();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }

    std::string valueOf(const std::string& name) {
        if (name.empty()) throw ScriptError{2, "get needs a name"};
        const auto v = game_.get(name);
        if (!v) throw ScriptError{2, "no member '" + name + "'"};
        return v->asText();
    }

    void set(const std::string& name, const std::string& text) {
        if (name.empty()) throw ScriptError{2, "set needs a name and a value"};
        // A whole number is stored as a number; the member decides what else it takes.
        long long n = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
        const bool whole = !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
        const std::string problem = game_.set(name, whole ? Value(static_cast<std::int64_t>(n)) : Value(text));
        if (!problem.empty()) throw ScriptError{2, problem};
    }

    Host& host_;
    Game& game_;
    std::ostream& out_;
    std::unique_ptr<Offscreen> shots_;  // one picture for the run: later shots reuse its looks
};

}  // namespace

int runHeadlessScript(Host& host, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err) {
    Runner runner(host, out);
    std::string text;
    int number = 0;
    while (std::getline(script, text)) {
        ++number;
        try {
            runner.line(text);
        } catch (const ScriptError& e) {
            out.flush();
            err << "line " << number << ": " << e.message << "\n";
            return e.status;
        } catch (const std::exception& e) {
            out.flush();
            err << "line " << number << ": " << e.what() << "\n";
            return 2;
        }
        if (runner.quit) break;
        // The game asked to close (its own close button): the run ends as the app would.
        if (host.game().stage().requests.exit) return 0;
    }
    if (script.bad()) {
        out.flush();
        err << "cannot read the script " << name << " after line " << number << "\n";
        return 2;
    }
    // The run ends as the window's close does: a pending save is written first.
    host.game().closeApplication();
    out.flush();
    return 0;
}

}  // namespace kl
