/*
 * Plays a script against the game line by line, writing what the script asks to see to one stream
 * and problems to the other. runHeadlessScript hands a Runner to runFrontEnd, which calls next()
 * for a Turn, runs the ticks it owes and comes back for more. Inside next(), line() looks the
 * first word up in the commands table and calls its handler. Handlers act on the game at once,
 * except that tick and quit leave their wish in turn_ and quit_ for next() to pass on. A handler
 * refuses a line by throwing ScriptError, which next() turns into the Turn that ends the run.
 */
#include "app/headless_runner.h"

#include <charconv>
#include <chrono>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "app/host.h"
#include "app/renderer.h"
#include "platform/runtime/fakes.h"
#include "platform/runtime/recording_audio.h"

namespace kl {

namespace {

// Bounds a single `tick` line, not the script: two lines of 100'000'000 each are both accepted.
constexpr long long maxTicks = 100'000'000;

// Thrown by value and not derived from std::exception, so next() needs a catch of its own for it.
// The status becomes the exit status of the run.
struct ScriptError {
    int status;
    std::string message;
};

// The carriage return counts as blank because getline strips just the newline: a script with CRLF
// line ends then reads like any other.
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    // A line of blanks has no first character to keep; substr would throw on npos.
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// First word, and the rest of the line after one separating space run.
std::pair<std::string, std::string> split(const std::string& line) {
    // "set name  a b" splits into "set" and "name  a b": the blanks after the first word go, later
    // ones stay, so a value may contain spaces.
    const auto sp = line.find_first_of(" \t");
    if (sp == std::string::npos) return {line, ""};
    const auto rest = line.find_first_not_of(" \t", sp);
    return {line.substr(0, sp), rest == std::string::npos ? "" : line.substr(rest)};
}

// from_chars stops at the first character it cannot use and still reports success, so the end
// pointer is compared too: "12x" parses as 12 but is refused. "-3" passes, and callers that need a
// lower bound check it themselves. A number too large for long long sets ec and gets the same
// message.
long long wholeNumber(const std::string& s, const char* what) {
    long long n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw ScriptError{2, std::string(what) + " must be a whole number, not '" + s + "'"};
    return n;
}

// Declared ahead because Command points to members of Runner, while Runner in turn declares an
// array of Command.
class Runner;
struct Command {
    const char* name;
    const char* args;  // as the usage shows them
    void (Runner::*run)(const std::string& rest);
};

// Holds the script's position and the owed ticks between calls of next(). The host, the streams
// and the name are kept by reference, so they must outlive the run.
class Runner : public EventSource {
public:
    Runner(Host& host, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err)
        : host_(host), game_(host.game()), script_(script), name_(name), out_(out), err_(err) {}

    // One call may consume many lines. For "tap a" followed by "tick 3", the tap leaves no ticks
    // owed, so reading goes on and the call returns with 3 ticks.
    Turn next(Game&) override {
        std::string text;
        while (std::getline(script_, text)) {
            // Counted before the line runs, blank and comment lines included, so messages give the
            // line's position in the script, starting at 1.
            ++number_;
            try {
                line(text);
            } catch (const ScriptError& e) {
                return stop(e.status, e.message);
            } catch (const std::exception& e) {
                // Other exceptions from a handler also end the run at this line, with the same
                // status as a bad line.
                return stop(2, e.what());
            }
            // A line that changed the game gives the loop its turn (ticks, or
            // a close the game asked for).
            if (quit_) break;
            // The exchange empties turn_, or the next call would hand out the same ticks again.
            // When the game has asked for a close, runFrontEnd leaves its loop and the remaining
            // lines stay unread.
            if (turn_.ticks > 0 || game_.stage().requests.exit) return std::exchange(turn_, Turn{});
        }
        // getline fails both at the end of the script and on a read error; bad() tells the two
        // apart, so a broken read does not pass for a finished script.
        if (script_.bad()) {
            out_.flush();
            err_ << "cannot read the script " << name_ << " after line " << number_ << "\n";
            return {.done = true, .status = 2};
        }
        // The run ends as the window's close does: a pending save is written first.
        game_.closeApplication();
        out_.flush();
        return {.done = true};
    }

    // The integer division gives 41'666 microseconds. With no exchange under way the ticks run
    // back to back.
    void ticked(Game&) override {
        // While the network is out, a tick lasts a frame, as in the window, so
        // a script's ticks give a server time to answer.
        if (host_.networkBusy()) std::this_thread::sleep_for(std::chrono::microseconds(1'000'000 / 24));
    }

    // Public because scriptCommands() lists it too. The array's size is known only at its
    // definition below, and line() loops over it, so line() has to be defined after the table.
    static const Command commands[];

private:
    // Output is flushed before the message is written, so both appear in order when they share a
    // terminal.
    Turn stop(const int status, const std::string& message) {
        out_.flush();
        err_ << "line " << number_ << ": " << message << "\n";
        return {.done = true, .status = status};
    }

    void line(const std::string& raw);

