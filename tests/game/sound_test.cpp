/*
 * Checks which sounds the game asks for, and when, by comparing the text lines a recording audio
 * device collects with the exact lines expected. The first tests drive SoundBank alone through a
 * small fixture; the later ones run a whole game in GameHarness, send it to the background and
 * back, press keys and tap. Two state values steer the music: musicplay is 2 while a screen's
 * music is asked for and 1 once the screen has started it, and mutemusic is 1 for on and 2 for
 * off. Reading the lines empties the record, so a test drains it before the step it measures.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/app_events.h"
#include "game/sound_bank.h"
#include "game/sound_recipes.h"
#include "platform/runtime/recording_audio.h"
#include "rules/game_state.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {
namespace {

using Lines = std::vector<std::string>;

TEST(SoundBank, EverySoundIsOneTheToneBankMakes) {
    const auto& sounds = SoundBank::sounds();
    ASSERT_EQ(sounds.size(), 21u);
    // Sets drop duplicates, so a size of 21 below also proves that no two sounds share a member
    // name.
    std::set<std::string> members, libraries;
    for (const SoundInfo& s : sounds) {
        members.insert(std::string(s.member));
        libraries.insert(std::string(s.library));
        const ToneRecipe* const recipe = soundRecipe(s.library);
        ASSERT_NE(recipe, nullptr) << s.library;
        // The table and the recipe must agree on looping: a looping recipe is music and gets 999
        // plays, any other gets one.
        EXPECT_EQ(s.isMusic(), loops(*recipe)) << s.library;
        EXPECT_EQ(s.plays, s.isMusic() ? 999 : 1) << s.member;
    }
    EXPECT_EQ(members.size(), 21u);
    std::set<std::string> known;
    for (const auto& [name, recipe] : soundRecipes()) known.insert(name);
    // Equality works both ways: no sound lacks a recipe, and no recipe is left without a sound.
    EXPECT_EQ(libraries, known);
}

// The bank is built from the audio and the state, so both must stay declared above it: members are
// initialised in the order of declaration.
struct Bank {
    RecordingAudio audio;
    GameState gs;
    SoundBank bank{audio, gs};
    // Takes the events out of the recorder, so a second call returns just what was played since
    // the first.
    Lines lines() { return audio.takeEvents(); }
};

// Decision: Starting a music stops the music channel first (docs/decisions.md).
TEST(SoundBank, ScreenMusicStartsOnlyWhenAskedForAndSwitchedOn) {
    struct Case {
        const char* what;
        std::int64_t musicplay, mutemusic;
        const char* music;
        Lines lines;
        std::int64_t musicplayAfter;
    };
    // A start needs both musicplay 2 and mutemusic 1. When the switch blocks it, musicplay stays
    // 2, so the request is kept for later; a mutemusic of 0 blocks it just as 2 does.
    const Case cases[] = {
        {"asked, on", 2, 1, "menux", {"stop myChannel", "sound myChannel menux 999"}, 1},
        {"gacha page", 2, 1, "gachax", {"stop myChannel", "sound myChannel gachax 999"}, 1},
        {"right music playing", 1, 1, "menux", {}, 1},
        {"music off", 2, 2, "menux", {}, 2},
        {"switch not loaded yet", 2, 0, "menux", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bank b;
        b.gs.musicplay = c.musicplay;
        b.gs.mutemusic = c.mutemusic;
        b.bank.screenMusic(c.music);
        EXPECT_EQ(b.lines(), c.lines);
        EXPECT_EQ(b.gs.musicplay, c.musicplayAfter);
    }
}

// Decision: Starting a music stops the music channel first (docs/decisions.md).
TEST(SoundBank, ArenaOneMusicAndCritsPlayThroughTheTransform) {
    Bank b;
    b.gs.mutesfx = 1;
    b.bank.startMusic("battle2x");
    // The recorder gives the latest volume alone, so it is read after each start. The 1.0 that
    // follows a 0.6 shows that a lowered volume does not carry over to the next sound on the
    // channel.
    EXPECT_DOUBLE_EQ(b.audio.lastVolume(), 0.6);
    b.bank.startMusic("battle3x");
    EXPECT_DOUBLE_EQ(b.audio.lastVolume(), 1.0);
    b.bank.effect("crit2sfx");
    EXPECT_DOUBLE_EQ(b.audio.lastVolume(), 0.6);
    b.bank.effect("hit3sfx");
    EXPECT_DOUBLE_EQ(b.audio.lastVolume(), 1.0);
    EXPECT_EQ(b.lines(),
              (Lines{"stop myChannel", "sound myChannel battle2x 999", "stop myChannel", "sound myChannel battle3x 999",
                     "sound myChannel4 crit2sfx 1", "sound myChannel4 hit3sfx 1"}));
}

TEST(SoundBank, EffectsPlayOnceOnTheirChannelOnlyWhileSwitchedOn) {
    Bank b;
    b.gs.mutesfx = 1;
    // The channel depends on the sound: this one goes to myChannel3, while the star sound below
    // goes to myChannel4. Clicks take theirs from the argument, Popup on myChannel2 and Screen on
    // myChannel4.
    b.bank.effect("watersfx");
    b.bank.effect("openstar6x");  // by library name
    b.bank.click(ClickChannel::Popup);
    b.bank.click(ClickChannel::Screen);
    b.bank.effect("menux");  // music is not an effect
    // An unknown name is ignored without a sound, as the four expected lines for six calls show.
    b.bank.effect("nosuchsound");
    EXPECT_EQ(b.lines(), (Lines{"sound myChannel3 watersfx 1", "sound myChannel4 openstar6sfx 1",
                                "sound myChannel2 clicksfx 1", "sound myChannel4 clicksfx 1"}));

    b.gs.mutesfx = 2;
    b.bank.effect("victorysfx");
    b.bank.click(ClickChannel::Screen);
    EXPECT_TRUE(b.lines().empty());
    // This click skips the mutesfx check, so it is heard while the effects are off.
    b.bank.clickRegardless(ClickChannel::Popup);
    EXPECT_EQ(b.lines(), Lines{"sound myChannel2 clicksfx 1"});
}

TEST(SoundBank, Switches) {
    Bank b;
    b.gs.mutemusic = b.gs.mutesfx = 1;
    b.gs.musicplay = 2;

    // Switching the effects off is silent, while switching them on gives a click as feedback.
    b.bank.effectsOff();
    EXPECT_TRUE(b.lines().empty());
    EXPECT_EQ(b.gs.mutesfx, 2);
    b.bank.effectsOn();
    EXPECT_EQ(b.lines(), Lines{"sound myChannel2 clicksfx 1"});
    EXPECT_EQ(b.gs.mutesfx, 1);

    b.bank.musicOff();
    EXPECT_EQ(b.lines(), Lines{"stop myChannel"});
    EXPECT_EQ(b.gs.mutemusic, 2);
    b.bank.musicOn();
    EXPECT_EQ(b.lines(), (Lines{"stop myChannel", "sound myChannel menux 999"}));
    EXPECT_EQ(b.gs.mutemusic, 1);
    // musicOn plays menux at once but leaves musicplay at 2, so the next screen that owns music
    // still starts its own.
    EXPECT_EQ(b.gs.musicplay, 2);

    b.bank.masterOff();
    EXPECT_EQ(b.lines(), Lines{"stop myChannel"});
    EXPECT_EQ(b.gs.mutemusic, 2);
    EXPECT_EQ(b.gs.mutesfx, 2);
    // The click comes before the music because the effects are switched on first; the order of the
    // expected lines depends on it.
    b.bank.masterOn();
    EXPECT_EQ(b.lines(), (Lines{"sound myChannel2 clicksfx 1", "stop myChannel", "sound myChannel menux 999"}));
    EXPECT_EQ(b.gs.mutemusic, 1);
    EXPECT_EQ(b.gs.mutesfx, 1);
}

// Past the splash: the screens' children are there.
constexpr int kTicksToLoaddata = 53;

TEST(AppEvents, BackInFrontRestartsTheMusicOfTheScreen) {
    struct Case {
        std::int64_t mapx, mutemusic;
        Lines onActivate;
        std::int64_t musicplayAfter;
    };
    const Case cases[] = {
        {9, 1, {"stop myChannel", "sound myChannel gachax 999"}, 1},  // gacha page
        {10, 1, {"stop myChannel", "sound myChannel menux 999"}, 1},  // gacha pull
        {11, 1, {"stop myChannel", "sound myChannel menux 999"}, 1},  // battle
        {3, 1, {"stop myChannel", "sound myChannel menux 999"}, 1},
        {9, 2, {}, 2},  // music off: nothing, and still asked for
    };
    for (const Case& c : cases) {
        // Joins both inputs into one number for the failure message: screen 9 with the music off
        // gives 92.
        SCOPED_TRACE(c.mapx * 10 + c.mutemusic);
        GameHarness h;
        h.tick(kTicksToLoaddata);
        h.gs().mapx = c.mapx;
        h.gs().mutemusic = c.mutemusic;
        // Set to 1, as if the music were playing, so that the 2 after deactivate is a visible
        // change.
        h.gs().musicplay = 1;
        Clip& adload = h.clip("adload");
        adload.gotoAndStop(2);
        h.sounds();

        h.game().deactivate();
        // The stop is sent even in the case with the music off; only the restart in activate looks
        // at mutemusic.
        EXPECT_EQ(h.sounds(), Lines{"stop myChannel"});
        EXPECT_EQ(h.gs().musicplay, 2);
        EXPECT_EQ(h.stage().requests.frameRate, 0);
        EXPECT_EQ(adload.frame(), 1);

        // Moved off frame 1 again, because deactivate has just put it there and the check after
        // activate would pass without any work.
        adload.gotoAndStop(2);
        h.game().activate();
        EXPECT_EQ(h.sounds(), c.onActivate);
        EXPECT_EQ(h.gs().musicplay, c.musicplayAfter);
        EXPECT_EQ(h.stage().requests.frameRate, 24);
        EXPECT_EQ(adload.frame(), 1);
    }
}

TEST(AppEvents, FrozenWhileInTheBackground) {
    GameHarness h;
    h.game().deactivate();
    const int logoFrame = h.clip("logox/logo").frame();
    h.tick(10);
    EXPECT_EQ(h.clip("logox/logo").frame(), logoFrame);
    h.game().activate();
    h.tick(10);
    // Exactly ten frames on: the ticks spent in the background are not caught up.
    EXPECT_EQ(h.clip("logox/logo").frame(), logoFrame + 10);
}

TEST(AppEvents, BackAndMenuKeysDoNothing) {
    GameHarness h;
    h.skipSplash();
    const GameState before = h.gs();
    const int frame = h.root().frame();
    h.sounds();
    for (const DeviceKey key : {DeviceKey::Back, DeviceKey::Menu}) {
        // True means the key counts as handled. Back and Menu are taken and then ignored, while
        // any key reported as Other is passed on with false.
        EXPECT_TRUE(handleKeyDown(h.game(), key));
        EXPECT_TRUE(handleKeyUp(h.game(), key));
        h.game().keyDown(key);
        h.game().keyUp(key);
    }
    EXPECT_FALSE(handleKeyDown(h.game(), DeviceKey::Other));
    // Compares the whole state, so a key that changed any compared field would show up here.
    EXPECT_TRUE(h.gs() == before);
    EXPECT_EQ(h.root().frame(), frame);
    EXPECT_FALSE(h.stage().requests.exit);
    EXPECT_TRUE(h.sounds().empty());
}

TEST(TapRipple, APressTriggersTheControlAndReplaysTheRippleAtThePointer) {
    GameHarness h;
    h.tick(kTicksToLoaddata);
    registerTapRipple(h.game());
    registerTapRipple(h.game());  // again: still one ripple per press

    Clip& main = h.root();
    // Added after the ripple, so at this point the control stands behind it in the child list.
    Clip& control = main.addChild("AdLoad", "testbt");
    control.x = 300;
    control.y = 400;
    control.width = 100;
    control.height = 50;
    int presses = 0;
    control.onPress([&](Clip&) { ++presses; });

    Clip& gocir = h.clip("gocir");
    h.tick(20);
    ASSERT_EQ(gocir.frame(), gocir.totalFrames());  // played out and stopped by itself
    ASSERT_FALSE(gocir.playing());

    // The point lies 50 right of and 25 below the control's position, half its width and height.
    h.game().pointerDown(350, 425);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(gocir.frame(), 1);
    EXPECT_TRUE(gocir.playing());
    EXPECT_DOUBLE_EQ(gocir.x, 350);
    EXPECT_DOUBLE_EQ(gocir.y, 425);
    // The press must move the ripple to the end of the list, past the control added later, or it
    // would be drawn beneath it.
    EXPECT_EQ(main.children().back().get(), &gocir);
    // The ripple now covers the pointer, so it must ignore the mouse or it would swallow the next
    // press.
    EXPECT_FALSE(gocir.mouseEnabled);
    EXPECT_FALSE(gocir.mouseChildren);
    h.game().pointerUp(350, 425);

    // The ripple now sits on the control and still lets the press through.
    h.tick();
    h.game().pointerDown(350, 425);
    EXPECT_EQ(presses, 2);
    // Back at frame 1 although a tick has passed since the first press: each press restarts the
    // animation.
    EXPECT_EQ(gocir.frame(), 1);
}

// Only what reaches the music channel.
Lines musicLines(const Lines& all) {
    Lines out;
    // The space at the end of the prefix matters: without it, lines for myChannel2, myChannel3 and
    // myChannel4 would match too.
    for (const std::string& l : all)
        if (l == "stop myChannel" || l.starts_with("sound myChannel ")) out.push_back(l);
    return out;
}

TEST(AppEvents, WithTheMusicOffTheNextEntryWithMusicRestartsItOnceSwitchedOn) {
    GameHarness h;
    enterCreation(h);
    // Skipping the tutorial first takes away its tap area, which would otherwise receive the taps
    // meant for the options.
    h.tap("tutorialx/skipbt");
    h.tick();
    h.tap("topbar/optionsbt");
    h.tap("optionsx/bgmbt");
    ASSERT_EQ(h.gs().mutemusic, 2);
    h.sounds();

    h.game().deactivate();
    h.game().activate();
    // One stop from deactivate and nothing from activate, since the music is off; the request
    // stays open as musicplay 2.
    EXPECT_EQ(musicLines(h.sounds()), Lines{"stop myChannel"});
    EXPECT_EQ(h.gs().musicplay, 2);

    h.tap("optionsx/bgmbt");  // on at once, but still asked for
    EXPECT_EQ(musicLines(h.sounds()), (Lines{"stop myChannel", "sound myChannel menux 999"}));
    EXPECT_EQ(h.gs().musicplay, 2);
    h.tap("optionsx/closebt");

    // Entering the screen answers the open request, so menux starts a second time. The stop before
    // it keeps two copies from playing together.
    enterScreen(h, 6, 5);  // the pets screen owns the menu music
    EXPECT_EQ(musicLines(h.sounds()), (Lines{"stop myChannel", "sound myChannel menux 999"}));
    EXPECT_EQ(h.gs().musicplay, 1);
}

}  // namespace
}  // namespace kl
