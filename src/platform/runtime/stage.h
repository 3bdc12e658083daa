#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/catalogue.h"
#include "platform/runtime/clip.h"

namespace kl {

class DebugLog;

// Requests the front end carries out.
struct DisplayRequests {
    std::string quality = "high";
    int frameRate = 24;  // 0 freezes the tick
    bool fullScreen = false;
    bool exit = false;
};

// The clip tree with its main movie, the frame scripts, the per-frame
// handlers and pointer dispatch.
class Stage {
public:
    static constexpr double width = 1280, height = 720;
    static constexpr const char* mainClass = "MainTimeline";

    using FrameScript = std::function<void(Clip& clip, int fromFrame)>;
    using TickHandler = std::function<void()>;
    using PressListener = std::function<void(double x, double y)>;

    Stage(const Catalogue& catalogue, DebugLog& log);
    ~Stage();

    // Scripts must be registered before start(); frame 1's runs inside it.
    void onFrame(const std::string& cls, int frame, FrameScript script);
    void onFrame(const std::string& cls, const std::string& label, FrameScript script);
    void start();
    Clip& root() { return *root_; }
    const Catalogue& catalogue() const { return catalogue_; }

    // Per-frame handlers, run in the order first attached.
    void attach(const std::string& name, TickHandler fn);
    void detach(const std::string& name);
    bool attached(const std::string& name) const;
    std::vector<std::string> attachedNames() const;

    void tick();
    unsigned long tickCount() const { return ticks_; }

    // Pointer, in stage coordinates.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    double pointerX() const { return px_; }
    double pointerY() const { return py_; }
    void addPressListener(const std::string& name, PressListener fn);
    Clip* hitTest(double x, double y);

    DisplayRequests requests;

    // A missing class, label or child that code asks for throws when strict
    // (tests and debug builds); otherwise it is logged and answered harmlessly.
    bool strict = false;
    void fault(const std::string& what);
    DebugLog& log() { return log_; }

    // Depth guard for gotos nested inside scripts.
    static constexpr int maxScriptDepth = 64;

private:
    friend class Clip;
    void runScript(Clip& clip, int frame, int from);
    void runQueued(const std::vector<Clip::Entered>& queued);
    void advance(Clip& clip, std::vector<Clip::Entered>& entered);
    Clip& scratch();
    std::uint64_t nextPictureId() { return ++pictures_; }

    const Catalogue& catalogue_;
    DebugLog& log_;
    // By class, then by frame: a goto finds its script without building a key.
    // Shared, so a script that registers scripts cannot pull itself away.
    std::unordered_map<const ClassSpec*, std::vector<std::shared_ptr<const FrameScript>>> scripts_;
    std::shared_ptr<Clip> root_;
    std::shared_ptr<Clip> scratch_;
    struct Attached {
        std::string name;
        std::shared_ptr<const TickHandler> fn;  // held by the dispatch while it runs
        bool live;
    };
    std::vector<Attached> handlers_;
    std::vector<std::pair<std::string, PressListener>> pressListeners_;
    std::vector<Clip::Entered> entered_;  // kept between ticks, so a tick allocates nothing
    unsigned long ticks_ = 0;
    std::uint64_t pictures_ = 0;  // pictures handed to clips, for their ids
    int depth_ = 0;
    double px_ = 0, py_ = 0;
};

}  // namespace kl
