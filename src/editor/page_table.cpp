// The editor's pages, one row each. The engine (editor_panel.cpp), the
// creation screen's tabs and the redraw read only this table; a page's own
// file adds hooks where it does more than the engine.
#include <vector>

#include "editor_panel.h"
#include "pages.h"
#include "shell/game_state.h"

namespace kl {

namespace {

// The hair and eye colour buttons in the order they stand.
const std::vector<std::int64_t> kColourOrder{8, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};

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

    // The outfit, pet and profile pages open and are drawn by their own rows.
    struct Plain {
        std::int64_t custompage;
        int panelFrame, markerFrame;
        std::string_view name, tab, tabHandler;
    };
    for (const Plain& p : {
             Plain{12, 13, 5, "clothes", "clothesbt", "clothesbtx"},
             Plain{13, 14, 6, "hats", "hatsbt", "hatsbtx"},
             Plain{14, 15, 7, "weapons", "weaponbt", "weaponbtx"},
             Plain{15, 16, 8, "capes", "capebt", "capebtx"},
             Plain{16, 17, 9, "pet", "petbt", "petbtx"},
         })
        pages.push_back({.custompage = p.custompage,
                         .panelFrame = p.panelFrame,
                         .markerFrame = p.markerFrame,
                         .name = p.name,
                         .tab = p.tab,
                         .tabHandler = p.tabHandler});
    pages.push_back({.custompage = 17,
                     .panelFrame = kProfileFrame,
                     .markerFrame = 10,
                     .name = "profile",
                     .tab = "profilebt",
                     .tabHandler = "profilebtx",
                     .secondFrame = kCardViewFrame,
                     .secondEntry = enterCardView});
    return pages;
}

}  // namespace

std::span<const PageSpec> editorPages() {
    // Built once, never changed: the engine's handlers keep references to rows.
    static const std::vector<PageSpec> pages = makePages();
    return pages;
}

}  // namespace kl