    // The ticks are only noted here and run once next() has returned, so a `get` on the following
    // line sees their result. `tick 0` owes nothing, and reading simply continues.
    void tick(const std::string& rest) {
        const long long n = rest.empty() ? 1 : wholeNumber(rest, "tick count");
        if (n < 0) throw ScriptError{2, "tick count must not be negative"};
        // More would not end within a day.
        if (n > maxTicks) throw ScriptError{2, "tick count must be at most " + std::to_string(maxTicks)};
        turn_.ticks += n;
    }
    void tap(const std::string& rest) { pointer(rest, true, true); }
    void press(const std::string& rest) { pointer(rest, true, false); }
    void release(const std::string& rest) { pointer(rest, false, true); }
    void pointer(const std::string& path, const bool down, const bool up) {
        // The box is measured once, before the press: down and up land on the same point even if
        // the press moves the clip. A box at x 10 with width 40 is pressed at x 30.
        const Box b = clipAt(path).stageBox();
        const double x = b.x + b.w / 2, y = b.y + b.h / 2;
        if (down) game_.pointerDown(x, y);
        if (up) game_.pointerUp(x, y);
    }
    void tapat(const std::string& rest) {
        // With one number given, ys is empty and wholeNumber refuses it.
        const auto [xs, ys] = split(rest);
        const double x = static_cast<double>(wholeNumber(xs, "x"));
        const double y = static_cast<double>(wholeNumber(ys, "y"));
        game_.pointerDown(x, y);
        game_.pointerUp(x, y);
    }
    void key(const std::string& rest) {
        struct Key {
            const char* name;
            DeviceKey key;
        };
        // Backspace is an editing key: it goes to the text input, as the window's does.
        static constexpr Key keys[] = {{"back", DeviceKey::Back}, {"menu", DeviceKey::Menu}, {"backspace", {}}};
        for (const Key& k : keys) {
            if (rest != k.name) continue;
            // Backspace sits in the table so that the message below can list it. Its empty key
            // value is not sent, because this returns first.
            if (rest == "backspace") return host_.textInput().type("\b");
            game_.keyDown(k.key);
            game_.keyUp(k.key);
            return;
        }
        throw ScriptError{2, "key is " + choices(keys)};
    }
    // line() has trimmed the text already, so blanks at its ends are lost while those inside it
    // are typed.
    void type(const std::string& rest) { host_.textInput().type(rest); }
    void activate(const std::string&) { game_.activate(); }
    void deactivate(const std::string&) { game_.deactivate(); }
    void get(const std::string& rest) { out_ << rest << "=" << valueOf(rest) << "\n"; }
    void set(const std::string& rest) {
        const auto [name, text] = split(rest);
        if (name.empty()) throw ScriptError{2, "set needs a name and a value"};
        // A whole number is stored as a number; the member decides what else it takes.
        long long n = 0;
        // wholeNumber would throw here, but text that is no number is still a valid value. "12" is
        // stored as a number, "12a" and an empty value as text, and so is a number out of range.
        const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
        const bool whole = !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
        const std::string problem = game_.set(name, whole ? Value(static_cast<std::int64_t>(n)) : Value(text));
        if (!problem.empty()) throw ScriptError{2, problem};
    }
    // Compares text with text, so "07" does not match a value that reads "7". A name without a
    // value expects empty text. The mismatch is the one case that ends with status 1.
    void expect(const std::string& rest) {
        const auto [name, value] = split(rest);
        const std::string got = valueOf(name);
        if (got != value) throw ScriptError{1, "expected " + name + "=" + value + ", saw " + name + "=" + got};
    }
    void frame(const std::string& rest) {
        Clip& c = clipAt(rest);
        const std::string label = c.label();
        // The dash keeps the label field from being blank when the frame has no label.
        out_ << rest << " frame=" << c.frame() << " label=" << (label.empty() ? "-" : label)
             << " visible=" << (c.visible ? 1 : 0) << "\n";
    }
    void text(const std::string& rest) { out_ << rest << "=" << clipAt(rest).text << "\n"; }
    // Uses findClip rather than clipAt, so a missing clip is an answer, not an error.
    void exists(const std::string& rest) { out_ << rest << " exists=" << (findClip(rest) ? 1 : 0) << "\n"; }
    // The clips on show below a clip, top-down in display order.
    void tree(const std::string& rest) {
        Clip& top = rest.empty() ? game_.stage().root() : clipAt(rest);
        // A clip that is hidden, or lies below a hidden one, prints nothing and is not an error.
        if (!shown(top)) return;
        bool tapsReach = true;  // a parent that keeps its children's taps takes them itself
        // Looks above the starting clip, so `tree PATH` prints the same taps values as that part
        // of the full tree would.
        for (const Clip* p = top.parent(); p; p = p->parent()) tapsReach = tapsReach && p->mouseChildren;
        printTree(top, tapsReach);
    }
    // Prints a clip before its children. A hidden child takes its whole subtree out of the
    // listing, and mouseChildren off on any clip turns taps to 0 for everything below it.
    void printTree(const Clip& clip, const bool tapsReach) {
        out_ << clip.path() << " frame=" << clip.frame() << " taps=" << (tapsReach && clip.takesInputNow() ? 1 : 0)
             << "\n";
        for (const auto& child : clip.children())
            if (child->visible) printTree(*child, tapsReach && clip.mouseChildren);
    }
    static bool shown(const Clip& clip) {
        for (const Clip* c = &clip; c; c = c->parent())
            if (!c->visible) return false;
        return true;
    }
    void sounds(const std::string&) {
        if (auto* audio = host_.recordingAudio())
            for (const auto& e : audio->takeEvents()) out_ << e << "\n";
    }
    void shot(const std::string& rest) {
        if (rest.empty()) throw ScriptError{2, "shot needs a file name"};
        std::string error;
        // Made at the first shot, so a script without one sets up no drawing.
        if (!shots_) shots_ = std::make_unique<Offscreen>();
        if (!shots_->save(game_.stage(), rest, &error)) throw ScriptError{2, "shot failed: " + error};
    }
    void ad(const std::string& rest) {
        struct Step {
            const char* name;
            void (*run)(FakeAdSdk&);
        };
        // Lambdas without captures convert to plain function pointers, which lets the table be
        // constexpr.
        static constexpr Step steps[] = {{"finish", [](FakeAdSdk& a) { a.finish(); }},
                                         {"close", [](FakeAdSdk& a) { a.close(); }},
                                         {"unready", [](FakeAdSdk& a) { a.setFillable(false); }},
                                         {"ready", [](FakeAdSdk& a) { a.setFillable(true); }}};
        for (const Step& s : steps)
            if (rest == s.name) return s.run(host_.ads());
        throw ScriptError{2, "ad is " + choices(steps)};
    }
    // Only sets the flag; next() sees it as soon as the handler returns and closes the game.
    void quit(const std::string&) { quit_ = true; }

