#pragma once
// What the creation screen asks of the editor, whose panel (`char`) and page
// tabs (`rightbar`) stand on it: its controls wired on the screen's entry,
// and the panel's part of every redraw. The screen knows no more of it.
namespace kl {

class Clip;
class Game;

// What the back button does to the screen, once the open page is left.
using EditorBack = void (*)(Game& game);

// Wires the page tabs of `rightbar` and the panel's back button `backbt`;
// either first lets the open page keep what it must (the name being typed).
void wireEditorControls(Game& game, Clip& main, EditorBack back);

// The tab marker shows the open page's tab (or none), and the open page is
// drawn while the panel shows it.
void drawEditorPanel(Game& game, Clip& main);

}  // namespace kl
