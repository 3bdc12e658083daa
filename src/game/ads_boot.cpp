/*
 * Keeps the advertising identifiers, the hooks and the last request in one module on Game, and
 * passes the SDK's events on to the hooks. The identifiers must be chosen before the SDK starts,
 * because the start reads the application identifier and then requests the first video with the
 * unit. Each load builds the request settings afresh and stores them before handing them over.
 */
#include "game/ads_boot.h"

#include "build_settings.h"
#include "game/game.h"

namespace kl {

namespace {

struct AdState {
    AdCallbacks callbacks;
    AdIdentifiers ids;
    AdRequestSettings lastRequest;
};

AdState& stateOf(Game& game) { return game.module<AdState>(); }

}  // namespace

AdCallbacks& adCallbacks(Game& game) { return stateOf(game).callbacks; }

const AdIdentifiers& adIdentifiers(Game& game) { return stateOf(game).ids; }

void chooseAdIdentifiers(Game& game, const OsKind os) {
    AdIdentifiers& ids = stateOf(game).ids;
    switch (os) {
        case OsKind::Android:
            ids = {settings::adAppAndroid, settings::adUnitAndroid};
            break;
        case OsKind::Ios:
            ids = {settings::adAppIos, settings::adUnitIos};
            break;
        case OsKind::Desktop:
            ids = {};
            break;
    }
}

AdRequestSettings rewardedRequestSettings() {
    AdRequestSettings s;
    s.maxContentRating = "T";
    s.underAgeOfConsent = true;
    s.childDirected = true;
    return s;
}

const AdRequestSettings& adRequest(Game& game) { return stateOf(game).lastRequest; }

void startAdSdk(Game& game) {
    AdSdk::Callbacks forward;
    // The hook is looked up when the event fires and copied before the call, so it may replace
    // itself while running; an empty one is skipped.
    forward.loaded = [&game] {
        if (const auto fn = adCallbacks(game).loaded) fn();
    };
    forward.closed = [&game](const std::string& kind) {
        if (const auto fn = adCallbacks(game).closed) fn(kind);
    };
    forward.rewarded = [&game] {
        if (const auto fn = adCallbacks(game).rewarded) fn();
    };
    game.services().ads.start(adIdentifiers(game).app, std::move(forward));
    loadNewRewarded(game);
}

void loadNewRewarded(Game& game) {
    AdState& st = stateOf(game);
    st.lastRequest = rewardedRequestSettings();
    game.services().ads.loadRewarded(st.ids.rewardedUnit, st.lastRequest);
}

void installAdState(Game& game) { game.installModule<AdState>(); }

}  // namespace kl
