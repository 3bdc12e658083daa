/*
 * Runs a tree of clips, each with a timeline that decides which children exist on which frame. A
 * jump first sets the frame, then brings the children into line, and only then runs frame scripts,
 * the parent's before those of its new children. Children made by the timeline remember the spec
 * they came from; those added by code have none and stay until removed. The same tree serves
 * lookup by name or path and the mapping of points between stage and clip.
 */
#include "clip.h"

#include <algorithm>

#include "services.h"
#include "stage.h"

namespace kl {

namespace {

// Clips keep a pointer to their spec, so this one is static and outlives them.
const ClassSpec& textFieldSpec() {
    static const ClassSpec desc = [] {
        ClassSpec s;
        s.name = "TextField";
        s.hit = false;
        return s;
    }();
    return desc;
}

bool covers(const ChildSpec& c, int frame) { return frame >= c.from && frame <= c.to; }

}  // namespace

Clip::Clip(Stage& stage, const ClassSpec& desc, std::string name, Clip* parent)
    : stage_(stage), spec_(&desc), name_(std::move(name)), parent_(parent) {
    width = desc.size.w;
    height = desc.size.h;
    bornTick_ = stage.tickCount();
}

Clip::~Clip() = default;

// The root's own name is left out: a clip "ok" in "menu" below the root gives "menu/ok", which
// tryFind on the root can follow.
std::string Clip::path() const {
    if (!parent_) return "/";
    std::string out = name_;
    for (const Clip* p = parent_; p && p->parent_; p = p->parent_) out = p->name_ + "/" + out;
    return out;
}

// ---- Timeline

void Clip::gotoAndStop(int f) { enterFrame(f, false, true, nullptr); }
void Clip::gotoAndPlay(int f) { enterFrame(f, true, true, nullptr); }

void Clip::gotoAndStop(std::string_view label) {
    if (const auto f = spec_->labelFrame(std::string(label))) {
        gotoAndStop(*f);
    } else {
        stage_.log().line("unknown label " + std::string(label) + " on " + className());
    }
}

void Clip::gotoAndPlay(std::string_view label) {
    if (const auto f = spec_->labelFrame(std::string(label))) {
        gotoAndPlay(*f);
    } else {
        stage_.log().line("unknown label " + std::string(label) + " on " + className());
    }
}

// With runNow the scripts run here; without it they are appended to `entered`, which must then not
// be null, for the caller to run.
void Clip::enterFrame(int target, bool play, bool runNow, std::vector<Entered>* entered) {
    // Out-of-range frames go to the nearest end: in a clip of 12 frames, 0 becomes 1 and 99
    // becomes 12. The spec needs at least one frame.
    target = std::clamp(target, 1, spec_->frames);
    const int from = frame_;
    frame_ = target;
    // Each entry gets a new serial, so a script still waiting for an earlier entry can be told
    // apart and skipped.
    ++serial_;
    // A frame marked as a stop wins over a request to play.
    playing_ = play && !spec_->stopsAt(target);

    std::vector<Entered> created;
    syncChildren(from, target, created);
    if (runNow) {
        // The script may remove this clip from its parent; this reference keeps it alive until the
        // loop is done.
        const auto self = shared_from_this();
        stage_.runScript(*this, target, from);
        // Earlier scripts may have removed a new child or sent it to another frame. The weak
        // pointer catches the first and the serial the second, so no script runs for a frame
        // already left.
        for (const auto& e : created)
            if (const auto c = e.clip.lock(); c && c->serial_ == e.serial) stage_.runScript(*c, e.frame, e.from);
    } else {
        entered->push_back({weak_from_this(), target, from, serial_});
        entered->insert(entered->end(), created.begin(), created.end());
    }
}

// Here `from` is 0 for a clip just made, which has no earlier frame, so its children for `to` are
// all created.
void Clip::syncChildren(int from, int to, std::vector<Entered>& created) {
    if (from != to) {
        std::erase_if(children_,
                      [&](const std::shared_ptr<Clip>& c) { return c->childSpec_ && !covers(*c->childSpec_, to); });
    }
    for (const auto& desc : spec_->children) {
        if (!covers(desc, to)) continue;
        // A child whose span covers both frames is kept, not rebuilt, so its state survives. For a
        // span of 3 to 8, going from 4 to 6 keeps it, while going from 2 to 6 creates it. One that
        // code removed is not brought back by a move within the span.
        const bool existed = from > 0 && covers(desc, from) && from != to;
        const bool sameFrame = from == to;
        if (existed || sameFrame) {
            // Only children with keyed boxes are placed again; the others keep a position set by
            // code.
            if (!desc.boxes.empty())
                for (auto& c : children_)
                    if (c->childSpec_ == &desc) applyChildBox(*c, to);
            continue;
        }
        const bool present =
            std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c->childSpec_ == &desc; });
        if (present) continue;
        auto child = makeChild(desc);
        child->childSpec_ = &desc;
        applyChildBox(*child, to);
        // Clips placed by code sit on top of layer 0, below the raised layers.
        const auto pos = std::find_if(children_.begin(), children_.end(), [&](const auto& c) {
            // Timeline children are ordered by index. A child of layer 0 or less also stops at the
            // first clip placed by code, while a raised one passes it.
            return c->childSpec_ ? c->childSpec_->index > desc.index : desc.layer <= 0;
        });
        children_.insert(pos, child);
        // The new clip enters its frame 1 after its parent; its own children follow it.
        created.push_back({child, 1, 0, child->serial_});
        std::vector<Entered> grand;
        // The child's scripts are not run here: its entry comes first and those of its descendants
        // follow, for the caller to run in that order.
        child->syncChildren(0, 1, grand);
        created.insert(created.end(), grand.begin(), grand.end());
    }
}

