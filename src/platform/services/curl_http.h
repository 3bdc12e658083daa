#pragma once
// Form POSTs over libcurl's multi interface, advanced a little on every
// tick so the game never waits on the network.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/services.h"
#include "platform/runtime/url_vars.h"

namespace kl {

class CurlHttp : public HttpClient {
public:
    // An exchange that has not ended after `timeoutMs` fails, so a server
    // that never answers costs the player a bounded wait.
    explicit CurlHttp(DebugLog& log, long timeoutMs = defaultTimeoutMs);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) override;
    void poll() override;
    std::size_t pending() const { return transfers_.size(); }

    // Answers above this size are cut off and reported as failed.
    static constexpr std::size_t maxAnswerBytes = 8u << 20;
    static constexpr long defaultTimeoutMs = 30000;

private:
    struct Transfer;
    DebugLog& log_;
    long timeoutMs_;
    void* multi_;
    std::vector<Transfer*> transfers_;  // in the order they were made
};

}  // namespace kl
