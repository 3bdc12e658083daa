/*
 * Runs form posts side by side on one curl multi handle, without a thread of its own. post only
 * queues a transfer; poll, which has to be called repeatedly, moves the data, collects what has
 * finished and then calls the callbacks. A request that could not be started waits in the same
 * list with a null handle, so its failure also arrives through poll. Each Transfer belongs to that
 * list until poll or the destructor deletes it.
 */
#include "platform/services/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace kl {
namespace {

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user);

}  // namespace

// Lives on the heap at a fixed address, because curl keeps pointers to the body, the error buffer
// and the struct itself while the transfer runs. A null easy marks a request that never started.
struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    bool tooBig = false;
    std::function<void(const HttpAnswer&)> done;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// May be called many times for one answer, so the limit is checked against the total so far.
// Returning less than n is how a write callback tells curl to stop.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    if (body->size() + n > CurlHttp::maxAnswerBytes) return 0;  // curl ends the transfer with an error
    body->append(data, n);
    return n;
}

}  // namespace

CurlHttp::CurlHttp(DebugLog& log, const long timeoutMs) : log_(log), timeoutMs_(timeoutMs) {
    static std::once_flag once;
    // The global setup is for the whole process, so further clients skip it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Unfinished requests are dropped without calling their callbacks. Each handle leaves the multi
// handle before it is freed, and the multi handle goes last.
CurlHttp::~CurlHttp() {
    for (Transfer* t : transfers_) {
        if (t->easy) {
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
            curl_easy_cleanup(t->easy);
        }
        delete t;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttp::post(const std::string& url, const Form& form, std::function<void(const HttpAnswer&)> done) {
    auto* t = new Transfer;
    t->url = url;
    t->done = std::move(done);
    t->easy = curl_easy_init();
    CURL* easy = t->easy;
    if (!easy || !multi_) {
        log_.line("http: cannot start a request to " + url);
        if (easy) curl_easy_cleanup(easy);
        // Answered on the next poll like any other failure, never from inside post.
        t->easy = nullptr;
        transfers_.push_back(t);
        return;
    }

    const std::string fields = encodeForm(form);

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The size must be set before the fields: curl copies that many bytes at the next call, and
    // without it would stop at a zero byte. The copy is needed because fields dies with this
    // function.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(fields.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, fields.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which would disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Connecting gets at most 15 seconds of the total: a limit of 60000 leaves 15000, one of 5000
    // stays 5000.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(15000L, timeoutMs_));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs_);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kiraloom");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error);
    // Lets poll get from a finished handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        log_.line("http: cannot queue a request to " + url);
        curl_easy_cleanup(easy);
        // From here it is treated like a request that never started.
        t->easy = nullptr;
    }
    transfers_.push_back(t);
}

void CurlHttp::poll() {
    std::vector<std::pair<std::function<void(const HttpAnswer&)>, HttpAnswer>> finished;
    // Takes the callback out before deleting the transfer, so t must not be used afterwards.
    const auto finish = [&](Transfer* t, HttpAnswer answer) {
        finished.emplace_back(std::move(t->done), std::move(answer));
        transfers_.erase(std::find(transfers_.begin(), transfers_.end(), t));
        delete t;
    };

    // Requests that never started fail now, in the order they were made.
    for (Transfer* t : std::vector<Transfer*>(transfers_)) {
        if (!t->easy) finish(t, HttpAnswer{});
    }

    if (!transfers_.empty()) {
        int running = 0;
        // Does what can be done now and returns without waiting for the network.
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            Transfer* t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            HttpAnswer answer;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            answer.status = static_cast<int>(status);
            // This means the exchange completed, not that the server agreed: a 404 is ok too, with
            // its status set.
            if (msg->data.result == CURLE_OK) {
                answer.ok = true;
                answer.vars = decodeUrlVars(t->body);
                answer.body = std::move(t->body);
            } else {
                // curl's reason, never the answer: a login's answer carries the password.
                const std::string reason = t->error[0] ? t->error : curl_easy_strerror(msg->data.result);
                log_.line("http: POST " + t->url + " failed: " + reason);
            }
            // msg may not be read after this, since removing the handle invalidates it; the result
            // was used above.
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
            curl_easy_cleanup(easy);
            t->easy = nullptr;
            finish(t, std::move(answer));
        }
    }

    // Last, so a callback that posts again finds the client in order.
    for (auto& [done, answer] : finished) {
        // An empty callback is allowed. The list being walked is local, so a new post does not
        // disturb it.
        if (done) done(answer);
    }
}

}  // namespace kl