    Clip* findClip(const std::string& path) {
        if (path.empty()) return nullptr;
        if (path == "/") return &game_.stage().root();
        return game_.stage().root().tryFind(path);
    }

    // Throws instead of returning null, so handlers can use the clip without a check.
    Clip& clipAt(const std::string& path) {
        if (Clip* c = findClip(path)) return *c;
        throw ScriptError{2, "no clip at '" + path + "'"};
    }

    // An unknown name is a bad line even under `expect`, which keeps status 1 for a value that
    // differs.
    std::string valueOf(const std::string& name) {
        if (name.empty()) throw ScriptError{2, "get needs a name"};
        const auto v = game_.get(name);
        if (!v) throw ScriptError{2, "no member '" + name + "'"};
        return v->asText();
    }

    Host& host_;
    Game& game_;
    std::istream& script_;
    const std::string& name_;
    std::ostream& out_;
    std::ostream& err_;
    int number_ = 0;
    Turn turn_;
    bool quit_ = false;
    std::unique_ptr<Offscreen> shots_;  // one picture for the run: later shots reuse its looks
};

// The order here is the order in the usage and in the unknown-command message. The args text is
// for display; each handler checks its own arguments.
const Command Runner::commands[] = {
    {"tick", "[N]", &Runner::tick},
    {"tap", "PATH", &Runner::tap},
    {"press", "PATH", &Runner::press},
    {"release", "PATH", &Runner::release},
    {"tapat", "X Y", &Runner::tapat},
    {"key", "back|menu|backspace", &Runner::key},
    {"type", "TEXT", &Runner::type},
    {"activate", "", &Runner::activate},
    {"deactivate", "", &Runner::deactivate},
    {"get", "NAME", &Runner::get},
    {"set", "NAME VALUE", &Runner::set},
    {"expect", "NAME VALUE", &Runner::expect},
    {"frame", "PATH", &Runner::frame},
    {"text", "PATH", &Runner::text},
    {"exists", "PATH", &Runner::exists},
    {"tree", "[PATH]", &Runner::tree},
    {"sounds", "", &Runner::sounds},
    {"shot", "FILE.png", &Runner::shot},
    {"ad", "finish|close|unready|ready", &Runner::ad},
    {"quit", "", &Runner::quit},
};

void Runner::line(const std::string& raw) {
    const std::string text = trim(raw);
    // Tested after trimming, so an indented # starts a comment too. A # further along belongs to
    // the arguments.
    if (text.empty() || text[0] == '#') return;
    const auto [cmd, rest] = split(text);
    for (const Command& c : commands)
        if (cmd == c.name) return (this->*c.run)(rest);
    throw ScriptError{2, "unknown command '" + cmd + "'; the commands are " + choices(commands)};
}

}  // namespace

int runHeadlessScript(Host& host, std::istream& script, const std::string& name, std::ostream& out, std::ostream& err) {
    Runner runner(host, script, name, out, err);
    return runFrontEnd(host.game(), runner);
}

std::string scriptCommands() {
    std::string out;
    // The space is left out for a command without arguments, so its line has no trailing blank.
    for (const Command& c : Runner::commands) out += std::string("  ") + c.name + (*c.args ? " " : "") + c.args + "\n";
    return out;
}

}  // namespace kl
