#pragma once
// The editor's own working state, held by Game (installEditor makes it):
// the presets page's working copy with its shared eye-colour roll, the
// content tables the presets page reads and the clips of the open page.
#include <cstdint>

#include "editor/page_clips.h"
#include "editor/preset_table.h"
#include "rules/character_slot.h"

namespace kl {

struct EditorState {
    // The look a fixed preset's press fills and the deferred copy writes.
    CharacterLook working;
    // The eye colour of the last random look, given to both eyes.
    std::int64_t sameeyecol = 1;
    PresetTables tables;
    PageClips clips;
};

// The name of the presets' one-shot per-frame handler.
inline constexpr const char* kDeferredCopy = "customize.onEnterFrame";

}  // namespace kl
