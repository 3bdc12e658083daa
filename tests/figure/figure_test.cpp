/*
 * Checks how character values become frames, colours and visibility on a figure's clips, and how
 * the renderer then draws those clips. The fixture fills the game state with the default
 * characters; a test changes some values, has the figure, portrait or slot strip dressed, and
 * reads the clips back. The option tests first put clips into a state that dressing would not
 * produce, so that "left alone" can be told from "set". Later tests play the body clip and watch
 * the game state members it signals through, compare pixels with and without a figure or part, or
 * compare joint positions. Clips and slots persist within a test, so the order of its cases can
 * matter.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/renderer.h"
#include "figure/figure_renderer.h"
#include "rules/character_slot.h"
#include "rules/member_table.h"
#include "support/game_harness.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

// A figure placed by hand on the boot frame, dressed from values the test sets.
class Figure : public ::testing::Test {
protected:
    // The defaults give the slots complete values, so a test sets only the attributes it is about
    // and dressing still finds something for the rest.
    void SetUp() override {
        applyDefaultCharacters(gs(), loadDefaultCharacters(KL_ASSETS));
        gs().slot = 1;
    }

    GameState& gs() { return h.gs(); }
    // The new clip belongs to the root. The reference stays usable until the clip is removed from
    // there, as the eyebrow test does with its portraits.
    Clip& place(const std::string& cls, const std::string& name, double x, double y) {
        Clip& c = h.root().addChild(cls, name);
        c.x = x;
        c.y = y;
        return c;
    }
    Clip& holder() {
        // Made on first use and then kept, so tests that place their own figures or portraits do
        // not get an additional one on the stage, where it would show in their screenshots.
        if (!holder_) holder_ = &place("FigureHolder", "fig", 640, 560);
        return *holder_;
    }
    Clip& body() { return holder().child("char"); }
    Clip& head() { return body().child("head"); }

    // Without options this sets and stops the pose, applies the slot's pet rule and hides the
    // bubbles, as the tests below establish.
    void dress(const FigureSource& source, FigureOptions options = {}) {
        dressFigure(h.game(), holder(), source, options);
    }

    // The stage's picture, one RGBA word per pixel, row by row (empty when the
    // shot failed). Screenshots go to a temporary folder, or to
    // KL_FIGURE_SHOTS to look at them.
    std::vector<std::uint32_t> shot(const std::string& name) {
        const char* keep = std::getenv("KL_FIGURE_SHOTS");
        // One folder per run: test programs of other checkouts may run at the same time.
        const fs::path dir =
            keep ? fs::path(keep) : fs::temp_directory_path() / ("kl_figure_test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path file = dir / (name + ".png");
        std::string error;
        std::vector<std::uint32_t> pixels;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return the pixels. After a failure the vector stays empty and the size
        // check below reports it under the shot's name.
        EXPECT_TRUE(saveScreenshot(h.stage(), file.string(), &error)) << error;
        if (SDL_Surface* const loaded = IMG_Load(file.string().c_str())) {
            // Converting to RGBA32 gives four bytes per pixel in a fixed order, whatever format
            // the image was loaded in, so pixels of two shots can be compared as whole words.
            if (SDL_Surface* const rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
                for (int y = 0; y < rgba->h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(rgba->pixels) +
                                                                             y * rgba->pitch);
                    // Copied row by row because pitch counts bytes and may include padding after
                    // the last pixel. Copying the surface as one block would let the padding shift
                    // the rows that follow.
                    pixels.insert(pixels.end(), row, row + rgba->w);
                }
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(loaded);
        }
        EXPECT_EQ(pixels.size(), static_cast<std::size_t>(Stage::width * Stage::height)) << name;
        if (!keep) fs::remove(file);
        return pixels;
    }

    GameHarness h;
    Clip* holder_ = nullptr;
};

struct Visibility {
    bool pet, backpet, midpet, body;
    bool operator==(const Visibility&) const = default;
};

// Lets the test framework print the four flags by name when a case fails, instead of the bytes of
// the struct.
std::ostream& operator<<(std::ostream& os, const Visibility& v) {
    return os << "pet " << v.pet << " backpet " << v.backpet << " midpet " << v.midpet << " body " << v.body;
}

// For the Slot and Look rules, placements 1 to 4 choose what shows and the other values tried
// change nothing. The starting state shows backpet and midpet together, a combination no placement
// in the table produces, so a rule that wrote anything for 0, 5 or -1 would be noticed.
TEST_F(Figure, PetRulesChooseWhatShows) {
    // Set before every case so that "unchanged" is seen as such.
    const Visibility before{false, true, true, false};
    struct Case {
        PetRule rule;
        std::int64_t placement;
        Visibility want;
    };
    // Placement 4 hides the body and leaves the pet alone, but in different clips: midpet for Slot
    // and Title, pet for Look. Title shows the body for the other placements tried, 0 included,
    // and None hides the three pets without touching the body.
    const Case cases[] = {
        {PetRule::Slot, 1, {true, false, false, true}},
        {PetRule::Slot, 2, {false, true, false, true}},
        {PetRule::Slot, 3, {false, false, false, true}},
        {PetRule::Slot, 4, {false, false, true, false}},
        {PetRule::Slot, 0, before},
        {PetRule::Slot, 5, before},
        {PetRule::Slot, -1, before},
        {PetRule::Look, 1, {true, false, false, true}},
        {PetRule::Look, 2, {false, true, false, true}},
        {PetRule::Look, 3, {false, false, false, true}},
        {PetRule::Look, 4, {true, false, false, false}},
        {PetRule::Look, 0, before},
        {PetRule::Look, 5, before},
        {PetRule::Title, 1, {false, false, false, true}},
        {PetRule::Title, 2, {false, false, false, true}},
        {PetRule::Title, 3, {false, false, false, true}},
        {PetRule::Title, 4, {false, false, true, false}},
        {PetRule::Title, 0, {false, false, false, true}},
        {PetRule::None, 1, {false, false, false, before.body}},
        {PetRule::None, 4, {false, false, false, before.body}},
    };
    for (const Case& c : cases) {
        holder().child("pet").visible = before.pet;
        holder().child("backpet").visible = before.backpet;
        holder().child("midpet").visible = before.midpet;
        body().visible = before.body;
        // The opponent's placement is one value in gs().ps, a slot's is an array entry in peton.
        // Each rule is tested with the source it reads, so the number has to go into the matching
        // place first.
        const bool look = c.rule == PetRule::Look;
        if (look)
            gs().ps = c.placement;
        else
            gs().peton[1] = c.placement;
        dress(look ? FigureSource::opponent() : FigureSource::fromSlot(1), {PoseMode::Set, c.rule, BubbleMode::Hidden});
        const Visibility got{holder().child("pet").visible, holder().child("backpet").visible,
                             holder().child("midpet").visible, body().visible};
        EXPECT_EQ(got, c.want) << "rule " << static_cast<int>(c.rule) << " placement " << c.placement;
    }
}

TEST_F(Figure, PetFramesFollowTheRule) {
    gs().pet[1] = 17;
    // Frame 3 stands for "not written" and differs from the pet's 17. The three calls run from the
    // one that writes no pet frame to the one that writes all; in another order the earlier frames
    // would hide the difference.
    for (const char* p : {"pet", "backpet", "midpet"}) holder().child(p).gotoAndStop(3);
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::None, BubbleMode::Hidden});
    for (const char* p : {"pet", "backpet", "midpet"}) EXPECT_EQ(holder().child(p).frame(), 3) << p;

    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::Title, BubbleMode::Hidden});
    EXPECT_EQ(holder().child("midpet").frame(), 17);
    EXPECT_EQ(holder().child("pet").frame(), 3);
    EXPECT_EQ(holder().child("backpet").frame(), 3);

    dress(FigureSource::fromSlot(1));
    for (const char* p : {"pet", "backpet", "midpet"}) EXPECT_EQ(holder().child(p).frame(), 17) << p;
}

TEST_F(Figure, EyebrowsShowOnlyForExactlyOneAndWearTheHairColour) {
    struct Case {
        std::int64_t on, onx;
        bool first, second;
    };
    // Only the value 1 shows a brow. The cases with 3, -1 and 11 would come out differently if any
    // nonzero value, or a number merely beginning with 1, counted as on.
    const Case cases[] = {{1, 1, true, true},   {2, 1, false, true},  {1, 2, true, false},
                          {0, 3, false, false}, {3, 0, false, false}, {-1, 11, false, false}};
    // Hair colour 7 and eye colours 3 and 4 are all different, so a brow that took its colour from
    // an eye would show 3 or 4 instead of 7.
    gs().haircolor[1] = 7;
    gs().eyescolor[1] = 3;
    gs().eyescolorx[1] = 4;
    for (const Case& c : cases) {
        gs().eyebrowon[1] = c.on;
        gs().eyebrowonx[1] = c.onx;
        dress(FigureSource::fromSlot(1));
        EXPECT_EQ(head().child("eyebrow1").visible, c.first) << c.on;
        EXPECT_EQ(head().child("eyebrow2").visible, c.second) << c.onx;

        // A new portrait for each case, removed at the end of the loop, so the visibility read
        // here comes from this dressing and the root does not collect several clips named face.
        Clip& portrait = place("HeadPortrait", "face", 100, 100);
        dressHead(h.game(), portrait, FigureSource::fromSlot(1));
        EXPECT_EQ(portrait.child("head").child("eyebrow1").visible, c.first) << c.on;
        EXPECT_EQ(portrait.child("head").child("eyebrow2").visible, c.second) << c.onx;
        // Checked in the cases with hidden brows too: the colour is set whether or not the brow
        // shows.
        for (const char* brow : {"eyebrow1", "eyebrow2"})
            EXPECT_EQ(portrait.child("head").child(brow).child("eyec").frame(), 7) << brow;
        h.root().remove(portrait);
    }
    for (const char* brow : {"eyebrow1", "eyebrow2"}) EXPECT_EQ(head().child(brow).child("eyec").frame(), 7) << brow;
    EXPECT_EQ(head().child("eye1").child("eyec").frame(), 3);
    EXPECT_EQ(head().child("eye2").child("eyec").frame(), 4);
}

TEST_F(Figure, EveryRowOfTheDressTableReachesItsClips) {
    // Read, change and write back, so attributes not listed keep the slot's values. The two layers
    // of a kind get different numbers, such as weapons 11 and 12 or capes 21 and 22, and a mix-up
    // between them would show.
    CharacterSlot c = readSlot(gs(), 1);
    c.heightx = 3, c.pose = 40, c.skincolor = 5, c.hair = 120, c.haircolor = 6, c.eyes = 30, c.eyescolor = 2,
    c.eyescolorx = 8, c.weapon = 11, c.weaponcolor = 4, c.weaponx = 12, c.weaponxcolor = 5, c.armor = 140,
    c.armorcolor = 2, c.cape = 21, c.capecolor = 3, c.capex = 22, c.capexcolor = 4, c.hat = 31, c.hatcolor = 2,
    c.hatx = 32, c.hatxcolor = 3, c.shades = 41, c.shadescolor = 4, c.shadesx = 42, c.shadesxcolor = 1, c.mouth = 50,
    c.blush = 3, c.eyebrows = 6;
    writeSlot(gs(), 1, c);
    dress(FigureSource::fromSlot(1));

    struct Case {
        Clip* clip;
        int frame;
        const char* what;
    };
    Clip& b = body();
    Clip& hd = head();
    // Some values reach more than one clip. Hair 120 goes to the hair on the head and to backhair
    // on the body, each with its own colour clip, while eyes 30 and brows 6 go to both sides.
    const Case cases[] = {
        {&holder(), 3, "height"},
        {&b, 40, "pose"},
        {&hd.child("hair"), 120, "hair"},
        {&b.child("backhair"), 120, "backhair"},
        {&hd.child("hair").child("hairc"), 6, "hairc"},
        {&b.child("backhair").child("hairc"), 6, "backhair hairc"},
        {&hd.child("eye1"), 30, "eye1"},
        {&hd.child("eye2"), 30, "eye2"},
        {&hd.child("skinc"), 5, "head skinc"},
        {&b.child("weapon"), 11, "weapon"},
        {&b.child("weapon").child("sword"), 4, "sword"},
        {&b.child("weaponx"), 12, "weaponx"},
        {&b.child("weaponx").child("sword"), 5, "weaponx sword"},
        {&b.child("cape"), 21, "cape"},
        {&b.child("cape").child("capec"), 3, "capec"},
        {&b.child("cape2"), 22, "cape2"},
        {&b.child("cape2").child("capec"), 4, "cape2 capec"},
        {&hd.child("hat"), 31, "hat"},
        {&hd.child("hat").child("hatc"), 2, "hatc"},
        {&hd.child("hat2"), 32, "hat2"},
        {&hd.child("hat2").child("hatc"), 3, "hat2 hatc"},
        {&hd.child("shades"), 41, "shades"},
        {&hd.child("shades").child("shadesc"), 4, "shadesc"},
        {&hd.child("shades2"), 42, "shades2"},
        {&hd.child("shades2").child("shadesc"), 1, "shades2 shadesc"},
        {&hd.child("mouth"), 50, "mouth"},
        {&hd.child("blush"), 3, "blush"},
        {&hd.child("eyebrow1"), 6, "eyebrow1"},
        {&hd.child("eyebrow2"), 6, "eyebrow2"},
    };
    for (const Case& k : cases) EXPECT_EQ(k.clip->frame(), k.frame) << k.what;
    // One armor value dresses eleven parts. The list after it has only nine, because belt and
    // backbelt are not checked for a skin clip; the skin of the head is covered in the table
    // above.
    for (const char* part : {"shoulder", "hand", "body", "belt", "backbelt", "backshoulder", "backhand", "thigh",
                             "foot", "backthigh", "backfoot"}) {
        EXPECT_EQ(b.child(part).frame(), 140) << part;
        EXPECT_EQ(b.child(part).child("armorc").frame(), 2) << part;
    }
    for (const char* part :
         {"hand", "shoulder", "body", "thigh", "foot", "backshoulder", "backhand", "backthigh", "backfoot"})
        EXPECT_EQ(b.child(part).child("skinc").frame(), 5) << part;
}

// The member cape2 is slot 2's first cape; the part clip cape2 draws a
// slot's second cape (capex). Likewise hat2 and shades2.
TEST_F(Figure, SlotMemberNamesAreNotThePartClipsOfTheSameName) {
    struct Case {
        const char* member;
        std::int64_t value;
        const char* clip;  // under the body clip
    };
    // Each row pairs a member name with the clip its value must reach. For instance capex2 = 44 is
    // stored as capex[2], and dressing slot 2 puts 44 on the part clip cape2, while the member
    // cape2 = 33 ends up on the clip cape.
    const Case cases[] = {
        {"cape2", 33, "cape"},           {"capex2", 44, "cape2"},           {"hat2", 55, "head/hat"},
        {"hatx2", 66, "head/hat2"},      {"shades2", 12, "head/shades"},    {"shadesx2", 13, "head/shades2"},
        {"capecolor2", 3, "cape/capec"}, {"capexcolor2", 4, "cape2/capec"}, {"hatxcolor2", 2, "head/hat2/hatc"},
    };
    // Slot 1 stays the current one, so the 2 at the end of the member name, and not gs().slot, has
    // to select the slot that is written.
    gs().slot = 1;
    for (const Case& c : cases) ASSERT_EQ(setMember(gs(), c.member, Value(c.value)), SetResult::Ok) << c.member;
    EXPECT_EQ(gs().cape[2], 33);
    EXPECT_EQ(gs().capex[2], 44);
    EXPECT_EQ(gs().hat[2], 55);
    EXPECT_EQ(gs().shades[2], 12);
    dress(FigureSource::fromSlot(2));
    for (const Case& c : cases) EXPECT_EQ(body().find(c.clip).frame(), c.value) << c.member << " -> " << c.clip;
}

TEST_F(Figure, KeptPoseLeavesTheBodyPlaying) {
    // The clip is playing inside an attack when it is dressed, and the slot asks for pose 9. With
    // the pose kept, neither the frame nor the playing state may change.
    body().gotoAndPlay(152);
    gs().pose[1] = 9;
    dress(FigureSource::fromSlot(1), {PoseMode::Kept, PetRule::Slot, BubbleMode::Hidden});
    EXPECT_EQ(body().frame(), 152);
    EXPECT_TRUE(body().playing());
    // Parts are still dressed while the animation runs.
    EXPECT_EQ(head().child("hair").frame(), gs().hair[1]);

    // The same slot with default options does the opposite: it jumps to pose 9 and stops. This
    // shows that the pose value was there and had been passed over on purpose.
    dress(FigureSource::fromSlot(1));
    EXPECT_EQ(body().frame(), 9);
    EXPECT_FALSE(body().playing());
}

TEST_F(Figure, BubbleOptions) {
    gs().namex[1] = "Mira";
    Clip& chat = body().child("chatx");
    dress(FigureSource::fromSlot(1));
    EXPECT_FALSE(chat.visible);
    for (const char* p : {"pet", "backpet", "midpet"}) {
        EXPECT_FALSE(holder().child(p).child("chatx").visible) << p;
        EXPECT_FALSE(holder().child(p).child("chatorigin").visible) << p;
    }

    // The preview keeps the holder's visibility and leaves the pets' bubbles alone.
    chat.visible = true;
    // Switched on beforehand, since it was hidden by the previous call. Only then does finding it
    // still visible show that the preview leaves it alone.
    holder().child("pet").child("chatx").visible = true;
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::None, BubbleMode::Preview});
    EXPECT_TRUE(chat.visible);
    EXPECT_FALSE(chat.child("chatx").visible);
    // The name is written into two text clips inside namex, and both have to carry it.
    EXPECT_EQ(chat.child("namex").child("namex").text, "Mira");
    EXPECT_EQ(chat.child("namex").child("namex2").text, "Mira");
    EXPECT_TRUE(holder().child("pet").child("chatx").visible);

    // The title dresses only midpet and hides only its marker.
    for (const char* p : {"pet", "backpet", "midpet"}) holder().child(p).child("chatorigin").visible = true;
    // All three markers were just switched on. The title hides the one in midpet, the pet clip it
    // dresses, and the other two must keep what they had.
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::Title, BubbleMode::Hidden});
    EXPECT_TRUE(holder().child("pet").child("chatorigin").visible);
    EXPECT_TRUE(holder().child("backpet").child("chatorigin").visible);
    EXPECT_FALSE(holder().child("midpet").child("chatorigin").visible);
    EXPECT_FALSE(chat.visible);

    // The studio sets bubbles itself.
    chat.visible = true;
    chat.child("chatx").visible = true;
    // Both the holder and the bubble in it were switched on just before, and both must still be
    // on: in this mode dressing does not touch them.
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::Slot, BubbleMode::Studio});
    EXPECT_TRUE(chat.visible);
    EXPECT_TRUE(chat.child("chatx").visible);
}

TEST_F(Figure, TheOpponentLookAndTheImportBufferAreRead) {
    CharacterLook look;
    look.na = "Rival";
    // The numbers differ between the parts checked, so a value read from the wrong member would
    // land on an unexpected frame. With ba = 2 and bb = 1 the first brow is hidden and the second
    // shown, and ps = 2 puts the pet into backpet.
    look.he = 2, look.po = 12, look.hz = 55, look.hx = 4, look.ec = 9, look.eb = 10, look.wb = 33, look.wd = 6,
    look.cb = 44, look.cd = 2, look.hb = 70, look.hd = 4, look.sb = 20, look.sd = 3, look.ar = 103, look.ac = 3,
    look.pe = 15, look.ps = 2, look.sk = 7, look.br = 5, look.ba = 2, look.bb = 1;
    // Puts the look into the game state, where FigureSource::opponent() reads it. The portrait
    // further down is dressed from the local look directly and must give the same hair.
    setOpponentLook(gs(), look);
    dress(FigureSource::opponent(), {PoseMode::Set, PetRule::Look, BubbleMode::Hidden});
    EXPECT_EQ(holder().frame(), 2);
    EXPECT_EQ(body().frame(), 12);
    EXPECT_EQ(head().child("hair").frame(), 55);
    EXPECT_EQ(head().child("hair").child("hairc").frame(), 4);
    EXPECT_EQ(head().child("eyebrow1").child("eyec").frame(), 4);
    EXPECT_EQ(head().child("eye1").child("eyec").frame(), 9);
    EXPECT_EQ(head().child("eye2").child("eyec").frame(), 10);
    EXPECT_EQ(body().child("weaponx").frame(), 33);
    EXPECT_EQ(body().child("weaponx").child("sword").frame(), 6);
    EXPECT_EQ(body().child("cape2").frame(), 44);
    EXPECT_EQ(body().child("cape2").child("capec").frame(), 2);
    EXPECT_EQ(head().child("hat2").frame(), 70);
    EXPECT_EQ(head().child("shades2").child("shadesc").frame(), 3);
    EXPECT_EQ(body().child("belt").frame(), 103);
    EXPECT_EQ(body().child("foot").child("skinc").frame(), 7);
    EXPECT_FALSE(head().child("eyebrow1").visible);
    EXPECT_TRUE(head().child("eyebrow2").visible);
    EXPECT_EQ(holder().child("backpet").frame(), 15);
    EXPECT_TRUE(holder().child("backpet").visible);

    // The same look held by the caller draws the same.
    Clip& portrait = place("HeadPortrait", "preset", 100, 100);
    dressHead(h.game(), portrait, FigureSource::fromLook(look));
    EXPECT_EQ(portrait.child("head").child("hair").frame(), 55);
    EXPECT_EQ(portrait.child("backhair").frame(), 55);

    gs().xnamex = "Guest";
    // The import buffer has single values, not one per slot, so no index is used. The figure is
    // the one that just wore the opponent's look; its second brow and backpet were visible, which
    // makes the checks that they are hidden now meaningful.
    gs().xheightx = 5, gs().xpose = 77, gs().xhair = 150, gs().xhaircolor = 11, gs().xeyes = 99, gs().xeyescolorx = 12,
    gs().xweapon = 60, gs().xarmor = 160, gs().xcapex = 70, gs().xhat = 100, gs().xshades = 50, gs().xmouth = 66,
    gs().xblush = 2, gs().xeyebrowon = 2, gs().xeyebrowonx = 2;
    dress(FigureSource::importBuffer(), {PoseMode::Set, PetRule::None, BubbleMode::Preview});
    EXPECT_EQ(holder().frame(), 5);
    EXPECT_EQ(body().frame(), 77);
    EXPECT_EQ(head().child("hair").frame(), 150);
    EXPECT_EQ(body().child("backhair").child("hairc").frame(), 11);
    EXPECT_EQ(head().child("eye2").frame(), 99);
    EXPECT_EQ(head().child("eye2").child("eyec").frame(), 12);
    EXPECT_EQ(body().child("weapon").frame(), 60);
    EXPECT_EQ(body().child("thigh").frame(), 160);
    EXPECT_EQ(body().child("cape2").frame(), 70);
    EXPECT_EQ(head().child("hat").frame(), 100);
    EXPECT_EQ(head().child("shades").frame(), 50);
    EXPECT_EQ(head().child("mouth").frame(), 66);
    EXPECT_FALSE(head().child("eyebrow1").visible);
    EXPECT_FALSE(head().child("eyebrow2").visible);
    EXPECT_FALSE(holder().child("pet").visible);
    EXPECT_FALSE(holder().child("backpet").visible);
    EXPECT_FALSE(holder().child("midpet").visible);
    EXPECT_EQ(body().child("chatx").child("namex").child("namex").text, "Guest");
}

TEST_F(Figure, SlotStripShowsThePetForPlacementFour) {
    Clip& bar = place("ChatOrigin", "leftbar", 0, 0);
    // Lays out the strip by hand in two columns and six rows. Portrait 3 gets x = 10 + 105 * 0 =
    // 10 and y = 20 + 112 * 1 = 132. The names slot1 to slot12 match the slot numbers.
    for (int n = 1; n <= 12; ++n) {
        Clip& p = bar.addChild("SlotPortrait", "slot" + std::to_string(n));
        p.x = 10 + 105 * ((n - 1) % 2);
        p.y = 20 + 112 * ((n - 1) / 2);
        // Frame 99 marks a pet that was not dressed. After the call only portrait 3 may have left
        // it, since the pet frame is written just where the pet takes the character's place.
        p.child("pet").gotoAndStop(99);
    }
    gs().peton[3] = 4;
    gs().pet[3] = 40;
    // Placement 5 next to placement 4: it must leave the portrait with its head, so the rule tests
    // for exactly 4 and not for 4 and above.
    gs().peton[4] = 5;
    gs().hair[3] = 77;
    gs().lag = 2;
    bar.child("slot5").visible = false;  // as the lag option leaves it
    drawSlotStrip(h.game(), bar);

    for (int n = 1; n <= 12; ++n) {
        Clip& p = bar.child("slot" + std::to_string(n));
        const bool alone = n == 3;
        EXPECT_EQ(p.child("head").visible, !alone) << n;
        EXPECT_EQ(p.child("backhair").visible, !alone) << n;
        EXPECT_EQ(p.child("pet").visible, alone) << n;
        EXPECT_EQ(p.child("pet").frame(), alone ? 40 : 99) << n;
        // Checked for slot 3 as well, whose head is hidden, and for slot 5, whose whole portrait
        // is hidden. Heads are dressed even when they do not show.
        EXPECT_EQ(p.child("head").child("hair").frame(), gs().hair[n]) << n;
        EXPECT_EQ(p.child("head").child("eyebrow2").visible, gs().eyebrowonx[n] == 1) << n;
    }
    EXPECT_FALSE(bar.child("slot5").visible);
    EXPECT_TRUE(bar.child("slot6").visible);
    shot("strip");
}

TEST_F(Figure, OddValuesReachTheClipsAndDraw) {
    Clip& portrait = place("HeadPortrait", "face", 80, 80);
    // The last value has only zeros in its lower 32 bits. Cut down to an int it would become 0 and
    // give frame 1, but the clips must stop at their last frame.
    for (const std::int64_t v : {std::int64_t{0}, std::int64_t{999}, std::int64_t{-7}, std::int64_t{1} << 40}) {
        CharacterSlot c = readSlot(gs(), 1);
        // Attributes without a numeric field are passed over; all the others get the same odd
        // number at once.
        for (const SlotAttribute& a : slotAttributes())
            if (a.field) c.*a.field = v;
        writeSlot(gs(), 1, c);
        dress(FigureSource::fromSlot(1));
        dressHead(h.game(), portrait, FigureSource::fromSlot(1));
        Clip& hair = head().child("hair");
        // Out-of-range frames are limited to the clip: 0 and -7 give frame 1, 999 and the huge
        // value give the last frame.
        EXPECT_EQ(hair.frame(), v < 1 ? 1 : hair.totalFrames()) << v;
        EXPECT_EQ(body().frame(), v < 1 ? 1 : body().totalFrames()) << v;
        // Drawing is part of the test: the shot has to succeed and have the full stage size for
        // each odd value.
        shot("odd" + std::to_string(v));
    }
}

// Frames of the body clip and the signals they send.
TEST_F(Figure, TheBodyClipSignalsTheBattle) {
    Clip& b = body();
    // Left to itself for three ticks, the body clip must still be stopped on frame 1. It does not
    // run on into the poses after it.
    h.tick(3);
    EXPECT_EQ(b.frame(), 1);
    EXPECT_FALSE(b.playing());

    // In all three members 1 is the resting value and 2 the signal. They are reset before each run
    // because the body clip only raises them; what it raised earlier would otherwise count for the
    // next case.
    const auto reset = [&] { gs().updatechar = gs().gethit = gs().returnpose = 1; };
    // Stopping at a pose sends nothing.
    reset();
    for (int f = 1; f <= 128; ++f) b.gotoAndStop(f);
    EXPECT_EQ(gs().updatechar, 1);
    EXPECT_EQ(gs().gethit, 1);
    EXPECT_EQ(gs().returnpose, 1);

    struct Case {
        int from, blow, end;  // end: where it stops; blow 0: none
        bool signalsEnd;
        std::vector<int> redraws;  // the frames that ask for a redraw
    };
    // The first row reads: starting at 151, the blow falls at 158, the clip stops at 163 and
    // signals its end, and redraws are asked for at 151, 154 and 158. The last two rows have no
    // blow and no end signal.
    const Case cases[] = {{151, 158, 163, true, {151, 154, 158}},
                          {164, 170, 175, true, {164, 166, 170}},
                          {176, 184, 189, true, {176, 180, 184}},
                          {190, 0, 196, false, {190, 193}},
                          {197, 0, 204, false, {197, 200}}};
    for (const Case& c : cases) {
        reset();
        std::vector<int> redraws;
        int blowAt = 0;
        // Taken after every frame, the first one included, and cleared again.
        const auto look = [&] {
            if (gs().updatechar == 2) redraws.push_back(b.frame());
            if (gs().gethit == 2 && blowAt == 0) blowAt = b.frame();
            gs().updatechar = 1;
        };
        b.gotoAndPlay(c.from);
        // The starting frame acts during gotoAndPlay, before the first tick. Without this call its
        // redraw request would be noted under a later frame, and a redraw list could not begin
        // with 151.
        look();
        // The limit of 30 ticks ends the loop if the clip fails to stop; the check that it is no
        // longer playing then reports it.
        for (int i = 0; i < 30 && b.playing(); ++i) {
            h.tick();
            look();
        }
        EXPECT_EQ(b.frame(), c.end) << c.from;
        EXPECT_FALSE(b.playing()) << c.from;
        EXPECT_EQ(blowAt, c.blow) << c.from;
        EXPECT_EQ(gs().returnpose, c.signalsEnd ? 2 : 1) << c.from;
        EXPECT_EQ(redraws, c.redraws) << c.from;
    }

    // Every attack label reaches its blow within the shortest turn of the battle.
    for (const char* label : {"attack1", "attack2", "attack3", "attack1x", "attack2x", "attack3x"}) {
        reset();
        b.gotoAndPlay(std::string_view(label));
        int passes = 0;
        // At most thirteen ticks may pass before the blow. If the signal has not come by then, the
        // loop ends and the next check names the label.
        while (gs().gethit != 2 && passes < 13) {
            h.tick();
            ++passes;
        }
        EXPECT_EQ(gs().gethit, 2) << label;
        // Lets the rest of the attack run out, again with a limit, because the end signal is sent
        // after the blow.
        for (int i = 0; i < 20 && b.playing(); ++i) h.tick();
        EXPECT_EQ(gs().returnpose, 2) << label;
    }
    b.gotoAndStop(std::string_view("dead2"));
    EXPECT_EQ(b.label(), "dead2");
}

// Characters side by side, each seen in its own column: hiding one changes
// the picture there and almost nowhere else.
TEST_F(Figure, EachCharacterIsDrawnWhereItStands) {
    constexpr double column = 210;
    std::vector<Clip*> figures;
    for (int n = 1; n <= 6; ++n) {
        Clip& fig = place("FigureHolder", "fig" + std::to_string(n), 110 + column * (n - 1), 420);
        // Figures 1 to 3 wear slots 1 to 3 and figures 4 to 6 wear slots 7 to 9. They stand 210
        // apart, with x running from 110 to 1160.
        dressFigure(h.game(), fig, FigureSource::fromSlot(n + (n > 3 ? 3 : 0)), {});
        figures.push_back(&fig);
    }
    for (int n = 1; n <= 6; ++n) {
        Clip& fig = place("FigureHolder", "pose" + std::to_string(n), 110 + column * (n - 1), 710);
        figures.push_back(&fig);
        // The second row dresses six figures from slot 12 in turn. Each must be dressed before the
        // slot changes again, since the clips keep the frames they were given. Poses are 1, 17,
        // 33, 49, 65 and 81; placements run 1, 2, 3, 4, 1, 2, so the fourth figure shows its pet
        // alone.
        gs().pose[12] = 1 + 16 * (n - 1);
        gs().peton[12] = 1 + (n - 1) % 4;
        gs().cape[12] = 10 + n;
        gs().hat[12] = 3 + n * 7;
        gs().haircolor[12] = n;
        gs().skincolor[12] = n * 3;
        gs().armorcolor[12] = n;
        gs().weapon[12] = 2 + n * 9;
        gs().weaponcolor[12] = n;
        gs().shades[12] = n % 2 ? 2 : 3 + n;
        gs().eyescolor[12] = gs().eyescolorx[12] = 3 + n;
        dressFigure(h.game(), fig, FigureSource::fromSlot(12), {});
    }
    const std::vector<std::uint32_t> all = shot("figures");
    ASSERT_FALSE(all.empty());
    const auto width = static_cast<std::size_t>(Stage::width);
    for (Clip* const fig : figures) {
        SCOPED_TRACE(fig->name());
        // Hidden for one shot and shown again at once, so the picture differs from the full one by
        // this figure only.
        fig->visible = false;
        const std::vector<std::uint32_t> without = shot("without_" + fig->name());
        fig->visible = true;
        ASSERT_EQ(without.size(), all.size());
        std::size_t changed = 0, inColumn = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == without[i]) continue;
            ++changed;
            // The index modulo the stage width is the pixel's x. Half a column, 105, to either
            // side of the figure counts as its own ground.
            if (std::abs(static_cast<double>(i % width) - fig->x) <= column / 2) ++inColumn;
        }
        EXPECT_GT(changed, 1200u) << "the figure is drawn";
        // More than nine tenths of the changed pixels, written with whole numbers to avoid a
        // division. The rest allows for a weapon or cape that reaches into the next column.
        EXPECT_GT(inColumn * 10, changed * 9) << "and drawn where it stands";
    }
}

// Every two of the 128 poses can be told apart in a thumbnail: drawn alone,
// 64 px high, their outlines differ in at least a tenth of the pixels they
// cover between them.
TEST_F(Figure, EveryTwoPosesDifferInOutlineAtThumbnailSize) {
    CharacterSlot c = readSlot(gs(), 1);
    c.heightx = 3;  // scale 1: the body clip's art is 345 high
    c.weapon = 11;
    c.peton = 3;
    writeSlot(gs(), 1, c);
    Clip& fig = holder();
    fig.x = 200;
    fig.y = 150;
    // Scaled so that art 345 high comes out 64 pixels high. Both axes get the same factor, which
    // keeps the proportions of the outlines.
    fig.scaleX = fig.scaleY = 64.0 / 345;
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::None, BubbleMode::Hidden});

    // Draws into memory, which avoids writing and reading an image file for each of the 129
    // pictures this test needs.
    Offscreen picture;
    ASSERT_TRUE(picture.ok()) << picture.error();
    constexpr int left = 100, top = 40, side = 200;  // around the figure, whatever its pose
    // Returns just the 200 by 200 window, 40000 pixels instead of the whole stage. That keeps the
    // comparison of all pairs affordable.
    const auto pixels = [&] {
        picture.draw(h.stage());
        const SDL_Surface* const s = picture.picture();
        std::vector<std::uint32_t> out;
        for (int y = top; y < top + side; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            out.insert(out.end(), row + left, row + left + side);
        }
        return out;
    };
    fig.visible = false;
    // The same window without the figure. A pixel belongs to an outline if it differs from this
    // picture, so colours inside the figure play no part in the comparison.
    const std::vector<std::uint32_t> ground = pixels();
    fig.visible = true;

    constexpr int poses = 128;
    std::vector<std::vector<bool>> outlines;
    for (int pose = 1; pose <= poses; ++pose) {
        // Moves the body clip directly instead of dressing again, so clothes and colours stay the
        // same and only the pose changes.
        body().gotoAndStop(pose);
        const std::vector<std::uint32_t> drawn = pixels();
        std::vector<bool> outline(drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) outline[i] = drawn[i] != ground[i];
        // Nothing of the figure may reach the window's edge, or part of it went uncounted.
        for (int k = 0; k < side; ++k)
            for (const std::size_t i :
                 {static_cast<std::size_t>(k), static_cast<std::size_t>(k * side),
                  static_cast<std::size_t>(k * side + side - 1), static_cast<std::size_t>((side - 1) * side + k)})
                ASSERT_FALSE(outline[i]) << "pose " << pose << " leaves the window";
        outlines.push_back(std::move(outline));
    }
    int alike = 0;
    for (int a = 0; a < poses; ++a) {
        for (int b = a + 1; b < poses; ++b) {
            // The two sums are the pixels covered by exactly one of the outlines and those covered
            // by at least one. Comparing against the second makes the measure independent of the
            // figure's size.
            std::size_t apart = 0, covered = 0;
            for (std::size_t i = 0; i < outlines[a].size(); ++i) {
                apart += outlines[a][i] != outlines[b][i];
                covered += outlines[a][i] || outlines[b][i];
            }
            // The tenth in whole numbers: with 1000 pixels covered between them, two poses pass if
            // at least 100 differ.
            if (apart * 10 >= covered) continue;
            ADD_FAILURE() << "poses " << a + 1 << " and " << b + 1 << " differ in " << apart << " of " << covered
                          << " pixels";
            // Stops after twenty pairs. There are 8128 in all, and one fault shared by many poses
            // would otherwise flood the output.
            if (++alike == 20) return;
        }
    }
}

// Each part turns about its joint, so in every pose and battle frame the limbs
// stay joined to the body and the weapons stay in the hands.
TEST_F(Figure, EveryFrameOfTheBodyKeepsItsLimbsJoinedAndTheWeaponsInHand) {
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::None, BubbleMode::Hidden});
    // A joint is a fixed point in the space of each of the two parts. Moved to the stage from
    // either side it must be the same place, however the parts are turned; for the grip, (12, 45)
    // on the hand meets (8, 113) on the weapon.
    struct Joint {
        const char *outer, *inner;
        Clip::Point onOuter, onInner;  // the joint in each part's own space
    };
    const Joint joints[] = {
        {"body", "head", {30, 0}, {0, 40}},     // neck
        {"body", "shoulder", {67, 6}, {9, 0}},  // shoulders
        {"body", "backshoulder", {-7, 6}, {9, 0}},
        {"shoulder", "hand", {9, 48}, {9, 0}},  // elbows
        {"backshoulder", "backhand", {9, 48}, {9, 0}},
        {"hand", "weapon", {12, 45}, {8, 113}},  // the grips in the fists
        {"backhand", "weaponx", {4, 45}, {8, 113}},
        {"belt", "thigh", {46, 8}, {12, 0}},  // hips
        {"belt", "backthigh", {18, 8}, {12, 0}},
        {"thigh", "foot", {12, 70}, {14, 0}},  // knees
        {"backthigh", "backfoot", {12, 70}, {14, 0}},
        {"body", "cape", {30, 4}, {44, 0}},  // the capes hang from the shoulders
    };
    // Runs through the whole clip, the battle animations after the 128 poses included. A new frame
    // is therefore covered without any change here.
    for (int frame = 1; frame <= body().totalFrames(); ++frame) {
        body().gotoAndStop(frame);
        for (const Joint& j : joints) {
            const Clip::Point a = body().child(j.outer).localToStage(j.onOuter);
            const Clip::Point b = body().child(j.inner).localToStage(j.onInner);
            // Half a pixel leaves room for rounding in the positions and angles but not for a gap
            // that could be seen.
            EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 0.5)
                << "frame " << frame << ": " << j.inner << " on " << j.outer;
        }
    }
}

// The renderer turns a part as the runtime does: drawn alone, unturned and
// then turned, the middle of its pixels moves to where the runtime's
// geometry takes that point, mirrored or not.
TEST_F(Figure, ATurnedPartIsDrawnWhereItLiesOnTheStage) {
    CharacterSlot c = readSlot(gs(), 1);
    // Gives both hands a chosen weapon frame, because weapon and weaponx are among the parts drawn
    // alone below.
    c.weapon = 11;
    c.weaponx = 12;
    writeSlot(gs(), 1, c);
    dress(FigureSource::fromSlot(1), {PoseMode::Set, PetRule::None, BubbleMode::Hidden});
    Offscreen picture;
    ASSERT_TRUE(picture.ok()) << picture.error();
    const auto drawn = [&] {
        picture.draw(h.stage());
        const SDL_Surface* const s = picture.picture();
        // Packed without the surface's row padding, so index i stands for x = i % width and y = i
        // / width, which is how the next helper reads it.
        std::vector<std::uint32_t> out(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y * s->w)], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        return out;
    };
    // The middle of the pixels that differ from the ground.
    const auto middle = [](const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& ground) {
        const auto w = static_cast<std::size_t>(Stage::width);
        double sx = 0, sy = 0, n = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == ground[i]) continue;
            // The half moves from a pixel's corner to its centre: changed pixels in columns 10 and
            // 11 average to 11.0, the line between them.
            sx += static_cast<double>(i % w) + 0.5;
            sy += static_cast<double>(i / w) + 0.5;
            ++n;
        }
        // With nothing changed there is no middle and the division would be by zero. The point
        // (-1, -1) lies off the stage and makes the comparisons below fail instead.
        return n > 0 ? Clip::Point{sx / n, sy / n} : Clip::Point{-1, -1};
    };
    // All parts are hidden before the ground is taken, and each case shows one and hides it again.
    // The pixels that differ from the ground are then those of that part alone.
    for (const auto& part : body().children()) part->visible = false;
    const std::vector<std::uint32_t> ground = drawn();
    const struct Case {
        int pose;
        const char* part;
        double scaleX;
    } cases[] = {{122, "hand", 1}, {122, "hand", -1},     {34, "weapon", 1}, {34, "weapon", -1},
                 {84, "body", 1},  {104, "backfoot", -1}, {19, "weaponx", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.part) + " in pose " + std::to_string(k.pose) + (k.scaleX < 0 ? " mirrored" : ""));
        // Set in each case, since the holder keeps its scale from the one before. At -1 the figure
        // is mirrored, which also reverses the direction a turn takes on the stage.
        holder().scaleX = k.scaleX;
        body().gotoAndStop(k.pose);
        Clip& part = body().child(k.part);
        // A part without rotation in this pose would make both pictures the same and prove
        // nothing, so the test stops there.
        ASSERT_NE(part.rotation, 0);
        part.visible = true;
        const double turn = part.rotation;
        part.rotation = 0;
        const Clip::Point upright = middle(drawn(), ground);
        // Has to be taken while the rotation is still 0, as the point was measured on the upright
        // part. It gives that spot in the part's own space, and after the rotation is put back
        // localToStage tells where the same spot should be.
        const Clip::Point art = part.stageToLocal(upright);
        part.rotation = turn;
        const Clip::Point turned = middle(drawn(), ground);
        part.visible = false;
        const Clip::Point expected = part.localToStage(art);
        // The distance must be well above the 1.5 pixels allowed below; otherwise a renderer that
        // ignored the rotation could pass.
        EXPECT_GT(std::hypot(expected.x - upright.x, expected.y - upright.y), 5) << "the turn moves it";
        EXPECT_NEAR(turned.x, expected.x, 1.5);
        EXPECT_NEAR(turned.y, expected.y, 1.5);
    }
}

}  // namespace
}  // namespace kl
