#pragma once
// The advertising SDK as the boot leaves it: identifiers chosen, SDK started
// with three callbacks, the first rewarded video requested. The rewarded
// video's screen code fills in the callbacks and asks for later videos.
#include <functional>
#include <string>

#include "platform/runtime/services.h"

namespace kl {

class Game;

// What the SDK's events run. Empty until the rewarded-video code sets them;
// the SDK is given forwarders, so a hook set after start-up still runs.
struct AdCallbacks {
    std::function<void()> loaded;                         // onAdLoaded
    std::function<void(const std::string& kind)> closed;  // onAdClosed
    std::function<void()> rewarded;                       // onDeliverReward
};
AdCallbacks& adCallbacks(Game& game);

// The identifiers in use: the detected phone platform's pair, empty on any
// other platform.
struct AdIdentifiers {
    std::string app;
    std::string rewardedUnit;
};
const AdIdentifiers& adIdentifiers(Game& game);
void chooseAdIdentifiers(Game& game, OsKind os);

// The settings of every rewarded-video request.
AdRequestSettings rewardedRequestSettings();
// `adRequest`: the settings of the last request made, empty before the first.
const AdRequestSettings& adRequest(Game& game);

// Starts the SDK with the application identifier and registers the three
// callbacks, then requests the first video. Only phones (`app` 2) call it.
void startAdSdk(Game& game);
// `loadNewRewarded`: a new request with the settings, kept in `adRequest`,
// and a load of the rewarded-video unit. Nothing listens for a failed load.
void loadNewRewarded(Game& game);

// Gives the game the SDK's bookkeeping; the boot's install calls it before
// the other parts set their hooks.
void installAdState(Game& game);

}  // namespace kl
