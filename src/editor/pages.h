#pragma once
// What the pages do beyond the page engine, one file per page that has any,
// named in the page table (page_table.cpp).
#include <cstdint>

#include "editor/editor_panel.h"

namespace kl {

// Presets (presets_page.cpp).
void presetsEntry(Game& game, Clip& panel);
void presetsDraw(Game& game, Clip& panel);
void presetsPress(Game& game, Clip& panel, int button);
void presetsPageTurned(Game& game, Clip& panel);

// Body (body_page.cpp): the skin sub-catalogue and the wide form.
void bodyEntry(Game& game, Clip& panel);
void bodyDraw(Game& game, Clip& panel);
void bodyWideEntry(Game& game, Clip& panel);
// The tone of skin button 1-10 on skin page 1 or 2.
std::int64_t skinTone(std::int64_t skinpage, int button);

// Eyes and eyebrows (eyes_page.cpp): the colour modes, the eyebrows and the
// face sub-tabs.
void eyesEntry(Game& game, Clip& panel);
void writeEyeColour(GameState& gs, std::int64_t colour);
std::int64_t shownEyeColour(const GameState& gs);

// Pet (pet_page.cpp): the ownership locks, the owned-only cells and the
// page buttons.
void petEntry(Game& game, Clip& panel);
void petDraw(Game& game, Clip& panel);
void petPress(Game& game, Clip& panel, int button);

// Profile (profile_page.cpp): the name field, the stars, the card button
// and the part-number sheet's button.
void profileEntry(Game& game, Clip& panel);
void profileLeave(Game& game, Clip& panel);

}  // namespace kl
