#include "studio/studio_screen.h"

#include <array>
#include <string>

#include "game/entry_clips.h"
#include "game/game.h"
#include "game/router.h"
#include "game/screen_table.h"
#include "game/slot_bar.h"
#include "game/tutorial.h"
#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_panels.h"

namespace kl {

namespace {

constexpr std::int64_t kMaxPoses = 128;
constexpr std::int64_t kEntryPoseCount = 6;

// ---------------------------------------------------------------- view modes

// What a view mode does to an element every frame.
enum class Show { Yes, No, Kept, ByRule };

struct ViewMode {
    std::int64_t hider;
    Show scene, glow, posers, leftbar, toggle, topbar;
    int overlayFrame;  // 0: left as it is
};

// 1 normal, 2 the scene alone, 3 a panel open, 10 the tutorial's scene.
constexpr std::array<ViewMode, 4> kViewModes{{
    {1, Show::Yes, Show::Yes, Show::ByRule, Show::ByRule, Show::ByRule, Show::Yes, 1},
    {2, Show::Yes, Show::No, Show::No, Show::No, Show::No, Show::No, 2},
    {3, Show::No, Show::No, Show::No, Show::No, Show::No, Show::Kept, 0},
    {10, Show::Yes, Show::No, Show::No, Show::No, Show::Kept, Show::Kept, 0},
}};

void show(Clip& clip, const Show how) {
    if (how == Show::Yes) clip.visible = true;
    if (how == Show::No) clip.visible = false;
}

// What the studio loop touches, found by the studio's entry.
struct StudioClips {
    Clip& scene;
    Clip& glow;
    std::array<Clip*, static_cast<std::size_t>(kStudioPlaces)> posers;
    Clip& leftbar;
    Clip& ring;
    Clip& toggle;
    Clip& topbar;
    Clip& overlay;
};

StudioClips findStudioClips(Clip& main) {
    Clip& scene = main.child("studio");
    Clip& leftbar = main.child("leftbar");
    StudioClips c{scene,
                  scene.child("glow"),
                  {},
                  leftbar,
                  leftbar.child("circle"),
                  main.child("hidebotbt"),
                  main.child("topbar"),
                  main.child("hideaa")};
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
        c.posers[static_cast<std::size_t>(p - 1)] = &scene.child(numbered("poser", p));
    return c;
}

struct StudioLoopState {
    EntryClips<StudioClips> clips;
};

StudioClips& studioClips(Game& game) {
    return game.module<StudioLoopState>().clips.get(game, [&game] { return findStudioClips(game.mainMovie()); });
}

// Any other value of `hider` changes nothing.
void applyViewMode(const GameState& gs, StudioClips& c) {
    const ViewMode* mode = nullptr;
    for (const ViewMode& m : kViewModes)
        if (m.hider == gs.hider) mode = &m;
    if (!mode) return;
    show(c.scene, mode->scene);
    show(c.glow, mode->glow);
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) {
        Clip& poser = *c.posers[static_cast<std::size_t>(p - 1)];
        if (mode->posers == Show::ByRule)
            poser.visible = gs.posehide == 1 && gs.poseon == 1 && gs.studioslot[p] >= 1;
        else
            show(poser, mode->posers);
    }
    if (mode->leftbar == Show::ByRule)
        c.leftbar.visible = gs.hiderbot == 1;
    else
        show(c.leftbar, mode->leftbar);
    if (mode->toggle == Show::ByRule) {
        c.toggle.visible = true;
        c.toggle.gotoAndStop(gs.hiderbot);
    } else {
        show(c.toggle, mode->toggle);
    }
    show(c.topbar, mode->topbar);
    if (mode->overlayFrame != 0) c.overlay.gotoAndStop(mode->overlayFrame);
}

// The ring marks the pick while it waits for a place.
void drawRing(const GameState& gs, Clip& circle) {
    circle.visible = gs.selectgo == 2;
    if (circle.visible) circle.gotoAndStop(gs.studioslotpick);
}

// ---------------------------------------------------------------- top bar

void blockerxxa(Game& game) {
    click(game);
    game.stage().requests.quality = "low";
    game.state().hider = 1;
}

void viewbtx(Game& game) {
    click(game);
    game.stage().requests.quality = "high";
    game.state().hider = 2;
}

void hidebotbtx(Game& game) {
    click(game);
    std::int64_t& bar = game.state().hiderbot;
    bar = bar == 1 ? 2 : 1;
}

void topbara(Game& game) {
    click(game);
    // The typing box goes with the screen; what was typed stays.
    endTyping(game);
    startFade(game);
    tutorialStep(game, tutorial_moves::studioBack);
    game.state().mapgo = mapgoOf(ScreenId::Creation);
}

void scenebtx(Game& game) {
    click(game);
    game.state().hider = 3;
    tutorialStep(game, tutorial_moves::studioScene);
    game.mainMovie().child("scenex").gotoAndStop(2);
}

void backdropbtx(Game& game) {
    click(game);
    game.state().openbg = 2;
    openPanel(game, "backdrops");
}

// The news panel wires its own controls; nothing of the scene is sent.
void sharebtx(Game& game) {
    click(game);
    openPanel(game, "sharestudio");
}

void chatbtx(Game& game) {
    click(game);
    openPanel(game, "chatgo");
}

void facebtxxx(Game& game) {
    click(game);
    openPanel(game, "facego");
}

// ---------------------------------------------------------------- left bar and places

void slotbtax(Game& game, const std::int64_t n) {
    click(game);
    if (n == 1) tutorialStep(game, tutorial_moves::studioPickSlot1);
    GameState& gs = game.state();
    gs.studioslotpick = n;
    gs.selectgo = 2;
}

void changebtx(Game& game, const std::int64_t place) {
    GameState& gs = game.state();
    // Without a pick waiting the place buttons are not armed: not even a click.
    if (gs.selectgo != 2) return;
    click(game);
    if (place == 1) tutorialStep(game, tutorial_moves::studioPlace1);
    gs.studioslot[place] = gs.studioslotpick;
    gs.updatechar = 2;
    gs.selectgo = 1;
}

void flipbtx(Game& game, const std::int64_t place) {
    click(game);
    GameState& gs = game.state();
    gs.updatechar = 2;
    std::int64_t& flip = gs.charflip[place];
    flip = flip == 1 ? 2 : 1;
}

// The place's facing, bubble style and text stay with the place.
void poserclose(Game& game, const std::int64_t place) {
    click(game);
    game.state().studioslot[place] = 0;
    game.state().updatechar = 2;
}

// An arrow acts on the press; the cover takes the release that ends the hold.
void posearrowx(Game& game, const std::int64_t place, const bool forward) {
    click(game);
    GameState& gs = game.state();
    gs.posego = forward ? place : place + kStudioPlaces;
    gs.posetimer = 0;
    gs.posecount = kPoseSlowSteps;
    Clip& main = game.mainMovie();
    main.child("posecover").gotoAndStop(2);
    main.find(numbered("studio/poser", place, "/arrows")).gotoAndStop(forward ? 3 : 2);
}

void posecoverx(Game& game) {
    game.state().posego = 0;
    Clip& main = game.mainMovie();
    main.child("posecover").gotoAndStop(1);
    Clip& scene = main.child("studio");
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) scene.find(numbered("poser", p, "/arrows")).gotoAndStop(1);
}

