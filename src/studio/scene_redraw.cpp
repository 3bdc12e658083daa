// The scene redraw: the picture of the studio made to agree with the scene
// record and the placed characters, once per request.
#include <algorithm>
#include <string>

#include "figure/figure_renderer.h"
#include "rules/game_state.h"
#include "studio/studio_common.h"
#include "studio/studio_layouts.h"
#include "studio/studio_panels.h"

namespace kl {

namespace {

// The lone pet's bubble is a little wider than the body's.
constexpr double kPetBubbleScale = 1.1;
// The body's bubble stands beside the head of the pose on show.
constexpr double kBubbleFromHeadX = 10;
constexpr double kBubbleFromHeadY = -110;

// A placed character cannot be picked again until it leaves the scene.
void drawPickButtons(const GameState& gs, Clip& leftbar) {
    for (std::int64_t n = 1; n <= kStudioSlots; ++n) {
        leftbar.child(numbered("slotbt", n, "a")).visible = true;
        leftbar.child(numbered("hide", n)).visible = false;
    }
    for (std::int64_t p = 1; p <= kStudioPlaces; ++p) {
        const std::int64_t s = gs.studioslot[p];
        if (s < 1 || s > kStudioSlots) continue;
        leftbar.child(numbered("hide", s)).visible = true;
        leftbar.child(numbered("slotbt", s, "a")).visible = false;
    }
}

// The place's bubble and name tag, on the body and on the lone pet; the
// front and back pets never speak in the studio.
void drawBubbles(const GameState& gs, Clip& holder, const std::int64_t place) {
    for (Clip* const chat : {&holder.find("char/chatx"), &holder.find("midpet/chatx")}) {
        Clip& bubble = chat->child("chatx");
        if (gs.chatdisplay == 1) {
            bubble.visible = true;
            bubble.gotoAndStop(gs.chatbubble[place]);
            bubble.child("chatx").text = gs.chattext[place];
        } else if (gs.chatdisplay == 2) {
            bubble.visible = false;
        }
        chat->child("namex").visible = gs.namedisplay == 1;
    }
}

void drawPlace(Game& game, Clip& scene, Clip& holder, const std::int64_t place) {
    const GameState& gs = game.state();
    drawBubbles(gs, holder, place);
    const std::int64_t s = gs.studioslot[place];
    if (s < 1) {
        holder.visible = false;
        return;
    }
    holder.find("pet/chatx").visible = false;
    holder.find("backpet/chatx").visible = false;
    for (const char* pet : {"pet", "backpet", "midpet"}) holder.child(pet).child("chatorigin").visible = false;
    scene.find(numbered("poser", place, "/posea")).text = std::to_string(gs.pose[s]);
    holder.visible = true;
    for (const char* tag : {"char/chatx/namex", "midpet/chatx/namex"}) {
        Clip& names = holder.find(tag);
        names.child("namex").text = gs.namex[s];
        names.child("namex2").text = gs.namex[s];
    }
    dressFigure(game, holder, FigureSource::fromSlot(s),
                FigureOptions{PoseMode::Set, PetRule::Slot, BubbleMode::Studio});
}

// A mirrored place mirrors the figure with its pets; the bubble holders
// mirror back so that texts and names read from left to right.
void face(const GameState& gs, Clip& holder, const std::int64_t place, const double k) {
    const std::int64_t flip = gs.charflip[place];
    if (flip != 1 && flip != 2) return;
    const double sign = flip == 1 ? 1 : -1;
    holder.scaleX = sign * k;
    holder.find("char/chatx").scaleX = sign;
    holder.find("midpet/chatx").scaleX = sign * kPetBubbleScale;
}

// Beside the head of the pose on show, and at the lone pet's marker.
void placeBubbles(Clip& holder) {
    const Clip& head = holder.find("char/head");
    Clip& body = holder.find("char/chatx");
    body.x = head.x + kBubbleFromHeadX;
    body.y = head.y + kBubbleFromHeadY;
    Clip& pet = holder.child("midpet");
    const Clip& origin = pet.child("chatorigin");
    Clip& petBubble = pet.child("chatx");
    petBubble.x = origin.x;
    petBubble.y = origin.y;
}

}  // namespace

double placeScale(const GameState& gs, const std::int64_t places) {
    return gs.scale[std::clamp<std::int64_t>(places - 1, 1, static_cast<std::int64_t>(kPlaceScales.size()))];
}

void redrawScene(Game& game, Clip& main) {
    GameState& gs = game.state();
    drawPickButtons(gs, main.child("leftbar"));
    Clip& scene = main.child("studio");
    // Frame 31 belongs to the chooser; a stored layout beyond the thirty
    // shows the last of them.
    const int layout = static_cast<int>(std::clamp<std::int64_t>(gs.studioscene, 1, kStudioLayoutCount));
    scene.gotoAndStop(layout);
    scene.child("glow").gotoAndStop(layout);
    const std::int64_t places = std::min(gs.studioamount, kStudioPlaces);
    // A stored layout may have fewer holders than its number of places.
    for (std::int64_t p = 1; p <= places; ++p)
        if (Clip* const holder = scene.tryChild(numbered("char", p))) drawPlace(game, scene, *holder, p);
    const double k = placeScale(gs, gs.studioamount);
    for (std::int64_t p = 1; p <= places; ++p)
        if (Clip* const holder = scene.tryChild(numbered("char", p))) face(gs, *holder, p, k);
    for (std::int64_t p = 1; p <= places; ++p)
        if (Clip* const holder = scene.tryChild(numbered("char", p))) placeBubbles(*holder);
    gs.updatechar = 1;
}

}  // namespace kl
