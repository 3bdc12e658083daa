#pragma once
// A harness game that talks to the real kiraloom-server over loopback, and
// the player's ways into the online panels.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "game/game.h"
#include "online/online_panels.h"
#include "platform/services/curl_http.h"
#include "rules/member_table.h"
#include "support/account_server.h"
#include "support/game_harness.h"
#include "support/shell_flow.h"

namespace kl {

// Every host of the game pointed at `server`: this process's, and those of
// the games it starts, which read their environment.
inline void pointAt(const test::AccountServer& server) {
    protocol::setHosts({server.url(), server.url(), server.url("/kiraloombeta/news.php"), {}});
    ::setenv("KIRALOOM_MAKER_HOST", server.url().c_str(), 1);
    ::setenv("KIRALOOM_EXPORT_HOST", server.url().c_str(), 1);
    ::setenv("KIRALOOM_NEWS_URL", server.url("/kiraloombeta/news.php").c_str(), 1);
}

// One game on the real HTTP service; a short timeout keeps a silent peer's
// tests quick.
struct OnlineGame {
    explicit OnlineGame(long timeoutMs = 10000, std::uint32_t seed = 7)
        : curl(std::make_unique<CurlHttp>(log, timeoutMs)), h(OsKind::Desktop, seed, curl.get()) {}
    RecordingLog log;
    std::unique_ptr<CurlHttp> curl;
    GameHarness h;
};

// Ticks in real time until `done` holds; false when `seconds` ran out.
inline bool tickUntil(GameHarness& h, const std::function<bool()>& done, double seconds = 15) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The panels' working states, by the names the tests read them.
struct OnlineView {
    online::Exchange& login;
    std::string& loginPassword;
    online::Exchange& upload;
    online::Exchange& redeem;
    online::Exchange& exportUpload;
    std::int64_t& exportCode;
    online::Exchange& importFetch;
    online::Exchange& news;
    int& newsParts;
    int& newsLoaded;
};

inline OnlineView onlineOf(GameHarness& h) {
    Game& g = h.game();
    auto& login = g.module<online::LoginState>();
    auto& exporting = g.module<online::ExportState>();
    auto& news = g.module<online::NewsState>();
    return {login.exchange,
            login.password,
            g.module<online::RegisterState>().exchange,
            g.module<online::RedeemState>().exchange,
            exporting.exchange,
            exporting.code,
            g.module<online::ImportState>().exchange,
            news.exchange,
            news.parts,
            news.loaded};
}

// Waits for the exchange to end; the banner then says how.
inline bool settled(GameHarness& h, online::Exchange& exchange, double seconds = 15) {
    return tickUntil(
        h, [&] { return !exchange.busy(); }, seconds);
}

inline void typeDigits(GameHarness& h, const std::string& panel, const std::string& digits) {
    for (const char d : digits) h.tap(panel + "/numbt" + d);
}

// The creation screen after the tutorial.
inline void enterHub(GameHarness& h) {
    enterCreation(h);
    h.tap("tutorialx/skipbt");
    h.tick();
    h.sounds();
}

inline void openRegister(GameHarness& h) {
    h.tap("topbar/optionsbt");
    h.tap("optionsx/transferbtz");
    ASSERT_EQ(h.clip("optionsx/transferr").frame(), 2);
}

inline void openRedeem(GameHarness& h) {
    h.tap("topbar/optionsbt");
    h.tap("optionsx/redeembt");
    ASSERT_EQ(h.clip("optionsx/redeemer").frame(), 2);
}

// Uploads the game from the open register panel with `password`.
inline void upload(GameHarness& h, const std::string& password) {
    h.tap("optionsx/transferr/passbt");
    h.text.type(password);
    h.tap("optionsx/transferr/uploadbt");
}

// From the title: the login panel, the account number and the password.
inline void restore(GameHarness& h, const std::string& account, const std::string& password) {
    h.tap("restoreebt");
    ASSERT_EQ(h.clip("restorer").frame(), 2);
    typeDigits(h, "restorer", account);
    h.tap("restorer/passbt");
    h.text.type(password);
    h.tap("restorer/loginbt");
}

inline std::string bannerText(GameHarness& h, const std::string& panel) {
    Clip& banner = h.clip(panel + "/banner");
    return banner.frame() == 2 ? banner.child("message").text : std::string();
}

inline std::string valueText(const GameState& gs, const std::string& name) {
    const MemberInfo* m = findMember(name);
    return m ? readMember(gs, *m).asText() : "<none>";
}

}  // namespace kl
