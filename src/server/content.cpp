/*
 * Loads the promotional codes and then the news into one Content, checking entries as they are
 * read. The first problem throws, so the caller gets a whole Content or none. Pictures are read
 * into memory here, once their names pass isPictureName(), and are later looked up by that name.
 */
#include "server/content.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "rules/protocol.h"

namespace kl::server {
namespace {

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // Thrown again with the path in front, as the parser's own message does not say which file
        // was broken.
        throw std::runtime_error(path + ": " + e.what());
    }
}

// An absent entry counts as 0, so a code lists only what it gives: gems of 50 alone makes the
// bundle 50, 0, 0.
std::int64_t amount(const nlohmann::json& entry, const char* name, const std::string& path) {
    const auto it = entry.find(name);
    if (it == entry.end()) return 0;
    // The type is tested first because get() would cut 2.5 to 2. A number too large for the signed
    // type, such as 2^64 - 1, converts to a negative one and is refused as well.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000000)
        throw std::runtime_error(path + ": \"" + name + "\" must be a whole number from 0 to 1000000");
    return it->get<std::int64_t>();
}

}  // namespace

bool isPictureName(const std::string& name) {
    constexpr std::string_view suffix = ".png";
    // The limit of 64 includes the suffix, and ".png" alone is refused.
    if (name.size() <= suffix.size() || name.size() > 64 || !name.ends_with(suffix)) return false;
    // Stops short of the suffix: in "a.png" only the "a" is tested. No dot or slash gets through,
    // so the name cannot lead out of the folder it is joined to.
    for (std::size_t i = 0; i + suffix.size() < name.size(); ++i) {
        const char c = name[i];
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

Content loadContent(const std::string& dir) {
    Content content;

    const std::string codesPath = dir + "/redeem_codes.json";
    const nlohmann::json codes = readJson(codesPath);
    if (!codes.contains("codes") || !codes["codes"].is_array())
        throw std::runtime_error(codesPath + ": needs a \"codes\" list");
    for (const auto& entry : codes["codes"]) {
        const auto code = entry.contains("code") && entry["code"].is_string()
                              ? protocol::parseWhole(entry["code"].get<std::string>())
                              : std::nullopt;
        if (!code || *code < 0) throw std::runtime_error(codesPath + ": each code needs \"code\", a text of digits");
        const Bundle bundle{amount(entry, "gems", codesPath), amount(entry, "fivestar", codesPath),
                            amount(entry, "sixstar", codesPath)};
        // emplace() keeps the first entry and reports false for a repeat, which stops the load
        // instead of silently dropping a bundle.
        if (!content.codes.emplace(*code, bundle).second)
            throw std::runtime_error(codesPath + ": code " + std::to_string(*code) + " is listed twice");
    }

    const std::string newsPath = dir + "/news.json";
    const nlohmann::json news = readJson(newsPath);
    if (!news.contains("items") || !news["items"].is_array())
        throw std::runtime_error(newsPath + ": needs an \"items\" list");
    for (const auto& entry : news["items"]) {
        NewsItem item;
        item.title = entry.value("title", "");
        item.text = entry.value("text", "");
        item.picture = entry.value("picture", "");
        if (!item.picture.empty()) {
            if (!isPictureName(item.picture))
                throw std::runtime_error(newsPath + ": picture \"" + item.picture + "\" is not a plain .png name");
            const std::string path = dir + "/news/" + item.picture;
            std::ifstream in(path, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + path);
            // Two items may name the same picture; it is read again but held once.
            content.pictures[item.picture] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        content.news.push_back(std::move(item));
    }
    return content;
}

}  // namespace kl::server
