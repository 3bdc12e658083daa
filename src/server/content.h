#pragma once
// The server's data files: the promotional codes and the news gallery. Read
// once at start; a broken file stops the server before it listens.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kl::server {

struct Bundle {
    std::int64_t gems = 0;
    std::int64_t fiveStar = 0;
    std::int64_t sixStar = 0;
};

struct NewsItem {
    std::string title;
    std::string text;
    std::string picture;  // a file name in the news folder, or ""
};

struct Content {
    std::map<std::int64_t, Bundle> codes;
    std::vector<NewsItem> news;
    std::map<std::string, std::string> pictures;  // file name -> PNG bytes
};

// Reads `dir`/redeem_codes.json, `dir`/news.json and the pictures it names
// from `dir`/news/; throws std::runtime_error naming what is wrong.
Content loadContent(const std::string& dir);

// A picture name the server serves: letters, digits, '-' and '_', then ".png".
bool isPictureName(const std::string& name);

}  // namespace kl::server
