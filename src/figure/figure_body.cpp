// The body clip `template` inside every FigureHolder: frames 1-128 are the
// poses, the later frames the battle's attack and defeat animations. Its only
// logic is its frame scripts, which tell the battle and the screen loops what
// the animation is doing.
#include <array>

#include "figure/install.h"
#include "game/game.h"
#include "rules/game_state.h"

namespace kl {

namespace {

constexpr const char* kBodyClass = "template";

enum class BodySignal {
    Redraw,      // updatechar = 2
    Blow,        // updatechar = 2; gethit = 2
    AttackOver,  // returnpose = 2
};

struct BodyFrame {
    int frame;
    BodySignal signal;
};

// The art stops the body where an animation ends (the catalogue's `stops`:
// 1, 163, 175, 189, 196, 204); these are only the signals.
constexpr std::array<BodyFrame, 16> kBodyFrames = {{
    // attack sequence 1
    {151, BodySignal::Redraw},
    {154, BodySignal::Redraw},
    {158, BodySignal::Blow},
    {163, BodySignal::AttackOver},
    // attack sequence 2
    {164, BodySignal::Redraw},
    {166, BodySignal::Redraw},
    {170, BodySignal::Blow},
    {175, BodySignal::AttackOver},
    // attack sequence 3
    {176, BodySignal::Redraw},
    {180, BodySignal::Redraw},
    {184, BodySignal::Blow},
    {189, BodySignal::AttackOver},
    // two sequences without a blow or an end signal
    {190, BodySignal::Redraw},
    {193, BodySignal::Redraw},
    {197, BodySignal::Redraw},
    {200, BodySignal::Redraw},
}};

}  // namespace

void installFigureBody(Game& game) {
    for (const BodyFrame& f : kBodyFrames) {
        const BodySignal signal = f.signal;
        game.stage().onFrame(kBodyClass, f.frame, [&game, signal](Clip&, int /*fromFrame*/) {
            GameState& gs = game.state();
            switch (signal) {
                case BodySignal::Redraw:
                    gs.updatechar = 2;
                    break;
                case BodySignal::Blow:
                    gs.updatechar = 2;
                    gs.gethit = 2;
                    break;
                case BodySignal::AttackOver:
                    gs.returnpose = 2;
                    break;
            }
        });
    }
}

}  // namespace kl