std::shared_ptr<Clip> Clip::makeChild(const ChildSpec& desc) {
    const ClassSpec* cls = nullptr;
    if (desc.cls == "TextField") {
        cls = &textFieldSpec();
    } else {
        cls = stage_.catalogue().find(desc.cls);
        if (!cls) {
            stage_.fault("no clip class " + desc.cls + " for " + name_ + "/" + desc.name);
            // The child still exists under its name, so lookups keep working after the fault.
            cls = &textFieldSpec();
        }
    }
    auto c = std::make_shared<Clip>(stage_, *cls, desc.name, this);
    if (desc.text) {
        c->textSpec_ = std::make_shared<TextSpec>(*desc.text);
        c->text = desc.text->initial;
    }
    c->visible = desc.visible;
    c->playing_ = !cls->stopsAt(1);
    return c;
}

void Clip::applyChildBox(Clip& c, int parentFrame) const {
    const ChildSpec& desc = *c.childSpec_;
    Placement place{desc.box};
    if (!desc.boxes.empty()) {
        // upper_bound finds the first key after the frame, so the one before it is in force: with
        // keys 1, 5 and 9, frame 7 uses 5. Before the first key the plain box holds.
        auto it = desc.boxes.upper_bound(parentFrame);
        if (it != desc.boxes.begin()) place = std::prev(it)->second;
    }
    const Box& b = place.box;
    c.x = b.x;
    c.y = b.y;
    // A box without a positive width or height takes that measure from the class.
    c.width = b.w > 0 ? b.w : c.spec_->size.w;
    c.height = b.h > 0 ? b.h : c.spec_->size.h;
    // An unscaled placement leaves the clip's present scale alone.
    if (place.scaled) {
        c.scaleX = place.scaleX;
        c.scaleY = place.scaleY;
    }
}

// ---- Children

Clip* Clip::tryChild(std::string_view name) const {
    // Searches from the top of the drawing order, so of two children with one name the upper one
    // is found.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->name_ == name) return it->get();
    return nullptr;
}

Clip& Clip::child(std::string_view name) {
    if (Clip* c = tryChild(name)) return *c;
    stage_.fault("no child " + std::string(name) + " in " + path() + " (" + className() + " frame " +
                 std::to_string(frame_) + ")");
    // The scratch clip lets the caller go on with a reference when the child is missing.
    return stage_.scratch();
}

// Leading slashes are dropped and the search starts at this clip, not at the root. An empty path
// gives the clip itself.
Clip* Clip::tryFind(std::string_view path) {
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
    // Goes above the ordinary children but below the first one of a raised layer.
    const auto pos = std::find_if(children_.begin(), children_.end(),
                                  [](const auto& k) { return k->childSpec_ && k->childSpec_->layer > 0; });
    children_.insert(pos, c);
    std::vector<Entered> created;
    c->syncChildren(0, 1, created);
    // Scripts run before this returns, so the caller gets a clip that has already entered frame 1.
    stage_.runScript(*c, 1, 0);
    for (const auto& e : created)
        if (const auto g = e.clip.lock(); g && g->serial_ == e.serial) stage_.runScript(*g, e.frame, e.from);
    return *c;
}

void Clip::raise(Clip& child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return;
    // The copy keeps the clip alive while it is out of the list. Being last, it is then on top.
    auto keep = *it;
    children_.erase(it);
    children_.push_back(std::move(keep));
}

void Clip::remove(Clip& child) {
    std::erase_if(children_, [&](const auto& c) { return c.get() == &child; });
}

// ---- Pointer

void Clip::onPress(Handler fn, const std::string& id) { press_[id] = std::move(fn); }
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

Clip::Point Clip::localToStage(Point p) const {
    // Works outwards, scaling before shifting: x = 3 in a clip at 10 with scale 2 gives 16, and a
    // parent at 100 with scale 1 makes it 116.
    for (const Clip* c = this; c; c = c->parent_) p = {c->x + c->scaleX * p.x, c->y + c->scaleY * p.y};
    return p;
}

Clip::Point Clip::stageToLocal(Point p) const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c; c = c->parent_) chain.push_back(c);
    // Undoes the parents from the root inwards, the reverse of localToStage: 116 becomes 16, then
    // 3.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Clip* c = *it;
        const double sx = c->scaleX == 0 ? 1e-9 : c->scaleX, sy = c->scaleY == 0 ? 1e-9 : c->scaleY;
        p = {(p.x - c->x) / sx, (p.y - c->y) / sy};
    }
    return p;
}

Box Clip::stageBox() const {
    const Point a = localToStage({spec_->size.x, spec_->size.y});
    const Point b = localToStage({spec_->size.x + width, spec_->size.y + height});
    // A negative scale swaps the corners, so the smaller one is taken and the size made positive.
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Clip::hitTestLocal(Point p) const {
    const double x0 = spec_->size.x, y0 = spec_->size.y;
    // The right and bottom edges are outside, so two clips side by side never both claim the line
    // between them.
    return p.x >= x0 && p.x < x0 + width && p.y >= y0 && p.y < y0 + height;
}

bool Clip::takesInputNow() const {
    if (!mouseEnabled) return false;
    // A text field takes input only through handlers; its frames are not asked.
    if (isTextField()) return hasHandlers();
    return spec_->takesInputAt(frame_) || hasHandlers();
}

}  // namespace kl
