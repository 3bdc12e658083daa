/*
 * Renders sheets of character figures to PNG files, so that ranges of looks can be compared by
 * eye. Each sheet gets a fresh harness with the default characters and two rows of six figures. A
 * row repeatedly edits slot 1 through its setter, writes it back and dresses a new figure from it.
 * The only thing asserted is that the screenshot was saved, so the pictures themselves have to be
 * looked at.
 */
#include <gtest/gtest.h>
#include <string>
#include <functional>
#include "app/renderer.h"
#include "creation/character_slot.h"
#include "creation/figure_renderer.h"
#include "support/game_harness.h"
namespace kl {
namespace {
using Set = std::function<void(CharacterSlot&, int)>;
// Slot 1 is read again for every figure and keeps earlier edits, so a field the setter leaves
// alone carries over, even into the next row: the eyes row is drawn with hair 168, the last value
// of the hair row.
void row(GameHarness& h, int r, Set set) {
    for (int i = 0; i < 6; ++i) {
        CharacterSlot c = readSlot(h.gs(), 1);
        set(c, i);
        // The figure is dressed from the slot in the game state, so the edited copy must be stored
        // first.
        writeSlot(h.gs(), 1, c);
        Clip& fig = h.root().addChild("FigureHolder", "f" + std::to_string(r) + "_" + std::to_string(i));
        fig.x = 110 + 210 * i; fig.y = 350 + 360 * r;
        dressFigure(h.game(), fig, FigureSource::fromSlot(1), {});
    }
}
void sheet(const std::string& name, Set a, Set b) {
    GameHarness h;
    applyDefaultCharacters(h.gs(), loadDefaultCharacters(KL_ASSETS));
    row(h, 0, a); row(h, 1, b);
    std::string err; ASSERT_TRUE(saveScreenshot(h.stage(), "/tmp/figrev/" + name + ".png", &err)) << err;
}
TEST(ZzScratch, Sheets) {
    sheet("heights_pose", [](CharacterSlot& c, int i) { c.heightx = 1 + i % 5; c.peton = 3; },
          [](CharacterSlot& c, int i) { c.pose = 1 + 25 * i; c.peton = 3; });
    // The second row moves the two eye colours in opposite directions, 1 to 11 and 12 down to 7,
    // so the eyes differ in each figure.
    sheet("hair_eyes", [](CharacterSlot& c, int i) { c.hair = std::array{2,20,51,106,144,168}[i]; c.haircolor = 1 + 2 * i; c.peton = 3; },
          [](CharacterSlot& c, int i) { c.eyes = 1 + 20 * i; c.eyescolor = 1 + 2 * i; c.eyescolorx = 12 - i; c.peton = 3; });
    sheet("clothes_hats", [](CharacterSlot& c, int i) { c.armor = std::array{2,30,81,102,140,165}[i]; c.armorcolor = 1 + i % 3; c.peton = 3; },
          [](CharacterSlot& c, int i) { c.hat = 2 + 20 * i; c.hatcolor = 1 + i % 4; c.hatx = i < 3 ? 2 : 10 * i; c.hatxcolor = 4 - i % 4; c.peton = 3; });
    sheet("weapons_capes", [](CharacterSlot& c, int i) { c.weapon = 2 + 19 * i; c.weaponcolor = 1 + i; c.weaponx = i % 2 ? 2 : 50 + i; c.weaponxcolor = 6 - i; c.peton = 3; },
          [](CharacterSlot& c, int i) { c.cape = 2 + 15 * i; c.capecolor = 1 + i % 4; c.capex = i % 2 ? 2 : 30 + i; c.capexcolor = 4 - i % 4; c.peton = 3; });
    sheet("acc_pets", [](CharacterSlot& c, int i) { c.shades = 2 + 11 * i; c.shadescolor = 1 + i % 4; c.shadesx = i % 2 ? 2 : 20 + i; c.shadesxcolor = 1 + (i + 2) % 4; c.mouth = 1 + 15 * i; c.blush = 1 + i % 4; c.peton = 3; },
          [](CharacterSlot& c, int i) { c.pet = std::array{1,21,45,70,95,120}[i]; c.peton = 1 + i % 4; c.skincolor = 1 + 3 * i; });
}
}  // namespace
}  // namespace kl