// In the entry's order; wiring again keeps one handler per control.
void wireControls(Game& game, Clip& main) {
    const auto release = [&game](Clip& control, void (*fn)(Game&), const char* id) {
        control.onRelease([&game, fn](Clip&) { fn(game); }, id);
    };
    release(main.find("hideaa/blocker"), blockerxxa, "blockerxxa");
    Clip& topbar = main.child("topbar");
    release(topbar.child("viewbt"), viewbtx, "viewbtx");
    release(main.child("hidebotbt"), hidebotbtx, "hidebotbtx");
    release(topbar.child("backbt"), topbara, "topbara");
    release(topbar.child("scenebt"), scenebtx, "scenebtx");
    release(topbar.child("backdropbt"), backdropbtx, "backdropbtx");
    release(topbar.child("sharebt"), sharebtx, "sharebtx");
    release(topbar.child("chatbt"), chatbtx, "chatbtx");
    release(topbar.child("facebt"), facebtxxx, "facebtxxx");

    // Shown and wired together: nothing between the entry's two steps reads them.
    armSlotButtons(main.child("leftbar"), "a", "ax", [&game](const std::int64_t n) { slotbtax(game, n); });
    Clip& scene = main.child("studio");
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
        scene.child(numbered("changebt", p))
            .onRelease([&game, p](Clip&) { changebtx(game, p); }, numbered("changebt", p, "x"));
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
        scene.find(numbered("poser", p, "/flipbt"))
            .onRelease([&game, p](Clip&) { flipbtx(game, p); }, numbered("flipbt", p, "x"));
    release(main.child("posecover"), posecoverx, "posecoverx");
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) {
        Clip& poser = scene.child(numbered("poser", p));
        poser.child("poserightbt")
            .onPress([&game, p](Clip&) { posearrowx(game, p, true); }, numbered("poserightbt", p, "x"));
        poser.child("poseleftbt")
            .onPress([&game, p](Clip&) { posearrowx(game, p, false); }, numbered("poselefttbt", p, "x"));
    }
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p)
        scene.find(numbered("poser", p, "/closebt"))
            .onRelease([&game, p](Clip&) { poserclose(game, p); }, numbered("poserclose", p));
}

// The news panel's own controls belong to the online services; until they
// fill it, its close button gives the studio its normal view back.
// A panel left open when the studio is entered again (the top bar stays
// usable above an open panel) closes with the entry; typing in it ends and
// keeps its text.
void closeOpenPanels(Game& game, Clip& main) {
    endTyping(game);
    for (const char* panel : {"backdrops", "chatgo", "facego", "sharestudio"})
        if (Clip& p = main.child(panel); p.frame() != 1) p.gotoAndStop(1);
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
    closeOpenPanels(game, main);
    arriveAt(game, ScreenId::Studio);
    gs.selectgo = 1;
    gs.updatechar = 2;
    gs.backgroundpage = 1;
    gs.openbg = 1;
    for (std::size_t i = 0; i < kPlaceScales.size(); ++i) gs.scale[static_cast<std::int64_t>(i) + 1] = kPlaceScales[i];
    gs.poseon = 1;

    const StudioClips& clips =
        game.module<StudioLoopState>().clips.bind(game, [&main] { return findStudioClips(main); });
    applyLagToSlotPortraits(game, clips.leftbar);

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
    if (gs.mapx != mapxOf(ScreenId::Studio)) return;
    Clip& main = game.mainMovie();
    stepHeldPose(gs);
    drawBackdrop(game, main);
    drawRing(gs, studioClips(game).ring);
    applyViewMode(gs, studioClips(game));
    copyTypedText(game, main);
    if (gs.updatechar == 2) redrawScene(game, main);
}

void installStudioScreen(Game& game) {
    game.installModule<StudioLoopState>();
    onScreenEntry(game, ScreenId::Studio, [&game](Clip& main, int) { studioEntry(game, main); });
    installLayoutChooser(game);
    installBackdropPanel(game);
    installBubblePanel(game);
    installFacePanel(game);
}

}  // namespace kl
