#pragma once
// The rewarded video of the creation screen, phones only (`app` 2): the
// free-gems button of `extrabar` opens the offer `adnotice`, its enter button
// starts the video under the please-wait overlay `pleasewaitad`, and the
// delivered reward opens the prize `adprize`, which grants the gems. A
// cooldown `mainadtimer`, counted once per frame by the router's loop,
// separates two offers. The desktop never loads or offers a video.
#include <cstdint>
#include <string>

namespace kl {

class Game;
struct GameState;

inline constexpr std::int64_t kAdPrizeGems = 300;
// Set when a video starts and again when it closes.
inline constexpr std::int64_t kAdCooldown = 1000;
// The offer is open while the cooldown is below this.
inline constexpr std::int64_t kAdOfferBelow = 2;
// The kind the SDK names in its close event for a rewarded video.
inline constexpr const char* kRewardedVideoKind = "rewardedVideo";

// The frame the creation screen's entry gives `freegemsbt`: `adrewardready`
// once the cooldown has run out, else 2 (no offer).
int freeGemsButtonFrame(const GameState& gs);

// `freegemsbtx`, on a press of `extrabar/freegemsbt/adbt`: with a video ready
// and the cooldown run out, the click and the offer; otherwise nothing.
void freeGemsPressed(Game& game);
// `adstart`, the offer's enter button: the same test, then the video.
void adstart(Game& game);
// `playrewardad`: shows the video when the SDK has one ready.
void playrewardad(Game& game);

// The SDK's three events.
void onAdLoaded(Game& game);
void onDeliverReward(Game& game);
void onAdClosed(Game& game, const std::string& kind);

// The cooldown step of `loopmap`, once per frame after its routing: counts
// `mainadtimer` down and, on reaching 2 on the creation screen, shows the
// button's offer frame.
void rewardedVideoTick(Game& game);

}  // namespace kl
