#include "studio_screen.h"

#include <algorithm>
#include <string>

#include "creation/figure_renderer.h"
#include "platform/clip.h"
#include "shell/game.h"
#include "shell/game_state.h"
#include "shell/router.h"
#include "shell/slot_bar.h"
#include "shell/sound_bank.h"
#include "shell/tutorial.h"

namespace kl {

namespace {

// The horizontal scales of the placed figures, by number of places.
constexpr std::array<double, 5> kPlaceScales{1.279, 1.256, 1.182, 1.089, 1.044};
constexpr std::int64_t kMaxPoses = 128;
constexpr std::int64_t kEntryPoseCount = 6;

std::string numbered(const char* prefix, const std::int64_t n, const char* suffix = "") {
    return prefix + std::to_string(n) + suffix;
}

Clip& mainMovie(Game& game) { return game.stage().root(); }

// ---------------------------------------------------------------- controls

void topbara(Game& game) {
    game.sound().click(ClickChannel::Screen);
    startFade(game);
    tutorialStep(game, tutorial_moves::studioBack);
    game.state().mapgo = mapgoOf(ScreenId::Creation);
}

void slotbtax(Game& game, const std::int64_t n) {
    game.sound().click(ClickChannel::Screen);
    if (n == 1) tutorialStep(game, tutorial_moves::studioPickSlot1);
    GameState& gs = game.state();
    gs.studioslotpick = n;
    gs.selectgo = 2;
}

void changebtx(Game& game, const std::int64_t place) {
    GameState& gs = game.state();
    // Without a pick waiting the place buttons are not armed: not even a click.
    if (gs.selectgo != 2) return;
    game.sound().click(ClickChannel::Screen);
    if (place == 1) tutorialStep(game, tutorial_moves::studioPlace1);
    gs.studioslot[place] = gs.studioslotpick;
    gs.updatechar = 2;
    gs.selectgo = 1;
}

void scenebtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.state().hider = 3;
    tutorialStep(game, tutorial_moves::studioScene);
    mainMovie(game).child("scenex").gotoAndStop(2);
}

void chooseLayout(Game& game, const StudioLayout& layout) {
    GameState& gs = game.state();
    gs.studioamount = layout.places;
    gs.studioscene = layout.scene;
    mainMovie(game).child("studio").gotoAndStop(kLayoutChangingFrame);
    // Characters 1 to A stand in places 1 to A, whoever stood there before.
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) gs.studioslot[p] = p <= layout.places ? p : 0;
    for (std::int64_t p = 1; p <= layout.places; ++p) gs.charflip[p] = layout.flips[static_cast<std::size_t>(p - 1)];
    gs.updatechar = 2;
}

void amountbt66666x(Game& game) {
    game.state().hider = 1;
    tutorialSixPlaceLayout(game);
    game.sound().click(ClickChannel::Screen);
    chooseLayout(game, kSixPlaceLayout);
    Clip& main = mainMovie(game);
    main.child("scenex").gotoAndStop(1);
    main.gotoAndStop(labelOf(ScreenId::StudioChange));
}

void chooserclosebtx(Game& game) {
    game.sound().click(ClickChannel::Screen);
    game.state().hider = 1;
    mainMovie(game).child("scenex").gotoAndStop(1);
}

// The chooser wires its buttons each time it opens.
void sceneshowOpened(Game& game, Clip& panel) {
    panel.child("amountbt66666").onRelease([&game](Clip&) { amountbt66666x(game); }, "amountbt66666x");
    panel.child("closebt").onRelease([&game](Clip&) { chooserclosebtx(game); }, "closebtx");
}

// An arrow acts on the press; the cover takes the release that ends the hold.
void posearrowx(Game& game, const std::int64_t place, const bool forward) {
    game.sound().click(ClickChannel::Screen);
    GameState& gs = game.state();
    gs.posego = forward ? place : place + kStudioPlaces;
    gs.posetimer = 0;
    gs.posecount = kPoseSlowSteps;
    Clip& main = mainMovie(game);
    main.child("posecover").gotoAndStop(2);
    main.find(numbered("studio/poser", place, "/arrows")).gotoAndStop(forward ? 3 : 2);
}

