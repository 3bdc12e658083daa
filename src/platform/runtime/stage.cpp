#include "platform/runtime/stage.h"

#include <stdexcept>

#include "platform/runtime/services.h"

namespace kl {

Stage::Stage(const Catalogue& catalogue, DebugLog& log) : catalogue_(catalogue), log_(log) {}

Stage::~Stage() = default;

void Stage::onFrame(const std::string& cls, const int frame, FrameScript script) {
    const ClassSpec* desc = catalogue_.find(cls);
    if (!desc) {
        fault("frame script for an unknown class " + cls);
        return;
    }
    if (frame < 1 || frame > desc->frames) {
        fault("frame script for frame " + std::to_string(frame) + " of " + cls + ", which has " +
              std::to_string(desc->frames));
        return;
    }
    auto& byFrame = scripts_[desc];
    byFrame.resize(desc->frames + 1);
    byFrame[frame] = std::make_shared<const FrameScript>(std::move(script));
}

void Stage::onFrame(const std::string& cls, const std::string& label, FrameScript script) {
    const ClassSpec* desc = catalogue_.find(cls);
    const auto frame = desc ? desc->labelFrame(label) : std::nullopt;
    if (!frame) {
        fault("no label " + label + " on " + cls);
        return;
    }
    onFrame(cls, *frame, std::move(script));
}

void Stage::start() {
    const ClassSpec& desc = catalogue_.require(mainClass);
    root_ = std::make_shared<Clip>(*this, desc, "root", nullptr);
    root_->width = width;
    root_->height = height;
    root_->playing_ = !desc.stopsAt(1);
    root_->syncChildren(0, 1);
    std::vector<Clip::Entered> created;
    root_->queueFresh(created);
    runQueued(created);
}

void Stage::runScript(Clip& clip, const int frame, const int from) {
    const auto table = scripts_.find(clip.spec_);
    if (table == scripts_.end() || frame < 1 || frame >= static_cast<int>(table->second.size())) return;
    // Held here: the script may register another in its place.
    const std::shared_ptr<const FrameScript> script = table->second[frame];
    if (!script) return;
    if (depth_ >= maxScriptDepth) {
        fault("frame scripts nested too deep at " + clip.path());
        return;
    }
    const auto keep = clip.shared_from_this();
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } const depth(depth_);
    (*script)(clip, from);
}

// A queued script is skipped when its clip is gone or an earlier script
// already moved it.
void Stage::runQueued(const std::vector<Clip::Entered>& queued) {
    for (const auto& e : queued)
        if (const auto c = e.clip.lock(); c && c->serial_ == e.serial) runScript(*c, e.frame, e.from);
}

// ---- Per-frame handlers

void Stage::attach(const std::string& name, TickHandler fn) {
    for (const auto& h : handlers_)
        if (h.name == name && h.live) return;
    handlers_.push_back({name, std::make_shared<const TickHandler>(std::move(fn)), true});
}

void Stage::detach(const std::string& name) {
    for (auto& h : handlers_)
        if (h.name == name) h.live = false;
}

bool Stage::attached(const std::string& name) const {
    for (const auto& h : handlers_)
        if (h.name == name && h.live) return true;
    return false;
}

std::vector<std::string> Stage::attachedNames() const {
    std::vector<std::string> out;
    for (const auto& h : handlers_)
        if (h.live) out.push_back(h.name);
    return out;
}

// ---- The tick: handlers, then every playing clip advances, then the
// scripts of the frames just entered.

void Stage::tick() {
    if (requests.frameRate == 0 || !root_) return;
    ++ticks_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
        if (!handlers_[i].live) continue;
        const auto fn = handlers_[i].fn;  // it may detach itself or attach others
        (*fn)();
    }
    std::erase_if(handlers_, [](const Attached& h) { return !h.live; });

    // Taken out while in use, so a script that ticks again cannot clear it under us.
    std::vector<Clip::Entered> entered = std::move(entered_);
    entered.clear();
    advance(*root_, entered);
    runQueued(entered);
    entered.clear();
    entered_ = std::move(entered);
}

// One walk in display order, parents before children: a playing clip moves
// on, a child its parent just created is queued at its place among its
// siblings, and a clip made earlier in this tick waits for the next one.
void Stage::advance(Clip& clip, std::vector<Clip::Entered>& entered) {
    if (clip.playing_ && clip.spec_->frames > 1) {
        const int next = clip.frame_ >= clip.spec_->frames ? 1 : clip.frame_ + 1;
        clip.enterFrame(next, true, Clip::Scripts::InTheTick, &entered);
    }
    for (std::size_t i = 0; i < clip.children_.size(); ++i) {
        const std::shared_ptr<Clip> k = clip.children_[i];
        if (k->fresh_)
            k->queueFresh(entered);
        else if (k->bornTick_ != ticks_)
            advance(*k, entered);
    }
}

// ---- Pointer

namespace {

Clip* hitIn(Clip& clip, Clip::Point p, bool inputOnly) {
    if (!clip.visible) return nullptr;
    const auto& kids = clip.children();
    if (clip.mouseChildren || !inputOnly) {
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (Clip* c = hitIn(**it, p, inputOnly)) return c;
    } else {
        // Its children count as its own art.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (hitIn(**it, p, false)) return clip.mouseEnabled ? &clip : nullptr;
    }
    const bool takes = inputOnly ? clip.takesInputNow() : clip.classSpec().takesInputAt(clip.frame());
    if (takes && clip.parent() && clip.hitTestLocal(clip.stageToLocal(p))) return &clip;
    return nullptr;
}

std::vector<std::shared_ptr<Clip>> chainOf(Clip* target) {
    std::vector<std::shared_ptr<Clip>> chain;
    for (Clip* c = target; c; c = c->parent()) chain.push_back(c->shared_from_this());
    return chain;
}

}  // namespace

Clip* Stage::hitTest(double x, double y) { return root_ ? hitIn(*root_, {x, y}, true) : nullptr; }

void Stage::pointerDown(double x, double y) {
    px_ = x;
    py_ = y;
    for (const auto& c : chainOf(hitTest(x, y))) c->runHandlers(true);
    const auto listeners = pressListeners_;
    for (const auto& [name, fn] : listeners) fn(x, y);
}

void Stage::pointerUp(double x, double y) {
    px_ = x;
    py_ = y;
    for (const auto& c : chainOf(hitTest(x, y))) c->runHandlers(false);
}

void Stage::addPressListener(const std::string& name, PressListener fn) {
    for (auto& [n, f] : pressListeners_)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    pressListeners_.emplace_back(name, std::move(fn));
}

// ---- Faults

void Stage::fault(const std::string& what) {
    log_.line("fault: " + what);
    if (strict) throw std::logic_error(what);
}

Clip& Stage::scratch() {
    static const ClassSpec desc = [] {
        ClassSpec s;
        s.name = "Missing";
        s.hit = false;
        return s;
    }();
    // One harmless stand-in, put back in shape for every missing lookup.
    if (!scratch_) scratch_ = std::make_shared<Clip>(*this, desc, "missing", nullptr);
    scratch_->dropChildren();
    scratch_->clearHandlers();
    scratch_->frame_ = 1;
    return *scratch_;
}

}  // namespace kl
