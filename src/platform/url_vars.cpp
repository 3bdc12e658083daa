/*
 * Decodes a url-encoded body into a map of names and values, and wraps it as a completed answer.
 * The body is cut at '&' and '=' before anything is decoded, so an encoded separator stays part of
 * its name or value.
 */
#include "url_vars.h"

namespace kl {
namespace {

int hexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodeComponent(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The output is not scanned again, so
            // "%2541" ends as "%41".
            out += static_cast<char>(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
            i += 2;
        } else {
            out += c;  // a stray '%' stays as it is
        }
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> decodeUrlVars(const std::string& body) {
    std::map<std::string, std::string> vars;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first '=' splits: "a=b=c" gives a the value "b=c". A repeated name keeps
            // its last value.
            const std::size_t eq = pair.find('=');
            if (eq == std::string::npos) {
                vars[decodeComponent(pair)] = "";
            } else {
                vars[decodeComponent(pair.substr(0, eq))] = decodeComponent(pair.substr(eq + 1));
            }
        }
        start = end + 1;
    }
    return vars;
}

HttpAnswer makeAnswer(std::string body, const int status) {
    HttpAnswer answer;
    answer.ok = true;
    answer.status = status;
    // Decoded before the body is moved from on the next line.
    answer.vars = decodeUrlVars(body);
    answer.body = std::move(body);
    return answer;
}

}  // namespace kl
