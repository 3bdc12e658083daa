/*
 * Keeps a live tree of clips in step with their class specs: it moves timelines, creates and drops
 * children by frame, and converts points between a clip's space and the stage's. Every goto ends
 * in enterFrame, which sets the frame, syncs the children and then has scripts run, or only
 * records the entry when called from the tick. Parents own their children through shared pointers,
 * while parent_ is a bare pointer back that is cleared when a child leaves. The order of children_
 * is the display order, lowest first, and lookup by name depends on it.
 */
#include "platform/runtime/clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/runtime/services.h"
#include "platform/runtime/stage.h"

namespace kl {

namespace {

// One spec shared by all text fields, and also the substitute for a class that is not in the
// catalogue. It has one frame and hit set to false, so such a clip takes input only through
// handlers.
const ClassSpec& textFieldSpec() {
    static const ClassSpec desc = [] {
        ClassSpec s;
        s.name = "TextField";
        s.hit = false;
        return s;
    }();
    return desc;
}

// Both ends count: a span from 3 to 3 covers frame 3.
bool covers(const ChildSpec& c, int frame) { return frame >= c.from && frame <= c.to; }

}  // namespace

Clip::Clip(Stage& stage, const ClassSpec& desc, std::string name, Clip* parent)
    : stage_(stage), spec_(&desc), name_(std::move(name)), parent_(parent) {
    // The class's own size holds until place() sets another. Clips made by addChild are not
    // placed, so they start with this one.
    width = desc.size.w;
    height = desc.size.h;
    bornTick_ = stage.tickCount();
}

Clip::~Clip() { dropChildren(); }

void Clip::dropChildren() {
    // A child that someone still holds must not point at a parent that is gone.
    for (const auto& c : children_) c->parent_ = nullptr;
    children_.clear();
}

std::string Clip::path() const {
    // Only the stage's root is "/". A clip that has been taken out of the tree gives its bare
    // name.
    if (!parent_) return this == stage_.root_.get() ? "/" : name_;
    std::string out = name_;
    // Stops short of the topmost clip, whose name is left out: a button in a menu on the root
    // gives "menu/button".
    for (const Clip* p = parent_; p && p->parent_; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

void Clip::setPicture(std::shared_ptr<const std::string> bytes) {
    // Tested before the move below empties bytes. Setting a picture takes a new id from the stage
    // even for the same bytes, and 0 means no picture.
    pictureId_ = bytes ? stage_.nextPictureId() : 0;
    pictureBytes_ = std::move(bytes);
}

// ---- Timeline

int Clip::frameWithin(const std::int64_t f) const {
    // Clamped in 64 bits before narrowing, so a huge number cannot wrap: on a clip of ten frames
    // 5000000000 gives 10, and 0 or less gives 1.
    return static_cast<int>(std::clamp<std::int64_t>(f, 1, spec_->frames));
}

void Clip::gotoAndStop(const std::int64_t f) { enterFrame(f, false, Scripts::Now, nullptr); }
void Clip::gotoAndPlay(const std::int64_t f) { enterFrame(f, true, Scripts::Now, nullptr); }

void Clip::gotoAndStop(const std::string_view label) {
    // An unknown label is only logged. The clip stays on its frame and keeps playing or standing
    // as before.
    if (const auto f = spec_->labelFrame(label)) {
        gotoAndStop(*f);
    } else {
        stage_.log().line("unknown label " + std::string(label) + " on " + className());
    }
}

void Clip::gotoAndPlay(const std::string_view label) {
    if (const auto f = spec_->labelFrame(label)) {
        gotoAndPlay(*f);
    } else {
        stage_.log().line("unknown label " + std::string(label) + " on " + className());
    }
}

// Going to the frame already on show still counts as an entry and runs its script, though the
// children are left alone. The entered list is used only for Scripts::InTheTick, and must not be
// null then.
void Clip::enterFrame(const std::int64_t frame, const bool play, const Scripts when, std::vector<Entered>* entered) {
    const int target = frameWithin(frame);
    const int from = frame_;
    frame_ = target;
    ++serial_;
    // The art's stop holds on arrival, before the script, which may start it again.
    playing_ = play && !spec_->stopsAt(target);
    // Done before any script, so that the script finds the children of the new frame in place.
    syncChildren(from, target);
    if (when == Scripts::InTheTick) {
        // The tick's walk queues the new children in display order among their siblings.
        entered->push_back({weak_from_this(), target, from, serial_});
        return;
    }
    // Taken before the script runs: a nested goto must not run them ahead of it.
    std::vector<Entered> created;
    queueFreshChildren(created);
    // The clip's own script comes first, then those of the children this frame brought in, with
    // the old frame passed along.
    stage_.runScript(*this, target, from);
    stage_.runQueued(created);
}

// Queues a new clip as entering frame 1 from 0, ahead of its own new children. Clearing the flag
// first keeps it from being queued a second time.
void Clip::queueFresh(std::vector<Entered>& out) {
    fresh_ = false;
    out.push_back({weak_from_this(), 1, 0, serial_});
    queueFreshChildren(out);
}

void Clip::queueFreshChildren(std::vector<Entered>& out) {
    for (const auto& c : children_)
        if (c->fresh_) c->queueFresh(out);
}

void Clip::syncChildren(const int from, const int to) {
    if (from == to) return;  // the frame on show: every child stays as it is
    // Clips without a childSpec_ were added by code and stay whatever the frame; the others go
    // once their span ends. Their parent_ is cleared because someone may still hold them.
    std::erase_if(children_, [&](const std::shared_ptr<Clip>& c) {
        if (!c->childSpec_ || covers(*c->childSpec_, to)) return false;
        c->parent_ = nullptr;
        return true;
    });
    for (const auto& desc : spec_->children) {
        if (!covers(desc, to)) continue;
        // A from of 0 marks a clip that is just being built, so no child counts as carried over.
        if (from > 0 && covers(desc, from)) {
            // It persists (or stays removed). Only where the art moves it is it
            // placed again, so a scale or flip set by code survives other frames.
            if (desc.boxes.empty()) continue;
            const Placement at = desc.placementAt(to);
            // With places at frames 5 and 10, going from 5 to 8 changes nothing, while going from
            // 8 to 10 places the child anew.
            if (at == desc.placementAt(from)) continue;
            for (const auto& c : children_)
                if (c->childSpec_ == &desc) place(*c, at);
            continue;
        }
        const bool present =
            std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c->childSpec_ == &desc; });
        if (present) continue;
        auto child = makeChild(desc);
        child->childSpec_ = &desc;
        place(*child, desc.placementAt(to));
        // Clips placed by code sit on top of layer 0, below the raised layers.
        const auto pos = std::find_if(children_.begin(), children_.end(), [&](const auto& c) {
            // Take a catalogue child of layer 0, a clip added by code and a raised child, in that
            // order. A new child of layer 0 goes in below the code's clip; a new raised one passes
            // it and is then ordered by index.
            return c->childSpec_ ? c->childSpec_->index > desc.index : desc.layer <= 0;
        });
        children_.insert(pos, child);
        // Builds the child's own first frame, and so the whole subtree, before any script runs.
        // The scripts wait until the fresh clips are queued.
        child->syncChildren(0, 1);
    }
}

std::shared_ptr<Clip> Clip::makeChild(const ChildSpec& desc) {
    const ClassSpec* cls = desc.text ? &textFieldSpec() : desc.type;
    if (!cls) {
        stage_.fault("no clip class " + desc.cls + " for " + name_ + "/" + desc.name);
        // A text field takes the missing class's place, so the caller still gets a clip with the
        // expected name.
        cls = &textFieldSpec();
    }
    auto c = std::make_shared<Clip>(stage_, *cls, desc.name, this);
    if (desc.text) {
        // Points into the catalogue's record, which therefore has to outlive the clip.
        c->textSpec_ = &*desc.text;
        c->text = desc.text->initial;
    }
    c->visible = desc.visible;
    c->playing_ = !cls->stopsAt(1);
    // Marks the clip as still owing its first script, which queueFresh later collects.
    c->fresh_ = true;
    return c;
}

void Clip::place(Clip& c, const Placement& at) {
    const Box& b = at.box;
    c.x = b.x;
    c.y = b.y;
    // A width or height of zero or less in the placement means the class's own size.
    c.width = b.w > 0 ? b.w : c.spec_->size.w;
    c.height = b.h > 0 ? b.h : c.spec_->size.h;
    // A placement without scale leaves scale and rotation as they are, including values set by
    // code.
    if (at.scaled) {
        c.scaleX = at.scaleX;
        c.scaleY = at.scaleY;
        c.rotation = at.rotation;
    }
}

// ---- Children

Clip* Clip::tryChild(std::string_view name) const {
    // Searched from the top down, so of several children with one name the uppermost is found.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->name_ == name) return it->get();
    return nullptr;
}

// Never returns null. A missing name is reported as a fault and the stage's scratch clip is handed
// out, so a chain of calls can go on.
Clip& Clip::child(std::string_view name) {
    if (Clip* c = tryChild(name)) return *c;
    stage_.fault("no child " + std::string(name) + " in " + path() + " (" + className() + " frame " +
                 std::to_string(frame_) + ")");
    return stage_.scratch();
}

Clip* Clip::tryFind(std::string_view path) {
    // The search starts at this clip even when the path begins with a slash, and an empty path
    // gives the clip itself. For "menu/button" the loop looks up menu first and then button inside
    // it, giving null at the first name that is missing.
    Clip* at = this;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        at = at->tryChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at;
}

Clip& Clip::find(std::string_view path) {
    if (Clip* c = tryFind(path)) return *c;
    stage_.fault("no clip at " + std::string(path) + " below " + this->path());
    return stage_.scratch();
}

Clip& Clip::addChild(const std::string& cls, const std::string& name) {
    const ClassSpec* desc = stage_.catalogue().find(cls);
    if (!desc) {
        stage_.fault("no clip class " + cls);
        return stage_.scratch();
    }
    auto c = std::make_shared<Clip>(stage_, *desc, name, this);
    c->playing_ = !desc->stopsAt(1);
    // Goes in just before the first raised catalogue child, and so on top of layer 0 and of clips
    // added earlier.
    const auto pos = std::find_if(children_.begin(), children_.end(),
                                  [](const auto& k) { return k->childSpec_ && k->childSpec_->layer > 0; });
    children_.insert(pos, c);
    c->syncChildren(0, 1);
    std::vector<Entered> created;
    // Queued only once the children exist, so the clip's script can reach them. The clip comes
    // first, then its children.
    c->queueFresh(created);
    stage_.runQueued(created);
    return *c;
}

// Moves the child to the very top, above the raised layers as well. A clip that is not a child of
// this one is left alone.
void Clip::raise(Clip& child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    // Holds the clip while it is out of the list; otherwise erasing could destroy it.
    auto keep = *it;
    children_.erase(it);
    children_.push_back(std::move(keep));
}

void Clip::remove(Clip& child) {
    std::erase_if(children_, [&](const auto& c) {
        if (c.get() != &child) return false;
        // Whoever still holds the clip must not be able to follow a pointer to a parent it no
        // longer has.
        c->parent_ = nullptr;
        return true;
    });
}

// ---- Pointer

void Clip::onPress(Handler fn, const std::string& id) { press_[id] = std::move(fn); }
// A handler is kept under its id, so setting the same id again replaces the earlier one.
void Clip::onRelease(Handler fn, const std::string& id) { release_[id] = std::move(fn); }
void Clip::clearHandlers() {
    press_.clear();
    release_.clear();
}

void Clip::runHandlers(bool press) {
    const auto handlers = press ? press_ : release_;  // a handler may rewire its clip
    for (const auto& [id, fn] : handlers) fn(*this);
}

// ---- Geometry

Affine Clip::placement() const {
    // Scales first, then turns, then moves. With scale 2 by 1, a turn of 90 degrees and position
    // (10, 20), the point (1, 0) becomes (2, 0), then (0, 2) and finally (10, 22).
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
    const double turn = rotation * std::numbers::pi / 180, cos = std::cos(turn), sin = std::sin(turn);
    return {cos * scaleX, sin * scaleX, -sin * scaleY, cos * scaleY, x, y};
}

Clip::Point Clip::localToStage(Point p) const {
    // Applies each placement from this clip outwards, the topmost clip's own included. On a
    // detached clip it ends at the top of that loose tree.
    for (const Clip* c = this; c; c = c->parent_) {
        const Affine m = c->placement();
        p = {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
    }
    return p;
}

Clip::Point Clip::stageToLocal(Point p) const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
    // The outermost clip has to be undone first, hence the chain walked backwards. Within each
    // clip the move, the turn and the scale are undone in that order, the reverse of placement():
    // (10, 22) goes back through (0, 2) and (2, 0) to (1, 0).
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip* c = *it;
        p = {p.x - c->x, p.y - c->y};
        if (c->rotation != 0) {
            const double turn = c->rotation * std::numbers::pi / 180, cos = std::cos(turn), sin = std::sin(turn);
            p = {cos * p.x + sin * p.y, cos * p.y - sin * p.x};
        }
        // A clip squeezed flat still gives a point rather than infinities.
        const double sx = c->scaleX == 0 ? 1e-9 : c->scaleX, sy = c->scaleY == 0 ? 1e-9 : c->scaleY;
        p = {p.x / sx, p.y / sy};
    }
    return p;
}

// All four corners are converted because a turned clip's extremes can lie at any of them. A clip
// of 10 by 4 turned by 90 degrees gives a box 4 wide and 10 high.
Box Clip::stageBox() const {
    const double x0 = spec_->size.x, y0 = spec_->size.y;
    const std::array<Point, 4> corners{localToStage({x0, y0}), localToStage({x0 + width, y0}),
                                       localToStage({x0, y0 + height}), localToStage({x0 + width, y0 + height})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return Box{left, top, right - left, bottom - top};
}

bool Clip::hitTestLocal(Point p) const {
    const double x0 = spec_->size.x, y0 = spec_->size.y;
    // The right and bottom edges are outside, so a point on the border of two adjoining clips
    // belongs to just one of them.
    return p.x >= x0 && p.x < x0 + width && p.y >= y0 && p.y < y0 + height;
}

// Turning mouseEnabled off overrides everything else. A text field needs a handler, while for
// other clips either the class's rule for the current frame or a handler is enough.
bool Clip::takesInputNow() const {
    if (!mouseEnabled) return false;
    if (isTextField()) return hasHandlers();
    return spec_->takesInputAt(frame_) || hasHandlers();
}

}  // namespace kl