void posecoverx(Game& game) {
    game.state().posego = 0;
    Clip& main = mainMovie(game);
    main.child("posecover").gotoAndStop(1);
    Clip& scene = main.child("studio");
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) scene.find(numbered("poser", p, "/arrows")).gotoAndStop(1);
}

void wireControls(Game& game, Clip& main) {
    Clip& topbar = main.child("topbar");
    topbar.child("backbt").onRelease([&game](Clip&) { topbara(game); }, "topbara");
    topbar.child("scenebt").onRelease([&game](Clip&) { scenebtx(game); }, "scenebtx");
    Clip& scene = main.child("studio");
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
        scene.child(numbered("changebt", p))
            .onRelease([&game, p](Clip&) { changebtx(game, p); }, numbered("changebt", p, "x"));
    main.child("posecover").onRelease([&game](Clip&) { posecoverx(game); }, "posecoverx");
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) {
        Clip& poser = scene.child(numbered("poser", p));
        poser.child("poserightbt")
            .onPress([&game, p](Clip&) { posearrowx(game, p, true); }, numbered("poserightbt", p, "x"));
        poser.child("poseleftbt")
            .onPress([&game, p](Clip&) { posearrowx(game, p, false); }, numbered("poselefttbt", p, "x"));
    }
}

// ---------------------------------------------------------------- loop

// The ring marks the pick while it waits for a place.
void drawRing(const GameState& gs, Clip& circle) {
    circle.visible = gs.selectgo == 2;
    if (circle.visible) circle.gotoAndStop(gs.studioslotpick);
}

// A pose widget shows in the normal view for a place that holds a character.
void showPoseWidgets(const GameState& gs, Clip& scene) {
    const bool normal = gs.hider == 1;
    if (!normal && gs.hider != 2 && gs.hider != 3 && gs.hider != 10) return;
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
        scene.child(numbered("poser", p)).visible =
            normal && gs.posehide == 1 && gs.poseon == 1 && gs.studioslot[p] >= 1;
}

// A placed character cannot be picked again until it leaves the scene.
void drawPickButtons(const GameState& gs, Clip& leftbar) {
    for (std::int64_t n = 1; n <= kStudioSlots; ++n) {
        leftbar.child(numbered("slotbt", n, "a")).visible = true;
        leftbar.child(numbered("hide", n)).visible = false;
    }
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) {
        const std::int64_t s = gs.studioslot[p];
        if (s < 1 || s > kStudioSlots) continue;
        leftbar.child(numbered("hide", s)).visible = true;
        leftbar.child(numbered("slotbt", s, "a")).visible = false;
    }
}

// The place's bubble and name tag, on the body and on the lone pet; the
// front and back pets never speak in the studio.
void drawBubbles(const GameState& gs, Clip& holder, const std::int64_t place) {
    for (Clip* const chat : {&holder.find("char/chatx"), &holder.find("midpet/chatx")}) {
        Clip& bubble = chat->child("chatx");
        if (gs.chatdisplay == 1) {
            bubble.visible = true;
            bubble.gotoAndStop(gs.chatbubble[place]);
            bubble.child("chatx").text = gs.chattext[place];
        } else if (gs.chatdisplay == 2) {
            bubble.visible = false;
        }
        chat->child("namex").visible = gs.namedisplay == 1;
    }
}

void drawPlace(Game& game, Clip& scene, Clip& holder, const std::int64_t place) {
    const GameState& gs = game.state();
    drawBubbles(gs, holder, place);
    const std::int64_t s = gs.studioslot[place];
    if (s < 1) {
        holder.visible = false;
        return;
    }
    holder.find("pet/chatx").visible = false;
    holder.find("backpet/chatx").visible = false;
    for (const char* pet : {"pet", "backpet", "midpet"}) holder.child(pet).child("chatorigin").visible = false;
    scene.find(numbered("poser", place, "/posea")).text = std::to_string(gs.pose[s]);
    holder.visible = true;
    for (const char* tag : {"char/chatx/namex", "midpet/chatx/namex"}) {
        Clip& names = holder.find(tag);
        names.child("namex").text = gs.namex[s];
        names.child("namex2").text = gs.namex[s];
    }
    dressFigure(game, holder, FigureSource::fromSlot(s),
                FigureOptions{PoseMode::Set, PetRule::Slot, BubbleMode::Studio});
}

