// The clip runtime: timelines, children per frame, scripts, the tick and
// pointer dispatch, on a small catalogue of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/stage.h"

namespace kl {
namespace {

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
  "Marker": {"frames": 5, "look": {"shape": "rect"}, "children": [
     {"name": "inner", "class": "Marker2", "box": [0, 0, 5, 5]}]},
  "Marker2": {"frames": 3, "look": {"shape": "none"}},
  "Button": {"frames": 2, "look": {"shape": "round"}, "children": [
     {"name": "icon", "class": "Icon", "box": [10, 10, 20, 20]}]},
  "Icon": {"frames": 1, "look": {"shape": "ellipse"}},
  "Blocker": {"frames": 2, "hitFrames": [2], "look": {"shape": "none"}},
  "OneFrame": {"frames": 1, "stops": [], "look": {"shape": "rect"}}
}})";

struct Runtime : ::testing::Test {
    Quiet log;
    Catalogue catalogue = Catalogue::fromJsonText(kCatalogue);
    Stage stage{catalogue, log};
    std::vector<std::string> trace;
    void SetUp() override { stage.strict = true; }
    void record(const std::string& cls, int frame) {
        stage.onFrame(cls, frame, [this, cls, frame](Clip&, int from) {
            trace.push_back(cls + ":" + std::to_string(frame) + "<" + std::to_string(from));
        });
    }
};

TEST_F(Runtime, GotoBringsEveryFrameInsideTheTimeline) {
    stage.start();
    Clip& root = stage.root();
    struct Case {
        int go;
        int expect;
    } cases[] = {{3, 3}, {0, 1}, {-7, 1}, {11, 10}, {999, 10}, {10, 10}};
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
    trace.clear();
    stage.root().gotoAndStop(3);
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
    stage.attach("a", [&] {
        calls.push_back("a");
        stage.detach("a");
        stage.detach("b");
    });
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
    stage.pointerDown(115, 115);
    stage.pointerUp(115, 115);  // on the icon: it, then its button
    stage.pointerUp(140, 140);  // on the button only
    EXPECT_EQ(got, (std::vector<std::string>{"stage", "icon", "button", "button"}));

    got.clear();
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
    stage.pointerUp(650, 25);
    EXPECT_FALSE(hit);
    stage.pointerUp(550, 25);
    EXPECT_TRUE(hit);
}

TEST_F(Runtime, AMissingChildIsAnErrorWhenStrictAndHarmlessOtherwise) {
    stage.start();
    EXPECT_THROW(stage.root().child("nobody"), std::logic_error);
    stage.strict = false;
    Clip& stand = stage.root().child("nobody");
    stand.gotoAndStop(4);
    EXPECT_EQ(stage.root().tryChild("nobody"), nullptr);
}

}  // namespace
}  // namespace kl
