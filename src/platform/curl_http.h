#pragma once
// Form POSTs over libcurl's multi interface, advanced a little on every
// tick so the game never waits on the network.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services.h"
#include "url_vars.h"

namespace kl {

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

}  // namespace kl
