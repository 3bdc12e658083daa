/*
 * Runs a tree of clips as a frame-based movie. Scripts are registered per class and frame; start()
 * builds the root and runs the first ones, and each tick() then calls the attached handlers,
 * advances the playing clips and runs the scripts of the frames they entered. Scripts run only
 * after the whole tree has moved, from a list of weak clip references with serials. Pointer events
 * go from the topmost clip hit up through its parents.
 */
#include "stage.h"

#include <stdexcept>

#include "services.h"

namespace kl {

Stage::Stage(const Catalogue& catalogue, DebugLog& log) : catalogue_(catalogue), log_(log) {}

Stage::~Stage() = default;

void Stage::onFrame(const std::string& cls, int frame, FrameScript script) {
    scripts_[{cls, frame}] = std::move(script);
}

void Stage::onFrame(const std::string& cls, const std::string& label, FrameScript script) {
    const ClassSpec* desc = catalogue_.find(cls);
    const auto frame = desc ? desc->labelFrame(label) : std::nullopt;
    // The label is resolved once, here. An unknown class or label is a fault, and nothing is
    // registered.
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
    std::vector<Clip::Entered> created;
    root_->syncChildren(0, 1, created);
    runScript(*root_, 1, 0);
    // A script run earlier in this loop can drop a clip or change its state, so an entry whose
    // clip is gone or whose serial has changed is skipped.
    for (const auto& e : created)
        if (const auto c = e.clip.lock(); c && c->serial_ == e.serial) runScript(*c, e.frame, e.from);
}

const Stage::FrameScript* Stage::scriptFor(const std::string& cls, int frame) const {
    const auto it = scripts_.find({cls, frame});
    return it == scripts_.end() ? nullptr : &it->second;
}

void Stage::runScript(Clip& clip, int frame, int from) {
    const FrameScript* script = scriptFor(clip.className(), frame);
    if (!script) return;
    if (depth_ >= maxScriptDepth) {
        fault("frame scripts nested too deep at " + clip.path());
        return;
    }
    // The script may remove this very clip from the tree; the extra owner keeps it alive until the
    // call returns.
    const auto keep = clip.shared_from_this();
    const FrameScript copy = *script;  // a script may register scripts
    ++depth_;
    try {
        copy(clip, from);
    } catch (...) {
        // The depth must drop on a throw too, or later scripts would reach the limit too early.
        --depth_;
        throw;
    }
    --depth_;
}

// ---- Per-frame handlers

void Stage::attach(const std::string& name, TickHandler fn) {
    // A live handler of the same name wins and the new function is dropped, so repeated attaching
    // is harmless.
    for (const auto& h : handlers_)
        if (h.name == name && h.live) return;
    handlers_.push_back({name, std::move(fn), true});
}

void Stage::detach(const std::string& name) {
    // Only marked here: tick() may be walking the list by index, and it erases dead entries after
    // its loop.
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
    // The count is taken first, so a handler attached during the loop waits for the next tick:
    // with three handlers, a fourth added by the first is not called yet.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
        if (!handlers_[i].live) continue;
        const TickHandler fn = handlers_[i].fn;  // it may detach itself
        fn();
    }
    std::erase_if(handlers_, [](const Attached& h) { return !h.live; });

    std::vector<Clip::Entered> entered;
    advance(*root_, entered);
    for (const auto& e : entered)
        if (const auto c = e.clip.lock(); c && c->serial_ == e.serial) runScript(*c, e.frame, e.from);
}

void Stage::advance(Clip& clip, std::vector<Clip::Entered>& entered) {
    if (clip.playing_ && clip.spec_->frames > 1) {
        // Past the last frame the clip wraps: with 5 frames, 4 goes to 5 and 5 goes to 1.
        const int next = clip.frame_ >= clip.spec_->frames ? 1 : clip.frame_ + 1;
        clip.enterFrame(next, true, false, &entered);
    }
    // Copied after the clip's own move, so these are the new frame's children. Those born in this
    // tick wait for the next one before advancing.
    const auto kids = clip.children_;
    for (const auto& k : kids)
        if (k->bornTick_ != ticks_ && k->parent_ == &clip) advance(*k, entered);
}

// ---- Pointer

namespace {

Clip* hitIn(Clip& clip, Clip::Point p, bool inputOnly) {
    if (!clip.visible) return nullptr;
    const auto& kids = clip.children();
    if (clip.mouseChildren || !inputOnly) {
        // Children are tried last to first, so the later child wins where two overlap.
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
    // Owning pointers are collected before any handler runs, so a handler that removes clips
    // cannot invalidate the rest of the chain.
    for (Clip* c = target; c; c = c->parent()) chain.push_back(c->shared_from_this());
    return chain;
}

}  // namespace

Clip* Stage::hitTest(double x, double y) { return root_ ? hitIn(*root_, {x, y}, true) : nullptr; }

void Stage::pointerDown(double x, double y) {
    px_ = x;
    py_ = y;
    for (const auto& c : chainOf(hitTest(x, y))) c->runHandlers(true);
    // A copy, because a listener may add or replace listeners while this loop runs.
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
    // Without strict this returns, so callers need their own way on after a fault.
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
    scratch_->children_.clear();
    scratch_->clearHandlers();
    scratch_->frame_ = 1;
    return *scratch_;
}

}  // namespace kl
