#pragma once
// The studio's panels, one file each beside the screen, and the scene
// redraw. Each panel wires its own controls when it opens (its frame 2).
#include <cstdint>

namespace kl {

class Clip;
class Game;

// The layout chooser `scenex` (class `sceneshow`), layout_chooser.cpp.
void installLayoutChooser(Game& game);

// The backdrop panel `backdrops`, backdrop_panel.cpp.
void installBackdropPanel(Game& game);
// The loop's step: the backdrop behind the scene, and the open panel's page.
void drawBackdrop(Game& game, Clip& main);

// The speech-bubble panel `chatgo` (class `chatshows`), bubble_panel.cpp.
void installBubblePanel(Game& game);
// The loop's step: the text being typed reaches its preview and `chattext`N.
void copyTypedText(Game& game, Clip& main);
// Typing stops (`ontext` 0, the typing box hidden); the text typed so far
// is kept, the keys since the last frame included.
void endTyping(Game& game);

// The face panel `facego` (class `faceepage`), face_panel.cpp.
void installFacePanel(Game& game);

// The redraw that serves `updatechar` on the studio, scene_redraw.cpp.
void redrawScene(Game& game, Clip& main);

}  // namespace kl
