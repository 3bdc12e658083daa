// The editor's pages, one row each. The engine (editor_panel.cpp), the
// creation screen's tabs and the redraw read only this table; a page's own
// file adds hooks where it does more than the engine.
#include <vector>

#include "editor/editor_panel.h"
#include "editor/pages.h"
#include "rules/game_state.h"

namespace kl {

namespace {

// The hair and eye colour buttons in the order they stand.
const std::vector<std::int64_t> kColourOrder{8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};

// The weapon colours are named after elements, in an order of their own.
const std::vector<std::string_view> kWeaponColourNames{"NEUTRAL", "WATER", "WIND", "FIRE", "LIGHT", "DARKNESS"};
const std::vector<std::string_view> kElementNames{"WATER", "WIND", "FIRE", "LIGHT", "DARKNESS", "NEUTRAL"};

std::vector<PageSpec> makePages() {
    std::vector<PageSpec> pages;

    pages.push_back({
        .custompage = 5,
        .panelFrame = 5,
        .markerFrame = 1,
        .name = "presets",
        .tab = "presetsbt",
        .tabHandler = "presetsbtx",
        .counter = &GameState::presetpage,
        .selector = &GameState::genderpresetpage,
        .sets = {{.firstPage = 1, .lastPage = 2, .button = "femalebto", .selectorValue = 1},
                 {.firstPage = 1, .lastPage = 2, .button = "malebto", .selectorValue = 2}},
        .cells = 20,
        .cellButton = "presetbt",
        .next = "nextbto",
        .prev = "prevbto",
        .setIndicator = "genderthingy2",
        .entry = presetsEntry,
        .draw = presetsDraw,
        .press = presetsPress,
        .pageTurned = presetsPageTurned,
    });

    pages.push_back({
        .custompage = 6,
        .panelFrame = 6,
        .markerFrame = 2,
        .name = "body",
        .tab = "bodybt",
        .tabHandler = "bodybtx",
        .secondFrame = 7,
        .drawnOnSecond = true,
        .secondEntry = bodyWideEntry,
        .counter = &GameState::posepage,
        .sets = {{.firstPage = 1, .lastPage = 8, .firstValue = 1, .item = &GameState::pose}},
        .cells = 16,
        .cellButton = "posebt",
        .showsCells = false,
        .marker = "poseselected",
        .next = "nextbtf",
        .prev = "prevbtf",
        .pageSheet = "poseshow",
        .choices = {{.button = "heightbt",
                     .values = {5, 4, 3, 1, 2},
                     .indicator = "heightthingy",
                     .target = &GameState::heightx}},
        .entry = bodyEntry,
        .draw = bodyDraw,
    });

    pages.push_back({
        .custompage = 7,
        .panelFrame = 8,
        .markerFrame = 3,
        .name = "hair",
        .tab = "hairbt",
        .tabHandler = "hairbtx",
        .counter = &GameState::hairpage,
        .sets = {{.firstPage = 1,
                  .lastPage = 5,
                  .firstValue = 2,
                  .lastPageCells = 19,
                  .markerRanges = {{1, 1, 21}, {5, 82, 100}},
                  .item = &GameState::hair,
                  .button = "femalebt"},
                 {.firstPage = 11,
                  .lastPage = 14,
                  .firstValue = 102,
                  .lastPageCells = 7,
                  .markerRanges = {{11, 101, 121}},
                  .item = &GameState::hair,
                  .button = "malebt"}},
        .cells = 20,
        .cellButton = "hairbt",
        .thumbnail = "item",
        .pictures = {"hair", "backhair"},
        .thumbColours = {{"hair/hairc", &GameState::haircolor},
                         {"backhair/hairc", &GameState::haircolor},
                         {"skinc", &GameState::skincolor}},
        .marker = "hairselected",
        .next = "nextbt",
        .prev = "prevbt",
        .setIndicator = "genderthingy",
        .choices =
            {{.button = "colorbt", .values = kColourOrder, .indicator = "haircolors", .target = &GameState::haircolor}},
    });

    pages.push_back({
        .custompage = 8,
        .panelFrame = 9,
        .markerFrame = 4,
        .name = "eyes",
        .tab = "facebt",
        .tabHandler = "facebtx",
        .subTab = "eyesbt",
        .counter = &GameState::eyepage,
        .sets = {{.firstPage = 1, .lastPage = 7, .firstValue = 1, .item = &GameState::eyes}},
        .cells = 16,
        .cellButton = "eyebt",
        .thumbnail = "eye",
        .pictures = {"eye"},
        .thumbColours = {{"eye/eyec", &GameState::eyescolor}},
        .marker = "eyesselected",
        .next = "nextbta",
        .prev = "prevbta",
        .choices = {{.button = "eyecolorbt",
                     .values = kColourOrder,
                     .indicator = "eyecolors",
                     .write = writeEyeColour,
                     .current = shownEyeColour}},
        .entry = eyesEntry,
    });

    pages.push_back({
        .custompage = 9,
        .panelFrame = 10,
        .markerFrame = 4,
        .name = "mouth",
        .subTab = "mouthbt",
        .counter = &GameState::mouthpage,
        .sets = {{.firstPage = 1, .lastPage = 4, .firstValue = 1, .item = &GameState::mouth}},
        .cells = 20,
        .cellButton = "mouthbt",
        .thumbnail = "mouth",
        .showsCells = false,
        .marker = "mouthselected",
        .next = "nextbtb",
        .prev = "prevbtb",
        // The buttons read none, low, medium, high.
        .choices =
            {{.button = "blushbt", .values = {4, 1, 2, 3}, .indicator = "blushpick", .target = &GameState::blush}},
    });

    // The two face accessories are one family of pages.
    struct Accessory {
        std::int64_t custompage;
        int panelFrame;
        std::string_view subTab;
        CounterMember counter;
        SlotMember item, colour;
        std::string_view cellSuffix, marker, next, prev, colourButton, indicator;
    };
    for (const Accessory& a : {
             Accessory{10, 11, "acc1bt", &GameState::shadespage, &GameState::shades, &GameState::shadescolor, "",
                       "shadesselected", "nextbtc", "prevbtc", "shadescolorbt", "colorpick"},
             Accessory{11, 12, "acc2bt", &GameState::shadespagea, &GameState::shadesx, &GameState::shadesxcolor, "a",
                       "shadesxselected", "nextbtd", "prevbtd", "shadesxcolorbt", "colorpickx"},
         }) {
        pages.push_back({
            .custompage = a.custompage,
            .panelFrame = a.panelFrame,
            .markerFrame = 4,
            .name = a.custompage == 10 ? "accessory1" : "accessory2",
            .subTab = a.subTab,
            .counter = a.counter,
            .sets = {{.firstPage = 1,
                      .lastPage = 3,
                      .firstValue = 2,
                      .markerRanges = {{1, 1, 21}},
                      .item = a.item,
                      .colour = a.colour}},
            .cells = 20,
            .cellButton = "shadesbt",
            .cellSuffix = a.cellSuffix,
            .thumbnail = "shades",
            .pictures = {"shades"},
            .thumbColours = {{"shades/shadesc", a.colour}},
            .marker = a.marker,
            .next = a.next,
            .prev = a.prev,
            .choices =
                {{.button = a.colourButton, .values = {1, 2, 3, 4}, .indicator = a.indicator, .target = a.colour}},
        });
    }

    pages.push_back({
        .custompage = 12,
        .panelFrame = 13,
        .markerFrame = 5,
        .name = "clothes",
        .tab = "clothesbt",
        .tabHandler = "clothesbtx",
        .counter = &GameState::armorpage,
        .selector = &GameState::genderpage,
        .sets = {{.firstPage = 1,
                  .lastPage = 5,
                  .firstValue = 2,
                  .markerRanges = {{1, 1, 17}},
                  .item = &GameState::armor,
                  .button = "genderbt",
                  .selectorValue = 1},
                 {.firstPage = 1,
                  .lastPage = 4,
                  .firstValue = 102,
                  .markerRanges = {{1, 101, 117}},
                  .item = &GameState::armor,
                  .button = "genderbt2",
                  .selectorValue = 2}},
        .cells = 16,
        .cellButton = "armorbt",
        .thumbnail = "clothes",
        .pictures = {"body", "belt", "shoulder", "hand", "thigh", "backhand", "backshoulder", "backthigh"},
        .thumbColours = {{"body/skinc", &GameState::skincolor},
                         {"shoulder/skinc", &GameState::skincolor},
                         {"hand/skinc", &GameState::skincolor},
                         {"thigh/skinc", &GameState::skincolor},
                         {"backhand/skinc", &GameState::skincolor},
                         {"backshoulder/skinc", &GameState::skincolor},
                         {"backthigh/skinc", &GameState::skincolor},
                         {"body/armorc", &GameState::armorcolor},
                         {"belt/armorc", &GameState::armorcolor},
                         {"shoulder/armorc", &GameState::armorcolor},
                         {"hand/armorc", &GameState::armorcolor},
                         {"thigh/armorc", &GameState::armorcolor},
                         {"backhand/armorc", &GameState::armorcolor},
                         {"backshoulder/armorc", &GameState::armorcolor},
                         {"backthigh/armorc", &GameState::armorcolor}},
        .marker = "armorselected",
        .next = "nextbte",
        .prev = "prevbte",
        .setIndicator = "genderthingyx",
        .choices = {{.button = "armorcolorbt",
                     .values = {1, 2, 3},
                     .indicator = "armorcolors",
                     .target = &GameState::armorcolor}},
    });

    // Hats, weapons and capes: one catalogue of two layers, each layer with
    // its own item and colour; the layer buttons choose which one the cells
    // and colours write, the thumbnails wear and the marker follows.
    struct Layered {
        std::int64_t custompage;
        int panelFrame, markerFrame;
        std::string_view name, tab, tabHandler;
        CounterMember counter, selector;
        std::int64_t lastPage;
        int lastPageCells;
        SlotMember item1, colour1, item2, colour2;
        std::string_view layer1, layer2, layerIndicator;
        std::string_view cellButton, thumbnail, picture, colourChild, marker, next, prev;
        std::string_view colourButton, colourIndicator;
        int colours;
        std::vector<std::string_view> colourNames;
        std::string_view colourNameText;
    };
    for (const Layered& l : {
             Layered{13,
                     14,
                     6,
                     "hats",
                     "hatsbt",
                     "hatsbtx",
                     &GameState::hatpage,
                     &GameState::hatequippage,
                     8,
                     4,
                     &GameState::hat,
                     &GameState::hatcolor,
                     &GameState::hatx,
                     &GameState::hatxcolor,
                     "hatequip1",
                     "hatequip2",
                     "hatthingy",
                     "hatbt",
                     "hat",
                     "hat",
                     "hat/hatc",
                     "hatselected",
                     "nextbtg",
                     "prevbtg",
                     "hatcolorbt",
                     "hatcolorpick",
                     4,
                     {},
                     ""},
             Layered{14,
                     15,
                     7,
                     "weapons",
                     "weaponbt",
                     "weaponbtx",
                     &GameState::weaponpage,
                     &GameState::weaponequippage,
                     6,
                     0,
                     &GameState::weapon,
                     &GameState::weaponcolor,
                     &GameState::weaponx,
                     &GameState::weaponxcolor,
                     "weaponequip1",
                     "weaponequip2",
                     "weaponthingy",
                     "weaponbt",
                     "weapon",
                     "weapon",
                     "weapon/sword",
                     "weaponselected",
                     "nextbth",
                     "prevbth",
                     "weaponcolorbt",
                     "weaponcolorxxx",
                     6,
                     kWeaponColourNames,
                     "elementa"},
             Layered{15,
                     16,
                     8,
                     "capes",
                     "capebt",
                     "capebtx",
                     &GameState::capepage,
                     &GameState::capeequippage,
                     5,
                     15,
                     &GameState::cape,
                     &GameState::capecolor,
                     &GameState::capex,
                     &GameState::capexcolor,
                     "capeequip1",
                     "capeequip2",
                     "capethingy",
                     "capebt",
                     "cape",
                     "cape",
                     "cape/capec",
                     "capeselected",
                     "nextbtz",
                     "prevbtz",
                     "capecolorbt",
                     "capecolorpick",
                     4,
                     {},
                     ""},
         }) {
        const auto layer = [&l](SlotMember item, SlotMember colour, std::string_view button, std::int64_t value) {
            return PageSet{.firstPage = 1,
                           .lastPage = l.lastPage,
                           .firstValue = 2,
                           .lastPageCells = l.lastPageCells,
                           .markerRanges = {{1, 1, 17}},
                           .item = item,
                           .colour = colour,
                           .button = button,
                           .selectorValue = value};
        };
        std::vector<std::int64_t> colours;
        for (int c = 1; c <= l.colours; ++c) colours.push_back(c);
        pages.push_back({
            .custompage = l.custompage,
            .panelFrame = l.panelFrame,
            .markerFrame = l.markerFrame,
            .name = l.name,
            .tab = l.tab,
            .tabHandler = l.tabHandler,
            .counter = l.counter,
            .selector = l.selector,
            .sets = {layer(l.item1, l.colour1, l.layer1, 1), layer(l.item2, l.colour2, l.layer2, 2)},
            .cells = 16,
            .cellButton = l.cellButton,
            .thumbnail = l.thumbnail,
            .pictures = {l.picture},
            .thumbColours = {{l.colourChild, nullptr}},
            .marker = l.marker,
            .next = l.next,
            .prev = l.prev,
            .setIndicator = l.layerIndicator,
            .choices = {{.button = l.colourButton,
                         .values = colours,
                         .indicator = l.colourIndicator,
                         .nameText = l.colourNameText,
                         .names = l.colourNames}},
        });
    }

    pages.push_back({
        .custompage = 16,
        .panelFrame = 17,
        .markerFrame = 9,
        .name = "pet",
        .tab = "petbt",
        .tabHandler = "petbtx",
        .counter = &GameState::petpage,
        .sets = {{.firstPage = 1, .lastPage = 6, .firstValue = 1, .item = &GameState::pet}},
        .cells = 20,
        .cellButton = "petbt",
        .thumbnail = "pet",
        .pictures = {"pet"},
        .showsCells = false,
        .marker = "petselected",
        .next = "nextbty",
        .prev = "prevbty",
        .pageSheet = "petthingy",
        .choices =
            {{.button = "petposbt", .values = {1, 2, 3, 4}, .indicator = "petposition", .target = &GameState::peton}},
        .entry = petEntry,
        .draw = petDraw,
        .press = petPress,
    });

    pages.push_back({
        .custompage = 17,
        .panelFrame = kProfileFrame,
        .markerFrame = 10,
        .name = "profile",
        .tab = "profilebt",
        .tabHandler = "profilebtx",
        .secondFrame = kCardViewFrame,
        .secondEntry = enterCardView,
        .counter = &GameState::wppage,
        .sets = {{.firstPage = 1, .lastPage = 18, .firstValue = 1, .lastPageCells = 8, .item = &GameState::wallpaper}},
        .cells = 9,
        .cellButton = "bgbt",
        .thumbnail = "bg",
        .pictures = {"bgx"},
        .marker = "bgselected",
        .next = "nextbtw",
        .prev = "prevbtw",
        .choices = {{.button = "elementbt",
                     .values = {1, 2, 3, 4, 5, 6},
                     .indicator = "elementxxx",
                     .target = &GameState::element,
                     .nameText = "elementx",
                     .names = kElementNames}},
        .entry = profileEntry,
        .leave = profileLeave,
    });
    return pages;
}

}  // namespace

std::span<const PageSpec> editorPages() {
    // Built once, never changed: the engine's handlers keep references to rows.
    static const std::vector<PageSpec> pages = makePages();
    return pages;
}

}  // namespace kl
