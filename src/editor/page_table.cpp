// The editor's pages, one row each, as data: each page's grid and rows of
// choices are constants, the rows add the hooks of the page files. The
// engine (editor_panel.cpp), the creation screen's tabs and the redraw read
// only this table.
#include <array>

#include "editor/cell_names.h"
#include "editor/editor_panel.h"
#include "editor/pages.h"
#include "rules/game_state.h"

namespace kl {

namespace {

using GS = GameState;

// The hair and eye colour buttons in the order they stand.
constexpr std::array<std::int64_t, 12> kColourOrder{8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
// Button n writes n. Shorter rows of choices view the front of this array instead of having one of
// their own, so its first entries must stay 1, 2, 3, 4.
constexpr std::array<std::int64_t, 6> kOneToSix{1, 2, 3, 4, 5, 6};
// A view, not a copy: it stays valid because the array behind it has static storage.
constexpr std::span<const std::int64_t> kOneToFour = std::span(kOneToSix).first(4);

// The weapon colours are named after elements, in an order of their own.
constexpr std::array<std::string_view, 6> kWeaponColourNames{"NEUTRAL", "WATER", "WIND", "FIRE", "LIGHT", "DARKNESS"};
// The profile's elements put NEUTRAL last where the weapon colours put it first, so one number has
// two names: value 1 is WATER here and NEUTRAL for a weapon. The two lists can't stand in for each
// other.
constexpr std::array<std::string_view, 6> kElementNames{"WATER", "WIND", "FIRE", "LIGHT", "DARKNESS", "NEUTRAL"};

// The first page of a set that starts one below its first cell.
constexpr std::array<MarkerRange, 1> kFromOneTo17{{{1, 1, 17}}};
// For grids of 20 cells whose first cell holds 2: page 1 holds 2 to 21, and the range reaches down
// to 1 so that value 1, which has no cell, still counts as lying on page 1. Page 2 needs no row,
// its range being its cells' values, 22 to 41.
constexpr std::array<MarkerRange, 1> kFromOneTo21{{{1, 1, 21}}};

// ---------------------------------------------------------------- presets

constexpr std::array<PageSet, 2> kPresetSets{{
    {.firstPage = 1, .lastPage = 2, .button = "femalebto", .selectorValue = 1},
    {.firstPage = 1, .lastPage = 2, .button = "malebto", .selectorValue = 2},
}};
// Both sets cover pages 1 and 2, so the counter can't tell them apart and the selector has to. The
// sets name no item, because a press goes to the page's own hook instead of writing one attribute;
// for the same reason there is no marker here.
constexpr PageGrid kPresetsGrid{
    .counter = &GS::presetpage,
    .selector = &GS::genderpresetpage,
    .sets = kPresetSets,
    .cells = 20,
    .cellButtons = numberedNames<"presetbt", 20>,
    .setIndicator = "genderthingy2",
};

// ---------------------------------------------------------------- body

constexpr std::array<PageSet, 1> kPoseSets{{{.firstPage = 1, .lastPage = 8, .item = &GS::pose}}};
// Eight full pages of 16 give poses 1 to 128; cell 5 on page 3 holds 1 + 2 * 16 + 5 - 1 = 37. The
// last page has no spare cells to hide, so the draw has none to show again. There are no
// thumbnails: the pose sheet turns to the frame of the page number instead.
constexpr PageGrid kBodyGrid{
    .counter = &GS::posepage,
    .sets = kPoseSets,
    .cells = 16,
    .cellButtons = numberedNames<"posebt", 16>,
    .showsCells = false,
    .marker = "poseselected",
    .pageSheet = "poseshow",
};
// The buttons don't stand in the order of their values: button 1 writes 5 and button 4 writes 1.
constexpr std::array<std::int64_t, 5> kHeights{5, 4, 3, 1, 2};
// The target has to be named, since a null one means the shown set's colour and the pose set has
// none.
constexpr std::array<ChoiceButtons, 1> kBodyChoices{{
    {.buttons = numberedNames<"heightbt", 5>, .values = kHeights, .indicator = "heightthingy", .target = &GS::heightx},
}};

// ---------------------------------------------------------------- hair

constexpr std::array<MarkerRange, 2> kFemaleHairMarks{{{1, 1, 21}, {5, 82, 100}}};
// Page 11's cells hold 102 to 121, and 101 is added below them. That is why the other set's page 5
// ends its range at 100: counted over 20 cells it would reach 101 and claim a value that belongs
// here.
constexpr std::array<MarkerRange, 1> kMaleHairMarks{{{11, 101, 121}}};
// The page numbers don't overlap, so the counter alone names the set and no selector is needed.
// Page 5 starts at 2 + 4 * 20 = 82 and shows 19 cells, up to 100; page 14 starts at 102 + 3 * 20 =
// 162 and shows 7, up to 168. Pages 6 to 10 belong to neither set, and neither is marked to stand
// in for them.
constexpr std::array<PageSet, 2> kHairSets{{
    {.firstPage = 1,
     .lastPage = 5,
     .firstValue = 2,
     .lastPageCells = 19,
     .markerRanges = kFemaleHairMarks,
     .item = &GS::hair,
     .button = "femalebt"},
    {.firstPage = 11,
     .lastPage = 14,
     .firstValue = 102,
     .lastPageCells = 7,
     .markerRanges = kMaleHairMarks,
     .item = &GS::hair,
     .button = "malebt"},
}};
// Both children of a thumbnail show the cell's one value, so front and back hair stay a matching
// pair.
constexpr std::array<std::string_view, 2> kHairPictures{"hair", "backhair"};
// Front and back hair take the same colour member, while the skin clip sits directly in the
// thumbnail and follows the character's skin.
constexpr std::array<ColourChild, 3> kHairColours{{
    {"hair/hairc", &GS::haircolor},
    {"backhair/hairc", &GS::haircolor},
    {"skinc", &GS::skincolor},
}};
// The set indicator shows the set's place in the list, 1 or 2, and not its first page, so the
// order of the sets matters to it.
constexpr PageGrid kHairGrid{
    .counter = &GS::hairpage,
    .sets = kHairSets,
    .cells = 20,
    .cellButtons = numberedNames<"hairbt", 20>,
    .thumbnails = numberedNames<"item", 20>,
    .pictures = kHairPictures,
    .thumbColours = kHairColours,
    .marker = "hairselected",
    .setIndicator = "genderthingy",
};
// The value map makes button 1 write 8 and button 2 write 1; from button 9 on, number and value
// agree.
constexpr std::array<ChoiceButtons, 1> kHairChoices{{
    {.buttons = numberedNames<"colorbt", 12>,
     .values = kColourOrder,
     .indicator = "haircolors",
     .target = &GS::haircolor},
}};

// ---------------------------------------------------------------- face

constexpr std::array<PageSet, 1> kEyeSets{{{.firstPage = 1, .lastPage = 7, .item = &GS::eyes}}};
// The child is named "eye" like the thumbnails' own prefix, but it is the clip inside each of
// them.
constexpr std::array<std::string_view, 1> kEyePictures{"eye"};
// The thumbnails wear eye 1's colour in each colour mode, so a colour given to eye 2 alone leaves
// them as they were.
constexpr std::array<ColourChild, 1> kEyeColours{{{"eye/eyec", &GS::eyescolor}}};
// Seven full pages of 16 hold the values 1 to 112, with the marker range on each page equal to its
// cells' values.
constexpr PageGrid kEyesGrid{
    .counter = &GS::eyepage,
    .sets = kEyeSets,
    .cells = 16,
    .cellButtons = numberedNames<"eyebt", 16>,
    .thumbnails = numberedNames<"eye", 16>,
    .pictures = kEyePictures,
    .thumbColours = kEyeColours,
    .marker = "eyesselected",
};
// One press may have to write two members, so there is no target but a pair of functions: mode 1
// writes both eyes, mode 2 eye 1, mode 3 eye 2. The indicator reads through the matching function,
// which gives eye 2's colour in mode 3 and eye 1's otherwise.
constexpr std::array<ChoiceButtons, 1> kEyesChoices{{
    {.buttons = numberedNames<"eyecolorbt", 12>,
     .values = kColourOrder,
     .indicator = "eyecolors",
     .write = writeEyeColour,
     .current = shownEyeColour},
}};

// Values start at the default 1, so four full pages of 20 run from 1 to 80, and page 4 begins at 1
// + 3 * 20 = 61.
constexpr std::array<PageSet, 1> kMouthSets{{{.firstPage = 1, .lastPage = 4, .item = &GS::mouth}}};
// With no pictures listed, the thumbnail clip itself shows the value. Each page is full, so the
// draw can leave the cells' visibility alone; a short last page would need `showsCells` back on,
// or the cells hidden there would stay hidden on the other pages.
constexpr PageGrid kMouthGrid{
    .counter = &GS::mouthpage,
    .sets = kMouthSets,
    .cells = 20,
    .cellButtons = numberedNames<"mouthbt", 20>,
    .thumbnails = numberedNames<"mouth", 20>,
    .showsCells = false,
    .marker = "mouthselected",
};
// The buttons read none, low, medium, high.
constexpr std::array<std::int64_t, 4> kBlushOrder{4, 1, 2, 3};
// Through the order above, the first button, none, writes 4, so no blush is stored as 4 and not as
// 0.
constexpr std::array<ChoiceButtons, 1> kMouthChoices{{
    {.buttons = numberedNames<"blushbt", 4>, .values = kBlushOrder, .indicator = "blushpick", .target = &GS::blush},
}};

// The two face accessories are one family of pages.
constexpr std::array<std::string_view, 1> kShadesPictures{"shades"};

// Three full pages of 20 starting at 2 run to 61; page 3 begins at 2 + 2 * 20 = 42. Value 1 has no
// cell, and the marker range is what ties it to page 1.
constexpr std::array<PageSet, 1> kShadesSets{{
    {.firstPage = 1,
     .lastPage = 3,
     .firstValue = 2,
     .markerRanges = kFromOneTo21,
     .item = &GS::shades,
     .colour = &GS::shadescolor},
}};
// The colour is named outright; a null one would come to the same member here, as the grid's
// single set carries it.
constexpr std::array<ColourChild, 1> kShadesColours{{{"shades/shadesc", &GS::shadescolor}}};
// This grid has a page counter of its own, so turning its pages leaves the second accessory's page
// where it was.
constexpr PageGrid kShadesGrid{
    .counter = &GS::shadespage,
    .sets = kShadesSets,
    .cells = 20,
    .cellButtons = numberedNames<"shadesbt", 20>,
    .thumbnails = numberedNames<"shades", 20>,
    .pictures = kShadesPictures,
    .thumbColours = kShadesColours,
    .marker = "shadesselected",
};
// Four buttons write 1 to 4 into the first accessory's colour, whatever the second one wears.
constexpr std::array<ChoiceButtons, 1> kShadesChoices{{
    {.buttons = numberedNames<"shadescolorbt", 4>,
     .values = kOneToFour,
     .indicator = "colorpick",
     .target = &GS::shadescolor},
}};

// The numbering is the first accessory's, so a value stands on the same page and cell in both;
// what differs is the member written and its colour.
constexpr std::array<PageSet, 1> kShadesXSets{{
    {.firstPage = 1,
     .lastPage = 3,
     .firstValue = 2,
     .markerRanges = kFromOneTo21,
     .item = &GS::shadesx,
     .colour = &GS::shadesxcolor},
}};
// The path is the same as for the first accessory, since the thumbnails are built alike; the
// colour member must be this accessory's own.
constexpr std::array<ColourChild, 1> kShadesXColours{{{"shades/shadesc", &GS::shadesxcolor}}};
// The suffix "a" gives the cell buttons names that differ from the first accessory's, while the
// thumbnails share theirs. Copying a row between the two grids has to keep the suffix, the counter
// and the marker in step.
constexpr PageGrid kShadesXGrid{
    .counter = &GS::shadespagea,
    .sets = kShadesXSets,
    .cells = 20,
    .cellButtons = numberedNames<"shadesbt", 20, "a">,
    .thumbnails = numberedNames<"shades", 20>,
    .pictures = kShadesPictures,
    .thumbColours = kShadesXColours,
    .marker = "shadesxselected",
};
// The indicator has its own name too, ending in x, so the first accessory's clip name won't do
// here.
constexpr std::array<ChoiceButtons, 1> kShadesXChoices{{
    {.buttons = numberedNames<"shadesxcolorbt", 4>,
     .values = kOneToFour,
     .indicator = "colorpickx",
     .target = &GS::shadesxcolor},
}};

// ---------------------------------------------------------------- clothes

constexpr std::array<MarkerRange, 1> kMaleArmorMarks{{{1, 101, 117}}};
// Both sets begin at page 1, so the selector decides which one is shown. The first holds 2 to 81
// on five pages, the second 102 to 165 on four: with the counter at 2, cell 1 writes 18 in the one
// and 118 in the other. Both write the same attribute, so picking from one set replaces a choice
// from the other.
constexpr std::array<PageSet, 2> kClothesSets{{
    {.firstPage = 1,
     .lastPage = 5,
     .firstValue = 2,
     .markerRanges = kFromOneTo17,
     .item = &GS::armor,
     .button = "genderbt",
     .selectorValue = 1},
    {.firstPage = 1,
     .lastPage = 4,
     .firstValue = 102,
     .markerRanges = kMaleArmorMarks,
     .item = &GS::armor,
     .button = "genderbt2",
     .selectorValue = 2},
}};
// One outfit is drawn in eight pieces, and each piece is set to the same value.
constexpr std::array<std::string_view, 8> kClothesPictures{"body",  "belt",     "shoulder",     "hand",
                                                           "thigh", "backhand", "backshoulder", "backthigh"};
// Seven pieces have a skin clip, and the belt has none; all eight have a cloth clip. The array's
// size must match the rows: with too few, the rest would be filled silently with empty paths.
constexpr std::array<ColourChild, 15> kClothesColours{{
    {"body/skinc", &GS::skincolor},
    {"shoulder/skinc", &GS::skincolor},
    {"hand/skinc", &GS::skincolor},
    {"thigh/skinc", &GS::skincolor},
    {"backhand/skinc", &GS::skincolor},
    {"backshoulder/skinc", &GS::skincolor},
    {"backthigh/skinc", &GS::skincolor},
    {"body/armorc", &GS::armorcolor},
    {"belt/armorc", &GS::armorcolor},
    {"shoulder/armorc", &GS::armorcolor},
    {"hand/armorc", &GS::armorcolor},
    {"thigh/armorc", &GS::armorcolor},
    {"backhand/armorc", &GS::armorcolor},
    {"backshoulder/armorc", &GS::armorcolor},
    {"backthigh/armorc", &GS::armorcolor},
}};
// One counter serves both sets, and the selector says how to read it.
constexpr PageGrid kClothesGrid{
    .counter = &GS::armorpage,
    .selector = &GS::genderpage,
    .sets = kClothesSets,
    .cells = 16,
    .cellButtons = numberedNames<"armorbt", 16>,
    .thumbnails = numberedNames<"clothes", 16>,
    .pictures = kClothesPictures,
    .thumbColours = kClothesColours,
    .marker = "armorselected",
    .setIndicator = "genderthingyx",
};
// This row has three buttons, so it views just the first three values; the button names and the
// values have to be equally many.
constexpr std::array<ChoiceButtons, 1> kClothesChoices{{
    {.buttons = numberedNames<"armorcolorbt", 3>,
     .values = std::span(kOneToSix).first(3),
     .indicator = "armorcolors",
     .target = &GS::armorcolor},
}};

// ---------------------------------------------------------------- hats, weapons, capes

// One catalogue of two layers, each layer with its own item and colour; the
// layer buttons choose which one the cells and colours write, the
// thumbnails wear and the marker follows. A switch holding anything but 1
// edits layer 2.
struct Layer {
    // Item and colour are kept together so that a switch of layer moves the cells, the marker and
    // the tint at once.
    SlotMember item, colour;
    std::string_view button;
};
// Both layers get the same pages and numbering and differ just in their members, button and
// selector value. It is evaluated at compile time, so the grids can keep spans over the arrays it
// fills.
constexpr std::array<PageSet, 2> layers(const std::int64_t lastPage, const int lastPageCells, const Layer first,
                                        const Layer second) {
    // The page counts are captured by value, so the two calls below can differ only in their layer
    // and selector value.
    const auto set = [=](const Layer& l, const std::int64_t value) {
        // Cells start at 2 on pages of 16, so page 1 holds 2 to 17 and its marker range adds 1.
        // Layer 2 alone is the fallback: a selector of 0 or 7 matches neither value and shows
        // layer 2, whereas without the fallback it would show no set.
        return PageSet{.firstPage = 1,
                       .lastPage = lastPage,
                       .firstValue = 2,
                       .lastPageCells = lastPageCells,
                       .markerRanges = kFromOneTo17,
                       .item = l.item,
                       .colour = l.colour,
                       .button = l.button,
                       .selectorValue = value,
                       .otherwise = value == 2};
    };
    // The order is seen on screen, as the set indicator shows the place in this array: layer 1
    // must come first to be shown as 1.
    return {set(first, 1), set(second, 2)};
}
// A thumbnail's tint follows the layer shown.
constexpr std::array<ColourChild, 1> layerColour(const std::string_view path) { return {{{path, nullptr}}}; }

// Page 8 starts at 2 + 7 * 16 = 114 and shows 4 cells, so the last hat is 117.
constexpr std::array<PageSet, 2> kHatLayers =
    layers(8, 4, {&GS::hat, &GS::hatcolor, "hatequip1"}, {&GS::hatx, &GS::hatxcolor, "hatequip2"});
constexpr std::array<std::string_view, 1> kHatPictures{"hat"};
// The path carries no colour of its own; the null member stands for the shown layer's, so a switch
// of layer changes the tint without a second row.
constexpr std::array<ColourChild, 1> kHatColours = layerColour("hat/hatc");
// The counter is shared by both layers, so switching layer keeps the page number; just the
// attribute behind the cells changes.
constexpr PageGrid kHatsGrid{
    .counter = &GS::hatpage,
    .selector = &GS::hatequippage,
    .sets = kHatLayers,
    .cells = 16,
    .cellButtons = numberedNames<"hatbt", 16>,
    .thumbnails = numberedNames<"hat", 16>,
    .pictures = kHatPictures,
    .thumbColours = kHatColours,
    .marker = "hatselected",
    .setIndicator = "hatthingy",
};
// With no target, a press goes to the shown layer's colour: button 3 writes 3 into `hatcolor` on
// layer 1 and into `hatxcolor` on layer 2.
constexpr std::array<ChoiceButtons, 1> kHatsChoices{{
    {.buttons = numberedNames<"hatcolorbt", 4>, .values = kOneToFour, .indicator = "hatcolorpick"},
}};

// The 0 means a full last page, not an empty one: page 6 holds 82 to 97.
constexpr std::array<PageSet, 2> kWeaponLayers =
    layers(6, 0, {&GS::weapon, &GS::weaponcolor, "weaponequip1"}, {&GS::weaponx, &GS::weaponxcolor, "weaponequip2"});
constexpr std::array<std::string_view, 1> kWeaponPictures{"weapon"};
// The tinted clip is called "sword" for each weapon, unlike the other pages, where the name ends
// in c.
constexpr std::array<ColourChild, 1> kWeaponColours = layerColour("weapon/sword");
// The selector picks the layer first, and then the counter picks the page within it.
constexpr PageGrid kWeaponsGrid{
    .counter = &GS::weaponpage,
    .selector = &GS::weaponequippage,
    .sets = kWeaponLayers,
    .cells = 16,
    .cellButtons = numberedNames<"weaponbt", 16>,
    .thumbnails = numberedNames<"weapon", 16>,
    .pictures = kWeaponPictures,
    .thumbColours = kWeaponColours,
    .marker = "weaponselected",
    .setIndicator = "weaponthingy",
};
// The name field follows the shown layer's colour: value 4 reads FIRE, entry 3 of the names
// counted from 0. A value outside 1 to 6 leaves the text as it was.
constexpr std::array<ChoiceButtons, 1> kWeaponsChoices{{
    {.buttons = numberedNames<"weaponcolorbt", 6>,
     .values = kOneToSix,
     .indicator = "weaponcolorxxx",
     .nameText = "elementa",
     .names = kWeaponColourNames},
}};

// Page 5 starts at 2 + 4 * 16 = 66 and shows 15 of its 16 cells, so the last cape is 80.
constexpr std::array<PageSet, 2> kCapeLayers =
    layers(5, 15, {&GS::cape, &GS::capecolor, "capeequip1"}, {&GS::capex, &GS::capexcolor, "capeequip2"});
constexpr std::array<std::string_view, 1> kCapePictures{"cape"};
constexpr std::array<ColourChild, 1> kCapeColours = layerColour("cape/capec");
// The last page hides one cell, so the draw must show the cells again on the way back to a full
// page; `showsCells` is therefore left at its default.
constexpr PageGrid kCapesGrid{
    .counter = &GS::capepage,
    .selector = &GS::capeequippage,
    .sets = kCapeLayers,
    .cells = 16,
    .cellButtons = numberedNames<"capebt", 16>,
    .thumbnails = numberedNames<"cape", 16>,
    .pictures = kCapePictures,
    .thumbColours = kCapeColours,
    .marker = "capeselected",
    .setIndicator = "capethingy",
};
// The target is again the shown layer's colour, so no row per layer is needed.
constexpr std::array<ChoiceButtons, 1> kCapesChoices{{
    {.buttons = numberedNames<"capecolorbt", 4>, .values = kOneToFour, .indicator = "capecolorpick"},
}};

// ---------------------------------------------------------------- pet, profile

constexpr std::array<PageSet, 1> kPetSets{{{.firstPage = 1, .lastPage = 6, .item = &GS::pet}}};
// The picture is a child of the thumbnail with the same name as the thumbnails' prefix, so the two
// aren't interchangeable.
constexpr std::array<std::string_view, 1> kPetPictures{"pet"};
// Six full pages of 20 hold the pets 1 to 120, so there are no spare cells to hide or show again.
// The page sheet takes the counter as its frame and so needs a frame for each of the six pages.
constexpr PageGrid kPetGrid{
    .counter = &GS::petpage,
    .sets = kPetSets,
    .cells = 20,
    .cellButtons = numberedNames<"petbt", 20>,
    .thumbnails = numberedNames<"pet", 20>,
    .pictures = kPetPictures,
    .showsCells = false,
    .marker = "petselected",
    .pageSheet = "petthingy",
};
// The target is the pet's position attribute and not the pet itself, so a press here leaves the
// chosen pet alone.
constexpr std::array<ChoiceButtons, 1> kPetChoices{{
    {.buttons = numberedNames<"petposbt", 4>, .values = kOneToFour, .indicator = "petposition", .target = &GS::peton},
}};

// Page 18 starts at 1 + 17 * 9 = 154 and shows 8 cells, so the last wallpaper is 161. A new
// wallpaper would fill the page's ninth cell; the one after that needs another page.
constexpr std::array<PageSet, 1> kWallpaperSets{
    {{.firstPage = 1, .lastPage = 18, .lastPageCells = 8, .item = &GS::wallpaper}}};
constexpr std::array<std::string_view, 1> kWallpaperPictures{"bgx"};
// The smallest grid, with nine cells; its short last page relies on the draw showing the cells
// again on the other pages.
constexpr PageGrid kProfileGrid{
    .counter = &GS::wppage,
    .sets = kWallpaperSets,
    .cells = 9,
    .cellButtons = numberedNames<"bgbt", 9>,
    .thumbnails = numberedNames<"bg", 9>,
    .pictures = kWallpaperPictures,
    .marker = "bgselected",
};
// The element is written as 1 to 6 and named by the profile's own list: button 6 stores 6 and
// shows NEUTRAL.
constexpr std::array<ChoiceButtons, 1> kProfileChoices{{
    {.buttons = numberedNames<"elementbt", 6>,
     .values = kOneToSix,
     .indicator = "elementxxx",
     .target = &GS::element,
     .nameText = "elementx",
     .names = kElementNames},
}};

// Every grid names one button per cell, and a thumbnail per cell where it has any.
constexpr bool cellsNamed(const PageGrid& g) {
    // Cells are looked up by number in these spans, which do no bounds check, so a list one name
    // short would be read past its end. An empty thumbnail list is allowed and means the page has
    // none.
    return g.cellButtons.size() == static_cast<std::size_t>(g.cells) &&
           (g.thumbnails.empty() || g.thumbnails.size() == g.cellButtons.size());
}
// A mismatch stops the build. The grids are listed by hand, so a new one is checked only once it
// is added here.
static_assert(cellsNamed(kPresetsGrid) && cellsNamed(kBodyGrid) && cellsNamed(kHairGrid) && cellsNamed(kEyesGrid) &&
              cellsNamed(kMouthGrid) && cellsNamed(kShadesGrid) && cellsNamed(kShadesXGrid) &&
              cellsNamed(kClothesGrid) && cellsNamed(kHatsGrid) && cellsNamed(kWeaponsGrid) && cellsNamed(kCapesGrid) &&
              cellsNamed(kPetGrid) && cellsNamed(kProfileGrid));

}  // namespace

// The body page takes two panel frames, 6 and 7, so `panelFrame` equals `custompage` up to 6 and
// is one more from 7 on: hair is page 7 on frame 8. The four face rows share marker frame 4; just
// the eyes row has a tab, and its entry wires the strip that leads to the others. The array's size
// must match the rows, as a missing row would leave an empty one with `custompage` 0. Designated
// initialisers must keep the order in which the fields are declared.
std::span<const PageSpec> editorPages() {
    // Made once and never changed: the engine's handlers keep references to rows.
    static const std::array<PageSpec, 13> pages{{
        {.custompage = 5,
         .panelFrame = 5,
         .markerFrame = 1,
         .name = "presets",
         .tab = "presetsbt",
         .tabHandler = "presetsbtx",
         .next = "nextbto",
         .prev = "prevbto",
         .grid = &kPresetsGrid,
         .entry = presetsEntry,
         .draw = presetsDraw,
         .press = presetsPress,
         .pageTurned = presetsPageTurned},
        {.custompage = 6,
         .panelFrame = 6,
         .markerFrame = 2,
         .name = "body",
         .tab = "bodybt",
         .tabHandler = "bodybtx",
         .next = "nextbtf",
         .prev = "prevbtf",
         .secondFrame = 7,
         .drawnOnSecond = true,
         .grid = &kBodyGrid,
         .choices = kBodyChoices,
         .entry = bodyEntry,
         .draw = bodyDraw,
         .secondEntry = bodyWideEntry},
        {.custompage = 7,
         .panelFrame = 8,
         .markerFrame = 3,
         .name = "hair",
         .tab = "hairbt",
         .tabHandler = "hairbtx",
         .next = "nextbt",
         .prev = "prevbt",
         .grid = &kHairGrid,
         .choices = kHairChoices},
        {.custompage = 8,
         .panelFrame = 9,
         .markerFrame = 4,
         .name = "eyes",
         .tab = "facebt",
         .tabHandler = "facebtx",
         .subTab = "eyesbt",
         .next = "nextbta",
         .prev = "prevbta",
         .grid = &kEyesGrid,
         .choices = kEyesChoices,
         .entry = eyesEntry},
        {.custompage = 9,
         .panelFrame = 10,
         .markerFrame = 4,
         .name = "mouth",
         .subTab = "mouthbt",
         .next = "nextbtb",
         .prev = "prevbtb",
         .grid = &kMouthGrid,
         .choices = kMouthChoices},
        {.custompage = 10,
         .panelFrame = 11,
         .markerFrame = 4,
         .name = "accessory1",
         .subTab = "acc1bt",
         .next = "nextbtc",
         .prev = "prevbtc",
         .grid = &kShadesGrid,
         .choices = kShadesChoices},
        {.custompage = 11,
         .panelFrame = 12,
         .markerFrame = 4,
         .name = "accessory2",
         .subTab = "acc2bt",
         .next = "nextbtd",
         .prev = "prevbtd",
         .grid = &kShadesXGrid,
         .choices = kShadesXChoices},
        {.custompage = 12,
         .panelFrame = 13,
         .markerFrame = 5,
         .name = "clothes",
         .tab = "clothesbt",
         .tabHandler = "clothesbtx",
         .next = "nextbte",
         .prev = "prevbte",
         .grid = &kClothesGrid,
         .choices = kClothesChoices},
        {.custompage = 13,
         .panelFrame = 14,
         .markerFrame = 6,
         .name = "hats",
         .tab = "hatsbt",
         .tabHandler = "hatsbtx",
         .next = "nextbtg",
         .prev = "prevbtg",
         .grid = &kHatsGrid,
         .choices = kHatsChoices},
        {.custompage = 14,
         .panelFrame = 15,
         .markerFrame = 7,
         .name = "weapons",
         .tab = "weaponbt",
         .tabHandler = "weaponbtx",
         .next = "nextbth",
         .prev = "prevbth",
         .grid = &kWeaponsGrid,
         .choices = kWeaponsChoices},
        {.custompage = 15,
         .panelFrame = 16,
         .markerFrame = 8,
         .name = "capes",
         .tab = "capebt",
         .tabHandler = "capebtx",
         .next = "nextbtz",
         .prev = "prevbtz",
         .grid = &kCapesGrid,
         .choices = kCapesChoices},
        {.custompage = 16,
         .panelFrame = 17,
         .markerFrame = 9,
         .name = "pet",
         .tab = "petbt",
         .tabHandler = "petbtx",
         .next = "nextbty",
         .prev = "prevbty",
         .grid = &kPetGrid,
         .choices = kPetChoices,
         .entry = petEntry,
         .draw = petDraw,
         .press = petPress},
        {.custompage = 17,
         .panelFrame = kProfileFrame,
         .markerFrame = 10,
         .name = "profile",
         .tab = "profilebt",
         .tabHandler = "profilebtx",
         .next = "nextbtw",
         .prev = "prevbtw",
         .secondFrame = kCardViewFrame,
         .grid = &kProfileGrid,
         .choices = kProfileChoices,
         .entry = profileEntry,
         .leave = profileLeave,
         .secondEntry = enterCardView},
    }};
    // The span points into the static array, so it and pointers to its rows stay valid after the
    // return.
    return pages;
}

}  // namespace kl
