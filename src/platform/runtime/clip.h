#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/catalogue.h"

namespace kl {

class Stage;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty: a clip's place, scale, mirror and
// turn in its parent, or down a chain of clips to the stage.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Unturned, the result is exactly what scaling and moving alone would give.
    Affine then(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    bool turned() const { return b != 0 || c != 0; }
};

struct Tint {
    double rm = 1, gm = 1, bm = 1;  // multipliers
    double ro = 0, go = 0, bo = 0;  // offsets, 0..255
    bool operator==(const Tint&) const = default;
};

// A display object of the clip tree: an instance of a catalogue class with a
// timeline, or a text field.
class Clip : public std::enable_shared_from_this<Clip> {
public:
    using Handler = std::function<void(Clip& self)>;

    Clip(Stage& stage, const ClassSpec& desc, std::string name, Clip* parent);
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();

    const std::string& name() const { return name_; }
    const std::string& className() const { return spec_->name; }
    const ClassSpec& classSpec() const { return *spec_; }
    Stage& stage() const { return stage_; }
    Clip* parent() const { return parent_; }  // null once removed or destroyed
    std::string path() const;                 // from the main movie down; "/" for the main movie

    // ---- Timeline. Any whole number is a frame: saved and downloaded values
    // arrive unchecked, so those outside 1..last are brought inside.
    int frame() const { return frame_; }
    int totalFrames() const { return spec_->frames; }
    std::string label() const { return spec_->labelAt(frame_); }
    bool playing() const { return playing_; }
    void gotoAndStop(std::int64_t frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(std::int64_t frame);
    void gotoAndPlay(std::string_view label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }

    // ---- Display.
    bool visible = true;
    double x = 0, y = 0;
    double width = 0, height = 0;   // the art's box at scale 1
    double scaleX = 1, scaleY = 1;  // a negative scaleX mirrors the clip and its children
    double rotation = 0;            // degrees clockwise about the clip's origin, with its children
    double alpha = 1;
    Tint tint;
    bool mouseEnabled = true;   // takes input itself
    bool mouseChildren = true;  // its children take input

    // ---- Text fields.
    bool isTextField() const { return textSpec_ != nullptr; }
    const TextSpec* textSpec() const { return textSpec_; }
    std::string text;

    // ---- A picture handed over as encoded bytes (a download), which the
    // front end draws in the art's box instead of the look. The id is new on
    // every hand-over, so a front end can keep what it decoded until then.
    void setPicture(std::shared_ptr<const std::string> bytes);
    const std::shared_ptr<const std::string>& pictureBytes() const { return pictureBytes_; }
    std::uint64_t pictureId() const { return pictureId_; }  // 0 without a picture

    // ---- Children, in display order (last on top).
    const std::vector<std::shared_ptr<Clip>>& children() const { return children_; }
    Clip* tryChild(std::string_view name) const;
    Clip& child(std::string_view name);  // a missing child is an error (see Stage::strict)
    Clip* tryFind(std::string_view path);
    Clip& find(std::string_view path);
    bool has(std::string_view name) const { return tryChild(name) != nullptr; }
    Clip& addChild(const std::string& cls, const std::string& name);  // placed by code, on top
    void raise(Clip& child);
    void remove(Clip& child);

    // ---- Pointer handlers; one per id, so wiring twice keeps one.
    void onPress(Handler fn, const std::string& id = "");
    void onRelease(Handler fn, const std::string& id = "");
    void clearHandlers();
    bool hasHandlers() const { return !press_.empty() || !release_.empty(); }

    // ---- Geometry: local to stage and back.
    struct Point {
        double x, y;
    };
    Point localToStage(Point p) const;
    Point stageToLocal(Point p) const;
    Box stageBox() const;      // the axis-aligned box around the art as the stage shows it
    Affine placement() const;  // its own space into its parent's
    bool hitTestLocal(Point local) const;
    bool takesInputNow() const;

    // Per-parent-frame box of this child, moved by the parent's art.
    const ChildSpec* childSpec() const { return childSpec_; }

private:
    friend class Stage;
    struct Entered {
        std::weak_ptr<Clip> clip;
        int frame;
        int from;
        unsigned serial;
    };
    enum class Scripts { Now, InTheTick };
    int frameWithin(std::int64_t frame) const;
    void enterFrame(std::int64_t target, bool play, Scripts when, std::vector<Entered>* entered);
    void syncChildren(int from, int to);
    void queueFresh(std::vector<Entered>& out);
    void queueFreshChildren(std::vector<Entered>& out);
    std::shared_ptr<Clip> makeChild(const ChildSpec& desc);
    static void place(Clip& c, const Placement& at);
    void dropChildren();
    void runHandlers(bool press);

    Stage& stage_;
    const ClassSpec* spec_;
    std::string name_;
    Clip* parent_;
    const ChildSpec* childSpec_ = nullptr;
    const TextSpec* textSpec_ = nullptr;  // the catalogue's, which outlives the stage
    std::shared_ptr<const std::string> pictureBytes_;
    std::uint64_t pictureId_ = 0;
    int frame_ = 1;
    bool playing_ = true;
    unsigned serial_ = 0;  // counts arrivals, so a queued script can tell the clip moved since
    unsigned long bornTick_ = 0;
    bool fresh_ = false;  // created with its parent's frame; its frame 1 script not yet queued
    std::vector<std::shared_ptr<Clip>> children_;
    std::map<std::string, Handler> press_, release_;
};

}  // namespace kl