void redrawScene(Game& game, Clip& main) {
    GameState& gs = game.state();
    drawPickButtons(gs, main.child("leftbar"));
    Clip& scene = main.child("studio");
    scene.gotoAndStop(gs.studioscene);
    const std::int64_t places = std::min(gs.studioamount, kStudioPlaces);
    for (std::int64_t p = 1; p <= places; ++p)
        // A stored layout may have fewer holders than its number of places.
        if (Clip* const holder = scene.tryChild(numbered("char", p))) drawPlace(game, scene, *holder, p);
    gs.updatechar = 1;
}

}  // namespace

// ---------------------------------------------------------------- the screen

void stepHeldPose(GameState& gs) {
    if (gs.posego <= 0) return;
    gs.posetimer -= 1;
    if (gs.posetimer >= 1) return;
    const bool forward = gs.posego <= kStudioPlaces;
    const std::int64_t place = forward ? gs.posego : gs.posego - kStudioPlaces;
    // An empty place has no slot: the write lands nowhere.
    std::int64_t& pose = gs.pose[gs.studioslot[place]];
    if (forward) {
        pose += 1;
        if (pose > gs.maxposes) pose = 1;
    } else {
        pose -= 1;
        if (pose < 1) pose = gs.maxposes;
    }
    gs.posecount -= 1;
    gs.posetimer = gs.posecount < 1 ? kPoseFastPace : kPoseSlowPace;
    gs.updatechar = 2;
}

void studioEntry(Game& game, Clip& main) {
    GameState& gs = game.state();
    arriveAt(game, ScreenId::Studio);
    gs.selectgo = 1;
    gs.updatechar = 2;
    gs.backgroundpage = 1;
    gs.openbg = 1;
    for (std::size_t i = 0; i < kPlaceScales.size(); ++i) gs.scale[static_cast<std::int64_t>(i) + 1] = kPlaceScales[i];
    gs.poseon = 1;

    Clip& leftbar = main.child("leftbar");
    applyLagToSlotPortraits(game, leftbar);
    armSlotButtons(leftbar, "a", "ax", [&game](const std::int64_t n) { slotbtax(game, n); });

    gs.posego = 0;
    gs.posetimer = 1;
    gs.posecount = kEntryPoseCount;
    game.stage().attach("loopcccaa", [&game] { loopcccaa(game); });
    gs.studioslotpick = 0;
    gs.maxposes = kMaxPoses;
    wireControls(game, main);
    gs.savegame = 2;
}

void loopcccaa(Game& game) {
    GameState& gs = game.state();
    if (!onScreen(gs.mapx, ScreenId::Studio)) return;
    Clip& main = mainMovie(game);
    stepHeldPose(gs);
    main.child("bgx").gotoAndStop(gs.studiobg);
    drawRing(gs, main.find("leftbar/circle"));
    showPoseWidgets(gs, main.child("studio"));
    if (gs.updatechar == 2) redrawScene(game, main);
}

void installStudioScreen(Game& game) {
    Stage& stage = game.stage();
    onScreenEntry(game, ScreenId::Studio, [&game](Clip& main, int) { studioEntry(game, main); });
    // After a change of layout the studio is entered again through here.
    onScreenEntry(game, ScreenId::StudioChange, [&game](Clip& main, int) {
        arriveAt(game, ScreenId::StudioChange);
        main.gotoAndStop(labelOf(ScreenId::Studio));
    });
    stage.onFrame("sceneshow", 2, [&game](Clip& panel, int) { sceneshowOpened(game, panel); });
}

}  // namespace kl
