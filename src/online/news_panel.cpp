// `sharestudio`, the news panel of the studio (class `latestnews`): five
// community pages opened in the browser, and the gallery from the news
// address, shown as data only: texts as texts, pictures checked as PNGs.
#include <algorithm>
#include <memory>
#include <string>

#include "game/game.h"
#include "online/online_panels.h"
#include "rules/game_state.h"
#include "rules/protocol.h"

namespace kl {
namespace {

using namespace online;

constexpr const char* kPanelClass = "latestnews";
constexpr const char* kPanelPath = "sharestudio";
constexpr int kGalleryFrame = 3;
constexpr int kShownItems = 3;                       // the gallery's rows
constexpr std::size_t kMostPictureBytes = 1u << 20;  // a news picture, at most
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

NewsState& newsState(Game& game) { return game.module<NewsState>(); }

Clip* openGallery(Game& game) {
    Clip* const panel = openPanel(game, kPanelPath);
    return panel && panel->frame() == kGalleryFrame ? panel : nullptr;
}

void showProgress(Game& game, Clip& panel) {
    const NewsState& s = newsState(game);
    const double done = s.parts > 0 ? static_cast<double>(s.loaded) / s.parts : 0.0;
    panel.find("loadbar/fill").scaleX = std::clamp(done, 0.0, 1.0);
}

// "scheme://host[:port]" of an address.
std::string originOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? url : url.substr(0, path);
}

// Only the server's own picture folder, and only plain PNG names in it.
bool isPicturePath(const std::string_view path) {
    if (!path.starts_with(protocol::newsPicturePath)) return false;
    const std::string_view name = path.substr(protocol::newsPicturePath.size());
    if (name.size() <= 4 || !name.ends_with(".png")) return false;
    return std::all_of(name.begin(), name.end() - 4, [](const char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool isPng(const HttpAnswer& answer) {
    return answer.ok && answer.status == 200 && answer.body.size() <= kMostPictureBytes &&
           answer.body.starts_with(kPngSignature);
}

void pictureArrived(Game& game, const int item, const HttpAnswer& answer) {
    Clip* const panel = openGallery(game);
    if (!panel) return;
    NewsState& s = newsState(game);
    s.loaded += 1;
    showProgress(game, *panel);
    // A picture that is not one stays blank; one the screen cannot decode shows the placeholder.
    if (isPng(answer)) {
        Clip& picture = panel->child("newspic" + std::to_string(item));
        picture.gotoAndStop(2);
        picture.setPicture(std::make_shared<const std::string>(answer.body));
    }
    if (s.loaded >= s.parts) show(panel->child("newsstatus"), "");
}

// The next picture in flight; one at a time keeps the exchange a ticket.
struct PictureQueue {
    std::vector<std::pair<int, std::string>> pending;  // item, address
};

void fetchNextPicture(Game& game);

void listArrived(Game& game, const HttpAnswer& answer) {
    Clip* const panel = openGallery(game);
    if (!panel) return;
    NewsState& s = newsState(game);
    const auto read = protocol::readForm(answer.body);
    const auto* form = std::get_if<protocol::Form>(&read);
    const auto failed = [&](const char* why) {
        show(panel->child("newsstatus"), why);
        s.parts = 0;
        s.loaded = 0;
        showProgress(game, *panel);
    };
    if (!answer.ok) return failed("The news could not be loaded. Try again later.");
    if (!form || protocol::resultOf(form->vars) != protocol::Result::Ok) return failed("No news today.");
    const auto var = [&](const std::string& name) -> const std::string* {
        const auto it = form->vars.find(name);
        return it == form->vars.end() ? nullptr : &it->second;
    };
    const std::string* countText = var(std::string(protocol::newsCountVar));
    const auto count = countText ? protocol::parseWhole(*countText) : std::nullopt;
    if (!count || *count < 0) return failed("No news today.");
    const int shown = static_cast<int>(std::min<std::int64_t>(*count, kShownItems));

    // Every item first, so a broken list shows nothing of itself.
    struct Item {
        std::string title, text, picture;
    };
    std::vector<Item> items;
    for (int i = 1; i <= shown; ++i) {
        const std::string n = std::to_string(i);
        const std::string* title = var(std::string(protocol::newsTitleVar) + n);
        const std::string* text = var(std::string(protocol::newsTextVar) + n);
        const std::string* picture = var(std::string(protocol::newsPictureVar) + n);
        if (!title || !text || !picture) return failed("No news today.");
        items.push_back({*title, *text, *picture});
    }
    auto& queue = game.module<PictureQueue>();
    queue.pending.clear();
    const std::string origin = originOf(protocol::newsAddress());
    for (int i = 1; i <= shown; ++i) {
        const Item& item = items[static_cast<std::size_t>(i - 1)];
        const std::string n = std::to_string(i);
        panel->child("newstitle" + n).text = item.title;
        panel->child("newstext" + n).text = item.text;
        if (!item.picture.empty() && isPicturePath(item.picture) && !origin.empty())
            queue.pending.emplace_back(i, origin + item.picture);
    }
    s.parts = 1 + static_cast<int>(queue.pending.size());
    s.loaded = 1;
    showProgress(game, *panel);
    show(panel->child("newsstatus"), queue.pending.empty() ? "" : "Loading pictures...");
    if (items.empty()) show(panel->child("newsstatus"), "No news today.");
    fetchNextPicture(game);
}

void fetchNextPicture(Game& game) {
    auto& queue = game.module<PictureQueue>();
    if (queue.pending.empty()) return;
    // Named copies: a lambda cannot capture a structured binding on every compiler we build with.
    const int item = queue.pending.front().first;
    const std::string url = queue.pending.front().second;
    queue.pending.erase(queue.pending.begin());
    post(game, newsState(game).exchange, url, {}, [item](Game& g, const HttpAnswer& a) {
        pictureArrived(g, item, a);
        fetchNextPicture(g);
    });
}

// Both close buttons end the gallery, loaded or not: its exchange is dropped
// and the panel's content goes with frame 1. Only `closebt` clicks.
void closePanel(Game& game, Clip& panel) {
    abandon(newsState(game).exchange);
    game.module<PictureQueue>().pending.clear();
    game.state().hider = 1;
    panel.gotoAndStop(1);
}

void newsOpened(Game& game, Clip& panel) {
    wire(panel, "closebt", "closebtx", [&game, &panel] {
        click(game);
        closePanel(game, panel);
    });
    for (int n = 1; n <= protocol::communityLinkCount; ++n)
        wire(panel, "linkbt" + std::to_string(n), "linkbt" + std::to_string(n) + "x", [&game, n] {
            click(game);
            const std::string url = protocol::communityLink(n);
            if (!url.empty()) game.services().browser.open(url);
        });
    wire(panel, "gallerybt", "gallerybtx", [&game, &panel] {
        click(game);
        panel.gotoAndStop(kGalleryFrame);
    });
}

void galleryOpened(Game& game, Clip& panel) {
    NewsState& s = newsState(game);
    wire(panel, "closebta", "closebtax", [&game, &panel] { closePanel(game, panel); });
    game.module<PictureQueue>().pending.clear();
    s.parts = 1;
    s.loaded = 0;
    showProgress(game, panel);
    show(panel.child("newsstatus"), "Loading the news...");
    post(game, s.exchange, protocol::newsAddress(), {}, [](Game& g, const HttpAnswer& a) { listArrived(g, a); });
}

}  // namespace

void installNewsPanel(Game& game) {
    game.installModule<NewsState>();
    game.installModule<PictureQueue>();
    game.stage().onFrame(kPanelClass, 2, [&game](Clip& panel, int) { newsOpened(game, panel); });
    game.stage().onFrame(kPanelClass, kGalleryFrame, [&game](Clip& panel, int) { galleryOpened(game, panel); });
}

}  // namespace kl
