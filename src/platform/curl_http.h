#pragma once
// Form POSTs over libcurl's multi interface, advanced a little on every
// tick so the game never waits on the network; and a fake for tests.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services.h"
#include "url_form.h"

namespace kl {

// A completed answer with that body, decoded, as a server would give it.
HttpAnswer makeAnswer(std::string body, int status = 200);

class CurlHttp : public HttpClient {
public:
    explicit CurlHttp(DebugLog& log);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) override;
    void poll() override;
    std::size_t pending() const { return transfers_.size(); }

    // Answers above this size are cut off and reported as failed.
    static constexpr std::size_t maxAnswerBytes = 8u << 20;

private:
    struct Transfer;
    DebugLog& log_;
    void* multi_;
    std::vector<Transfer*> transfers_;  // in the order they were made
};

class FakeHttp : public HttpClient {
public:
    struct Post {
        std::string url;
        Form form;
        std::function<void(const HttpAnswer&)> done;
        bool answered = false;
        // The value of a form field, or nothing when it was not sent.
        std::optional<std::string> field(const std::string& name) const;
    };

    void post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) override;
    // Delivers the answers given so far, and asks the responder about posts
    // made before this poll.
    void poll() override;

    // Answers post `index`; delivered on the next poll.
    void respond(std::size_t index, HttpAnswer answer);
    // Answers every later post automatically (return nothing to leave one open).
    std::function<std::optional<HttpAnswer>(const Post&)> responder;

    std::vector<Post> posts;

private:
    std::deque<std::pair<std::size_t, HttpAnswer>> ready_;
};

}  // namespace kl
