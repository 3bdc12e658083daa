// The clip runtime: timelines, children per frame, scripts, the tick and
// pointer dispatch, on a small catalogue of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/runtime/services.h"
#include "platform/runtime/stage.h"

// Counts heap allocations while switched on, to show a quiet tick needs none.
namespace {
// Atomic because the replaced operators serve the whole test program, whichever thread allocates.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};
}  // namespace

namespace {
// Counts the request only while the switch is on, then takes the memory from malloc. A size of 0
// becomes 1, since malloc(0) may return null and the throwing forms below would take that for a
// failure.
void* countedAllocation(const std::size_t size) noexcept {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form of new and delete is replaced, so that none of them pairs
// with the library's own (the sanitizers report a mismatched pair).
void* operator new(const std::size_t size) {
    if (void* const p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](const std::size_t size) {
    if (void* const p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
// The nothrow forms pass a null from malloc on to the caller, where the plain forms throw
// bad_alloc.
void* operator new(const std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
void* operator new[](const std::size_t size, const std::nothrow_t&) noexcept { return countedAllocation(size); }
// Not inlined: the compiler would otherwise pair a built-in new with free().
[[gnu::noinline]] void operator delete(void* const p) noexcept { std::free(p); }
// The sized forms ignore the size, as free needs only the pointer.
[[gnu::noinline]] void operator delete(void* const p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* const p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* const p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* const p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* const p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kl {
namespace {

// Keeps the log lines in memory, so a test can check that something was logged and read the last
// line.
class Quiet : public DebugLog {
public:
    void line(const std::string& t) override { lines.push_back(t); }
    std::vector<std::string> lines;
};

const char* kCatalogue = R"({"classes": {
  "MainTimeline": {"frames": 10, "labels": {"a": 3, "b": 6}, "stops": "all", "children": [
     {"name": "always", "class": "Spinner", "box": [0, 0, 10, 10]},
     {"name": "early", "class": "Marker", "frames": [1, 3], "box": [0, 0, 10, 10]},
     {"name": "late", "class": "Marker", "frames": [4, 10], "box": [0, 0, 10, 10]},
     {"name": "button", "class": "Button", "box": [100, 100, 50, 50]},
     {"name": "cover", "class": "Blocker", "box": [0, 0, 1280, 720]},
     {"name": "mirror", "class": "Button", "box": [600, 0, 100, 50]}
  ]},
  "Spinner": {"frames": 4, "stops": [], "look": {"shape": "rect"}},
  "Marker": {"frames": 5, "stops": "all", "look": {"shape": "rect"}, "children": [
     {"name": "inner", "class": "Marker2", "box": [0, 0, 5, 5]}]},
  "Marker2": {"frames": 3, "stops": "all", "look": {"shape": "none"}},
  "Button": {"frames": 2, "stops": "all", "look": {"shape": "round"}, "children": [
     {"name": "icon", "class": "Icon", "box": [10, 10, 20, 20]}]},
  "Icon": {"frames": 1, "look": {"shape": "ellipse"}},
  "Blocker": {"frames": 2, "stops": "all", "hitFrames": [2], "look": {"shape": "none"}},
  "OneFrame": {"frames": 1, "stops": [], "look": {"shape": "rect"}},
  "Host": {"frames": 3, "stops": [], "children": [
     {"name": "a", "class": "Spinner", "box": [0, 0, 10, 10]},
     {"name": "n1", "class": "Tagged", "frames": [2, 3], "box": [0, 0, 10, 10]},
     {"name": "b", "class": "Spinner", "box": [0, 0, 10, 10]},
     {"name": "n2", "class": "Tagged", "frames": [2, 3], "box": [0, 0, 10, 10]}]},
  "Tagged": {"frames": 3, "stops": [], "children": [
     {"name": "inner", "class": "Marker2", "box": [0, 0, 5, 5]}]},
  "Stopper": {"frames": 4, "stops": [2], "look": {"shape": "rect"}},
  "Mover": {"frames": 4, "stops": "all", "children": [
     {"name": "fig", "class": "Icon", "box": [0, 0, 10, 10],
      "boxes": {"1": [0, 0, 10, 10, 1, 1], "3": [50, 0, 10, 10, 2, 2]}},
     {"name": "still", "class": "Icon", "box": [0, 0, 10, 10]}]},
  "Busy": {"frames": 6, "stops": [], "labels": {"turn": 5}, "children": [
     {"name": "a", "class": "Spinner", "box": [0, 0, 10, 10]},
     {"name": "b", "class": "Spinner", "box": [0, 0, 10, 10]},
     {"name": "fig", "class": "Icon", "box": [0, 0, 10, 10], "boxes": {"4": [20, 0, 10, 10, 2, 2]}}]},
  "Limb": {"frames": 2, "stops": "all", "children": [
     {"name": "arm", "class": "Button", "box": [10, 0, 100, 50],
      "boxes": {"1": [10, 0, 100, 50, 1, 1, 0], "2": [10, 0, 100, 50, 1, 1, 90]}}]}
}})";

// Gives each test a fresh stage over the small catalogue. The order of the members matters: stage
// is built from catalogue and log, so both have to be declared before it.
struct Runtime : ::testing::Test {
    Quiet log;
    Catalogue catalogue = Catalogue::fromJsonText(kCatalogue);
    Stage stage{catalogue, log};
    std::vector<std::string> trace;
    // In strict mode a missing child or a runaway script throws, so a mistake in a test cannot
    // pass as a mere log line.
    void SetUp() override { stage.strict = true; }
    // Adds entries such as MainTimeline:6<3, which give the class, the frame entered and the frame
    // it came from. A clip that has just been created comes from 0.
    void record(const std::string& cls, int frame) {
        stage.onFrame(cls, frame, [this, cls, frame](Clip&, int from) {
            trace.push_back(cls + ":" + std::to_string(frame) + "<" + std::to_string(from));
        });
    }
    // Every frame of the class, traced by path below the clip placed as "host".
    void recordPaths(const std::string& cls) {
        for (int f = 1; f <= catalogue.require(cls).frames; ++f)
            stage.onFrame(cls, f, [this, f](Clip& c, int) {
                // The path test leaves out clips of the same class elsewhere, such as the Spinner
                // that the root always holds.
                if (c.path().starts_with("host")) trace.push_back(c.path() + ":" + std::to_string(f));
            });
    }
};

TEST_F(Runtime, GotoBringsEveryFrameInsideTheTimeline) {
    stage.start();
    Clip& root = stage.root();
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t small = std::numeric_limits<std::int64_t>::min();
    // Cut down to 32 bits, 1LL << 32 would be 0 and (1LL << 32) + 2 would be 2. Expecting frame 10
    // for both shows that the number is brought into range at its full 64 bits.
    struct Case {
        std::int64_t go;
        int expect;
    } cases[] = {{3, 3},           {0, 1},    {-7, 1},    {11, 10},        {999, 10},
                 {10, 10},         {big, 10}, {small, 1}, {1LL << 32, 10}, {(1LL << 32) + 2, 10},
                 {-(1LL << 32), 1}};
    for (const auto& c : cases) {
        root.gotoAndStop(c.go);
        EXPECT_EQ(root.frame(), c.expect) << c.go;
    }
    root.gotoAndStop("b");
    EXPECT_EQ(root.frame(), 6);
    EXPECT_EQ(root.label(), "b");
    root.gotoAndStop("nowhere");  // unknown label: nothing changes, a line is logged
    EXPECT_EQ(root.frame(), 6);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(Runtime, ChildrenAreCreatedDestroyedAndKeptByTheirSpans) {
    stage.start();
    Clip& root = stage.root();
    ASSERT_TRUE(root.has("early"));
    EXPECT_FALSE(root.has("late"));
    root.child("always").gotoAndStop(3);
    root.child("early").gotoAndStop(4);
    root.gotoAndStop(2);  // both spans cover 1 and 2: kept with their state
    EXPECT_EQ(root.child("early").frame(), 4);
    root.gotoAndStop(5);
    EXPECT_FALSE(root.has("early"));
    ASSERT_TRUE(root.has("late"));
    EXPECT_EQ(root.child("late").frame(), 1);  // fresh
    EXPECT_EQ(root.child("always").frame(), 3);
    root.gotoAndStop(1);
    EXPECT_EQ(root.child("early").frame(), 1);  // created anew, not the old one
    EXPECT_TRUE(root.child("early").has("inner"));
}

TEST_F(Runtime, ScriptsRunOnEveryArrivalAndNestedGotosRunNested) {
    record("MainTimeline", 6);
    stage.onFrame("MainTimeline", 3, [this](Clip& c, int from) {
        trace.push_back("MainTimeline:3<" + std::to_string(from));
        c.gotoAndStop(6);
        trace.push_back("after nested");
    });
    record("Marker", 1);
    stage.start();
    // start has already run Marker's frame 1 script for the child early, and that entry is not
    // part of this check.
    trace.clear();
    stage.root().gotoAndStop(3);
    // The inner goto finishes completely before the outer script continues. That includes the
    // script of late, the Marker created on reaching frame 6, whose span is 4 to 10.
    EXPECT_EQ(trace, (std::vector<std::string>{"MainTimeline:3<1", "MainTimeline:6<3", "Marker:1<0", "after nested"}));
    trace.clear();
    stage.root().gotoAndStop(6);  // the frame on show: its script runs again, children kept
    EXPECT_EQ(trace, (std::vector<std::string>{"MainTimeline:6<6"}));
}

TEST_F(Runtime, ANewChildsScriptRunsAfterItsParents) {
    record("MainTimeline", 1);
    record("Marker", 1);
    record("Marker2", 1);
    stage.start();
    // There is one Marker entry because only early has frame 1 in its span; late does not exist
    // yet.
    EXPECT_EQ(trace, (std::vector<std::string>{"MainTimeline:1<0", "Marker:1<0", "Marker2:1<0"}));
}

TEST_F(Runtime, TheTickRunsHandlersThenAdvancesThenScripts) {
    int flag = 0;
    std::vector<int> seen;
    stage.onFrame("Spinner", 3, [&](Clip&, int) { flag = 1; });
    stage.start();
    stage.attach("watch", [&] { seen.push_back(flag); });
    stage.tick();  // spinner 1 -> 2
    stage.tick();  // 2 -> 3: the script sets the flag after the handler ran
    stage.tick();  // the handler sees it now
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(stage.root().child("always").frame(), 4);
    stage.tick();
    EXPECT_EQ(stage.root().child("always").frame(), 1);  // wraps
}

TEST_F(Runtime, AttachTwiceIsOnceAndDetachDuringDispatchIsSafe) {
    std::vector<std::string> calls;
    stage.start();
    // The handler removes itself and also b, whose turn in the same tick has not come yet. Neither
    // may be called again, in this tick or the next.
    stage.attach("a", [&] {
        calls.push_back("a");
        stage.detach("a");
        stage.detach("b");
    });
    // The name a is already taken, so this handler is ignored and the first one stays.
    stage.attach("a", [&] { calls.push_back("a2"); });
    stage.attach("b", [&] { calls.push_back("b"); });
    stage.tick();
    stage.tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(stage.attached("a"));
}

TEST_F(Runtime, FrameRateZeroFreezesTheTick) {
    int runs = 0;
    stage.start();
    stage.attach("count", [&] { ++runs; });
    // At rate 0 even the attached handlers do not run, so of the two ticks only the second one
    // counts.
    stage.requests.frameRate = 0;
    stage.tick();
    stage.requests.frameRate = 24;
    stage.tick();
    EXPECT_EQ(runs, 1);
}

TEST_F(Runtime, AOneFrameClipThatPlaysRunsNothing) {
    int runs = 0;
    stage.onFrame("OneFrame", 1, [&](Clip&, int) { ++runs; });
    stage.start();
    // addChild runs the frame 1 script at once, so runs is 1 before any tick. Playing on from the
    // only frame leads back to it, and that does not count as a new arrival.
    stage.root().addChild("OneFrame", "solo");
    EXPECT_EQ(runs, 1);
    stage.tick();
    stage.tick();
    EXPECT_EQ(runs, 1);
}

TEST_F(Runtime, PointerGoesToTheTopmostClipAndBubbles) {
    std::vector<std::string> got;
    stage.start();
    Clip& root = stage.root();
    root.child("button").onRelease([&](Clip&) { got.push_back("button"); });
    root.child("button").child("icon").onRelease([&](Clip&) { got.push_back("icon"); });
    stage.addPressListener("ripple", [&](double, double) { got.push_back("stage"); });
    // The button covers 100 to 150 on both axes. Its icon starts 10 further in and is 20 wide, so
    // it covers 110 to 130. The point 115 therefore lies on the icon and 140 on the button alone.
    stage.pointerDown(115, 115);
    stage.pointerUp(115, 115);  // on the icon: it, then its button
    stage.pointerUp(140, 140);  // on the button only
    EXPECT_EQ(got, (std::vector<std::string>{"stage", "icon", "button", "button"}));

    got.clear();
    // cover has no handler, yet it ends the search as the topmost clip. The button is not its
    // parent, so the release does not bubble there.
    root.child("cover").gotoAndStop(2);  // the blocker takes the tap
    stage.pointerUp(115, 115);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(stage.hitTest(115, 115), &root.child("cover"));
    root.child("cover").gotoAndStop(1);
    stage.pointerUp(115, 115);
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(Runtime, AMirroredClipIsHitWhereItIsDrawn) {
    stage.start();
    Clip& m = stage.root().child("mirror");  // art from x 600 to 700
    m.scaleX = -1;                           // now drawn from 500 to 600
    bool hit = false;
    m.onRelease([&](Clip&) { hit = true; });
    // The point lies inside the art as it was before mirroring, so a hit test that ignored the
    // sign of the scale would wrongly find the clip here.
    stage.pointerUp(650, 25);
    EXPECT_FALSE(hit);
    stage.pointerUp(550, 25);
    EXPECT_TRUE(hit);
}

// A limb turned a quarter clockwise about its origin: its art, from x 10 to
// 110 and y 0 to 50 unturned, lies from x -40 to 10 and y 0 to 100.
TEST_F(Runtime, ATurnedChildLiesOnTheStageWhereItIsDrawnAndIsHitThere) {
    stage.start();
    Clip& limb = stage.root().addChild("Limb", "limb");
    limb.x = 300;
    limb.y = 200;
    Clip& arm = limb.child("arm");
    bool hit = false;
    arm.onRelease([&](Clip&) { hit = true; });
    EXPECT_EQ(arm.stageBox(), (Box{310, 200, 100, 50}));

    limb.gotoAndStop(2);
    EXPECT_EQ(arm.rotation, 90);
    const Box turned = arm.stageBox();
    EXPECT_NEAR(turned.x, 260, 1e-9);
    EXPECT_NEAR(turned.y, 200, 1e-9);
    EXPECT_NEAR(turned.w, 50, 1e-9);
    EXPECT_NEAR(turned.h, 100, 1e-9);
    const Clip::Point end = arm.localToStage({100, 0});  // the far end of the top edge
    EXPECT_NEAR(end.x, 310, 1e-9);
    EXPECT_NEAR(end.y, 300, 1e-9);
    // The child turns with it.
    const Box icon = arm.child("icon").stageBox();
    EXPECT_NEAR(icon.x, 280, 1e-9);
    EXPECT_NEAR(icon.y, 210, 1e-9);

    stage.pointerUp(350, 225);  // inside the unturned box only
    EXPECT_FALSE(hit);
    stage.pointerUp(290, 280);
    EXPECT_TRUE(hit);
    // Back on frame 1 it lies as drawn again.
    limb.gotoAndStop(1);
    EXPECT_EQ(arm.stageBox(), (Box{310, 200, 100, 50}));
}

// Place, scale, mirror and turn compose down a chain the same way for the
// stage's points, their way back and the renderer's transform.
TEST_F(Runtime, TurnsScalesAndMirrorsComposeDownTheTree) {
    stage.start();
    Clip& outer = stage.root().addChild("Button", "outer");
    Clip& inner = outer.child("icon");
    const struct Case {
        double outerTurn, outerScaleX, outerScaleY, innerTurn, innerScaleX;
        Clip::Point expected;  // where the inner point (4, 2) lands
    } cases[] = {
        {0, 1, 1, 0, 1, {114, 212}},       // unturned: (100 + 10 + 4, 200 + 10 + 2)
        {90, 1, 1, 0, 1, {88, 214}},       // the parent's turn moves the child's origin too
        {0, -1, 1, 90, 1, {92, 214}},      // a mirror outside a turn reverses its sense
        {90, 2, 1, 90, -1, {94, 216}},     // each scale acts before its own clip's turn
        {180, 1, 0.5, -90, 1, {88, 197}},  // turned back inside a half-height parent
    };
    for (const Case& c : cases) {
        outer.x = 100;
        outer.y = 200;
        outer.rotation = c.outerTurn;
        outer.scaleX = c.outerScaleX;
        outer.scaleY = c.outerScaleY;
        inner.rotation = c.innerTurn;
        inner.scaleX = c.innerScaleX;
        const Clip::Point p = inner.localToStage({4, 2});
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.outerTurn << " " << c.innerTurn;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.outerTurn << " " << c.innerTurn;
        const Clip::Point back = inner.stageToLocal(p);
        EXPECT_NEAR(back.x, 4, 1e-9);
        EXPECT_NEAR(back.y, 2, 1e-9);
        const Affine m = stage.root().placement().then(outer.placement()).then(inner.placement());
        EXPECT_NEAR(m.a * 4 + m.c * 2 + m.tx, p.x, 1e-9);
        EXPECT_NEAR(m.b * 4 + m.d * 2 + m.ty, p.y, 1e-9);
        EXPECT_EQ(m.turned(), c.outerTurn != 0 || c.innerTurn != 0);
    }
}

TEST_F(Runtime, AMissingChildIsAnErrorWhenStrictAndHarmlessOtherwise) {
    stage.start();
    EXPECT_THROW(stage.root().child("nobody"), std::logic_error);
    stage.strict = false;
    // Outside strict mode child returns a clip that accepts calls without effect on the stage. It
    // is not added to the root, as tryChild still finds nothing under that name.
    Clip& stand = stage.root().child("nobody");
    stand.gotoAndStop(4);
    EXPECT_EQ(stage.root().tryChild("nobody"), nullptr);
}

// The catalogue check reports a child of an unknown class at load; a stage
// that meets one anyway makes a stand-in that draws and takes nothing.
TEST_F(Runtime, AChildOfAnUnknownClassIsAnErrorWhenStrictAndAStandInOtherwise) {
    const Catalogue odd = Catalogue::fromJsonText(R"({"classes": {"MainTimeline": {"children": [
        {"name": "x", "class": "Nowhere", "box": [0, 0, 10, 10]},
        {"name": "label", "text": {"initial": "hi"}, "box": [0, 0, 10, 10]}]}}})");
    ASSERT_EQ(odd.problems(), std::vector<std::string>{"MainTimeline/x: unknown class Nowhere"});
    Stage strictStage(odd, log);
    strictStage.strict = true;
    EXPECT_THROW(strictStage.start(), std::logic_error);

    Stage lenient(odd, log);
    lenient.start();
    Clip& x = lenient.root().child("x");
    EXPECT_FALSE(x.takesInputNow());
    EXPECT_FALSE(x.isTextField());
    // A text field reads its settings from the catalogue itself.
    const Clip& label = lenient.root().child("label");
    EXPECT_EQ(label.textSpec(), &*label.childSpec()->text);
    EXPECT_EQ(label.text, "hi");
}

TEST_F(Runtime, AScriptThatGoesToItsOwnFrameStopsAtTheDepthGuard) {
    int runs = 0;
    // A goto to the frame already on show runs its script again, so this script would call itself
    // without end if the depth were not limited.
    stage.onFrame("MainTimeline", 2, [&](Clip& c, int) {
        ++runs;
        c.gotoAndStop(2);
    });
    stage.start();
    EXPECT_THROW(stage.root().gotoAndStop(2), std::logic_error);
    // The script runs exactly up to the limit, and the goto beyond it throws before running the
    // script once more.
    EXPECT_EQ(runs, Stage::maxScriptDepth);

    stage.strict = false;  // a player's build logs it and carries on, the guard whole again
    runs = 0;
    stage.root().gotoAndStop(2);
    // The same count a second time shows that the depth went back to zero after the exception. A
    // leftover depth would make this run stop sooner.
    EXPECT_EQ(runs, Stage::maxScriptDepth);
    EXPECT_NE(log.lines.back().find("nested too deep"), std::string::npos);
}

TEST_F(Runtime, ARemovedChildStaysGoneInItsSpanAndComesBackFresh) {
    stage.start();
    Clip& root = stage.root();
    root.child("early").gotoAndStop(4);
    // Holding the clip lets the test look at it after its removal. It also keeps its address in
    // use, so the pointer comparison at the end cannot be fooled by a new clip in the same place.
    const auto removed = root.child("early").shared_from_this();
    root.remove(*removed);
    EXPECT_EQ(removed->parent(), nullptr);
    EXPECT_EQ(removed->path(), "early");
    for (const int f : {1, 2, 3, 2}) {  // inside its span, the frame on show included
        root.gotoAndStop(f);
        EXPECT_FALSE(root.has("early")) << f;
    }
    // The removal lasts only until the span is left. Frame 5 lies outside 1 to 3, so the return to
    // 2 creates the child anew.
    root.gotoAndStop(5);
    root.gotoAndStop(2);
    ASSERT_TRUE(root.has("early"));
    EXPECT_NE(&root.child("early"), removed.get());
    EXPECT_EQ(root.child("early").frame(), 1);
}

TEST_F(Runtime, AChildDestroyedWithItsParentForgetsIt) {
    stage.start();
    // The shared pointer keeps inner alive after its parent is destroyed. Its link to the parent
    // has to be cleared, or path and localToStage would follow a dangling pointer.
    const auto inner = stage.root().find("early/inner").shared_from_this();
    stage.root().gotoAndStop(5);  // "early" leaves its span and is destroyed
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(inner->path(), "inner");
    // Without a parent the clip's own placement is all that counts, and its box starts at 0, so x
    // stays 1.
    EXPECT_EQ(inner->localToStage({1, 2}).x, 1);
}

// The front end keeps what it decoded by the id, so every hand-over needs a new one.
TEST_F(Runtime, APictureHandedToAClipGetsANewIdEachTimeAndGoesWithTheClip) {
    stage.start();
    Clip& early = stage.root().child("early");
    EXPECT_EQ(early.pictureBytes(), nullptr);
    // The id 0 stands for no picture, so a real hand-over must give something else.
    EXPECT_EQ(early.pictureId(), 0u);
    const auto bytes = std::make_shared<const std::string>("\x89PNG");
    early.setPicture(bytes);
    const std::uint64_t first = early.pictureId();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(early.pictureBytes(), bytes);
    early.setPicture(bytes);
    EXPECT_NE(early.pictureId(), first) << "the same bytes again are a new hand-over";
    // Despite its name, this variable holds the child called always, which exists on every frame
    // of the root.
    Clip& late = stage.root().child("always");
    late.setPicture(std::make_shared<const std::string>("other"));
    EXPECT_NE(late.pictureId(), early.pictureId());

    const std::uint64_t kept = early.pictureId();
    // Neither a goto inside the clip nor a move of the root within the clip's span counts as a
    // hand-over, so the id has to stay.
    early.gotoAndStop(3);
    stage.root().gotoAndStop(2);  // still in its span
    EXPECT_EQ(stage.root().child("early").pictureId(), kept);
    stage.root().gotoAndStop(5);
    stage.root().gotoAndStop(1);  // made anew
    EXPECT_EQ(stage.root().child("early").pictureBytes(), nullptr);
    // Handing over null takes the picture away and brings the id back to 0.
    stage.root().child("always").setPicture(nullptr);
    EXPECT_EQ(stage.root().child("always").pictureId(), 0u);
    EXPECT_EQ(stage.root().child("always").pictureBytes(), nullptr);
}

// Parents before children, each new child at its place among its siblings.
TEST_F(Runtime, EnteredFramesRunTheirScriptsInDisplayOrder) {
    recordPaths("Host");
    recordPaths("Spinner");
    recordPaths("Tagged");
    recordPaths("Marker2");
    stage.start();
    stage.root().addChild("Host", "host");
    trace.clear();
    stage.tick();
    // In this tick host, a and b go from 1 to 2, while n1 and n2 are created because their span
    // starts at 2. The scripts follow the catalogue's order, so the advanced clips and the new
    // ones are mixed.
    EXPECT_EQ(trace, (std::vector<std::string>{"host:2", "host/a:2", "host/n1:1", "host/n1/inner:1", "host/b:2",
                                               "host/n2:1", "host/n2/inner:1"}));
}

// A new child that an earlier script has already moved does not run its
// frame 1 script; its own children still do.
TEST_F(Runtime, ANewChildMovedByAnEarlierScriptSkipsItsFrameOneScript) {
    recordPaths("Spinner");
    recordPaths("Tagged");
    recordPaths("Marker2");
    stage.onFrame("Host", 2, [this](Clip& host, int) {
        trace.push_back("host:2");
        // n1 exists by now, but its frame 1 script is still waiting for its turn. The goto runs
        // the frame 3 script at once, and the waiting one is then skipped because the clip has
        // left frame 1.
        host.child("n1").gotoAndStop(3);
    });
    // A goto on host leaves the playing children where they are, so the spinners are absent from
    // the first list. A tick moves them too, which adds host/a:2 and host/b:2 to the second.
    const struct Case {
        const char* how;
        void (*arrive)(Stage&, Clip&);
        std::vector<std::string> expect;
    } cases[] = {
        {"by a goto",
         [](Stage&, Clip& host) { host.gotoAndStop(2); },
         {"host:2", "host/n1:3", "host/n1/inner:1", "host/n2:1", "host/n2/inner:1"}},
        {"by playing",
         [](Stage& s, Clip&) { s.tick(); },
         {"host:2", "host/n1:3", "host/a:2", "host/n1/inner:1", "host/b:2", "host/n2:1", "host/n2/inner:1"}},
    };
    stage.start();
    for (const Case& c : cases) {
        Clip& host = stage.root().addChild("Host", "host");
        trace.clear();
        c.arrive(stage, host);
        EXPECT_EQ(trace, c.expect) << c.how;
        // Removing the clip lets the next case begin with a new host on frame 1 under the same
        // name.
        stage.root().remove(host);
    }
}

TEST_F(Runtime, AStopHoldsOnArrivalBeforeTheScriptWhichMayPlayOn) {
    bool restart = false;
    std::vector<bool> seen;
    stage.onFrame("Stopper", 2, [&](Clip& c, int) {
        // Reading playing inside the script shows that the stop has already taken hold, even when
        // the clip arrived by gotoAndPlay.
        seen.push_back(c.playing());
        if (restart) c.play();
    });
    const struct Case {
        const char* how;
        bool byGoto;
        bool restart;
        // A clip that plays on goes from 2 to 3 and then 4 in those two ticks, while one that
        // stays is still on 2.
        int after;  // the frame two ticks after the arrival
    } cases[] = {{"goto, stays", true, false, 2},
                 {"goto, plays on", true, true, 4},
                 {"playing, stays", false, false, 2},
                 {"playing, plays on", false, true, 4}};
    stage.start();
    for (const Case& c : cases) {
        Clip& s = stage.root().addChild("Stopper", "s");
        restart = c.restart;
        seen.clear();
        if (c.byGoto)
            s.gotoAndPlay(2);
        else
            stage.tick();  // 1 -> 2
        ASSERT_EQ(s.frame(), 2) << c.how;
        stage.tick();
        stage.tick();
        // The single entry also shows that the script ran once, so staying on a stop frame does
        // not run it again.
        EXPECT_EQ(seen, std::vector<bool>{false}) << c.how;
        EXPECT_EQ(s.frame(), c.after) << c.how;
        stage.root().remove(s);
    }
}

TEST_F(Runtime, AReleaseGoesToTheClipUnderItNotToTheOneThatWasPressed) {
    std::vector<std::string> got;
    stage.start();
    Clip& root = stage.root();
    for (const char* name : {"button", "mirror"}) {
        // name is captured by value because the loop variable is gone when the handler runs. The
        // string literal it points to lives on.
        root.child(name).onPress([&got, name](Clip&) { got.push_back(std::string("press ") + name); });
        root.child(name).onRelease([&got, name](Clip&) { got.push_back(std::string("release ") + name); });
    }
    stage.pointerDown(140, 140);  // on the button
    stage.pointerUp(650, 25);     // let go over the mirror
    stage.pointerDown(650, 25);
    // cover lies here but is on frame 1 and takes no input. The mirror gets no release either,
    // although it was the clip pressed.
    stage.pointerUp(900, 600);  // over nothing that takes input
    EXPECT_EQ(got, (std::vector<std::string>{"press button", "release mirror", "press mirror"}));
}

// The art places a child again only on a parent frame where its box differs;
// elsewhere what code set on it holds.
TEST_F(Runtime, ATransformSetByCodeSurvivesFramesWhereTheArtDoesNotMoveTheChild) {
    stage.start();
    Clip& mover = stage.root().addChild("Mover", "mover");
    Clip& fig = mover.child("fig");
    Clip& still = mover.child("still");
    // fig has boxes at frames 1 and 3, each holding until the next one. Going from 2 to 3
    // therefore places it at 50 with scale 2, and going from 4 to 2 places it at 0 with scale 1.
    // The other moves stay within one box, so the 7 and -1 set before them remain.
    const struct Case {
        int go;
        double x, scaleX;
    } cases[] = {{1, 7, -1}, {2, 7, -1}, {3, 50, 2}, {4, 7, -1}, {2, 0, 1}, {2, 7, -1}};
    for (const Case& c : cases) {
        for (Clip* k : {&fig, &still}) {
            k->x = 7;
            k->scaleX = -1;
        }
        mover.gotoAndStop(c.go);
        EXPECT_EQ(fig.x, c.x) << c.go;
        EXPECT_EQ(fig.scaleX, c.scaleX) << c.go;
        // This child has a single box for all frames, so no move of the parent places it again.
        EXPECT_EQ(still.x, 7) << c.go;
        EXPECT_EQ(still.scaleX, -1) << c.go;
    }
}

TEST_F(Runtime, ClipsMadeByAHandlerWaitForTheNextTickToAdvance) {
    int taggedEntries = 0;
    stage.onFrame("Tagged", 1, [&](Clip&, int) { ++taggedEntries; });
    const struct Case {
        const char* how;
        const char* path;
        void (*make)(Clip& root);
        // Going to frame 2 of Host creates both n1 and n2, hence 2 in the second case. The spinner
        // placed by code adds none.
        int taggedEntries;  // frame 1 scripts of the new Tagged clips, each run once
    } cases[] = {
        {"placed by code", "made", [](Clip& root) { root.addChild("Spinner", "made"); }, 0},
        {"created by a goto", "host/n1", [](Clip& root) { root.child("host").gotoAndStop(2); }, 2},
    };
    stage.start();
    for (const Case& c : cases) {
        Clip& root = stage.root();
        // Host would play by itself. Stopping it on frame 1 makes sure that n1 can only come from
        // the handler's goto.
        root.addChild("Host", "host").gotoAndStop(1);
        taggedEntries = 0;
        bool done = false;
        stage.attach("make", [&] {
            // The handler stays attached for both ticks, so the flag keeps it from making the clip
            // a second time.
            if (!done) c.make(root);
            done = true;
        });
        stage.tick();
        ASSERT_TRUE(root.tryFind(c.path)) << c.how;
        EXPECT_EQ(root.find(c.path).frame(), 1) << c.how;
        stage.tick();
        EXPECT_EQ(root.find(c.path).frame(), 2) << c.how;
        EXPECT_EQ(taggedEntries, c.taggedEntries) << c.how;
        // The handler refers to variables of this pass of the loop, so it has to go before they
        // do.
        stage.detach("make");
        root.remove(root.child("host"));
        // Only the first case makes this clip, hence tryChild, since child would throw in strict
        // mode.
        if (Clip* made = root.tryChild("made")) root.remove(*made);
    }
}

// A tick in which nothing is created costs no heap allocation, however many
// clips play, move children by their boxes, run scripts and jump by label.
TEST_F(Runtime, AQuietTickAllocatesNothing) {
    int scripts = 0, handlers = 0;
    stage.onFrame("Spinner", 2, [&](Clip&, int) { ++scripts; });
    // These two scripts bring gotos into the ticks being measured. The first sends a back to frame
    // 1, and the second jumps by label from frame 4 to 5 while the tick is still running.
    stage.onFrame("Busy", 3, [&](Clip& c, int) { c.child("a").gotoAndPlay(1); });
    stage.onFrame("Busy", 4, [&](Clip& c, int) { c.gotoAndPlay("turn"); });
    stage.start();
    for (int i = 0; i < 8; ++i) stage.root().addChild("Busy", "busy" + std::to_string(i));
    stage.attach("count", [&] { ++handlers; });
    // Busy needs five ticks for a round, as its frame 4 jumps straight on to 5. Twelve ticks thus
    // cover two full rounds before counting starts.
    for (int i = 0; i < 12; ++i) stage.tick();  // the queue of entered frames has its size now
    allocations = 0;
    countingAllocations = true;
    for (int i = 0; i < 48; ++i) stage.tick();
    // Counting ends before the checks, which may allocate memory themselves.
    countingAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
    // The handler ran in the 12 ticks of warming up and the 48 that were counted, which makes 60.
    EXPECT_EQ(handlers, 60);
    // The eight b spinners alone reach frame 2 every fourth tick, 8 times 15 or 120 in all, so the
    // bound proves that scripts did run.
    EXPECT_GT(scripts, 48);
}

}  // namespace
}  // namespace kl
