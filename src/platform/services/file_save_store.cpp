/*
 * Keeps named key-value stores in memory and writes each to its own JSON file. FileSaveStore::open
 * creates a store once and has load fill it from the main file or, failing that, from the backup.
 * Loading runs the bytes through maskNumbersBeyondReal and then through StoreReader, which must
 * agree on the order of top-level nulls. Flushing goes the other way: serialize builds the whole
 * document, and replaceFile puts it in place while keeping the previous generation.
 */
#include "platform/services/file_save_store.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/base/data_home.h"
#include "platform/services/durable_file.h"

namespace kl {
namespace {

using Json = nlohmann::json;

// An unset variable and an empty one look the same to the caller.
std::string fromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Store names become file names; anything but letters, digits, '-' and '_'
// is escaped so no name can reach outside the data directory.
std::string fileNameFor(const std::string& name) {
    // "a/b" becomes "a%2Fb.json". The '%' is escaped too, so two different names cannot end up
    // with the same file name.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned so that c >> 4 stays within 0 to 15; a negative char would
    // index outside the table.
    for (const unsigned char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // The empty name becomes "%.json", which no other name can give, because an escape has two hex
    // digits after its '%'.
    if (out.empty()) out = "%";
    return out + ".json";
}

// Adds the surrounding quotes and the escapes as well; valid non-ASCII text stays as UTF-8.
void appendJsonString(std::string& out, const std::string& text) {
    // Invalid UTF-8 cannot be written as JSON text; such bytes become U+FFFD
    // instead of failing the whole save.
    out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Whether `token` is a JSON number whose value lies beyond the range of a
// real. The parser refuses the whole document for one such number; the
// store drops only its key instead.
bool beyondReal(const std::string_view token) {
    // The bounds check is part of the test, so the scans below stop at the end of the token by
    // themselves.
    const auto digit = [&](const std::size_t i) { return i < token.size() && token[i] >= '0' && token[i] <= '9'; };
    std::size_t i = token.size() > 0 && token[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    if (!digit(i)) return false;
    // A leading zero stands alone in JSON. "01e999" therefore stops after the zero and is turned
    // away by the length check further down.
    if (token[i] == '0') {
        ++i;
    } else {
        while (digit(i)) ++i;
    }
    const std::size_t intEnd = i;
    std::size_t fracStart = i;
    std::size_t fracEnd = i;
    if (i < token.size() && token[i] == '.') {
        fracStart = ++i;
        while (digit(i)) ++i;
        if (i == fracStart) return false;
        fracEnd = i;
    }
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        const bool negative = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        const std::size_t expStart = i;
        for (; digit(i); ++i) {
            // Digits stop counting once the exponent has reached a million, so a very long
            // exponent cannot overflow; the largest value held is 9999999, still far beyond any
            // real.
            if (exponent < 1000000) exponent = exponent * 10 + (token[i] - '0');
        }
        if (i == expStart) return false;
        if (negative) exponent = -exponent;
    }
    // A malformed token is answered with false and stays in the text, so the parser reports it as
    // a syntax error at its place.
    if (i != token.size()) return false;

    double value = 0;
    const auto read = std::from_chars(token.data(), token.data() + token.size(), value);
    // from_chars gives this code for values too large and too small alike, so the digits have to
    // tell which it was.
    if (read.ec != std::errc::result_out_of_range) return false;
    // Out of range either way: too large, or too small (which reads as zero).
    for (std::size_t d = intStart; d < intEnd; ++d) {
        // The first non-zero digit's power of ten plus the exponent gives the size. In "12e400"
        // that is 1 + 400, above zero, so the number is too large; "1e-400" gives -400 and is left
        // for the parser.
        if (token[d] != '0') return static_cast<long long>(intEnd - d - 1) + exponent > 0;
    }
    for (std::size_t d = fracStart; d < fracEnd; ++d) {
        // The same sum for a number below one before its exponent: "0.001e400" has its first
        // non-zero digit at place 3, and 400 - 3 is above zero.
        if (token[d] != '0') return exponent - static_cast<long long>(d - fracStart + 1) > 0;
    }
    return false;
}

// Finds the numbers beyond the range of a real and puts a null of the same
// length in their place, so the byte offsets of any error stay true. Each
// null at the top level of the object is listed in order, true where it
// stands for such a number.
std::string maskNumbersBeyondReal(const std::string& bytes, std::vector<bool>& topLevelNulls) {
    // Deliberately loose: it takes the whole run of number characters, and beyondReal decides
    // whether the run is a proper number.
    const auto numberChar = [](const char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    };
    // Stays empty when no number had to be replaced; parseStoreDocument then parses the original
    // bytes.
    std::string masked;
    int depth = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c == '"') {
            // Strings are skipped whole, so digits, brackets and the letter n inside them count
            // for nothing. A backslash skips the character after it, so an escaped quote does not
            // end the string.
            for (++i; i < bytes.size() && bytes[i] != '"'; ++i) {
                if (bytes[i] == '\\') ++i;
            }
            ++i;
        } else if (c == '{' || c == '[') {
            ++depth;
            ++i;
        } else if (c == '}' || c == ']') {
            --depth;
            ++i;
        } else if (c == 'n') {
            // Outside strings, valid JSON has an n only at the start of null, so each null adds
            // one entry.
            if (depth == 1) topLevelNulls.push_back(false);
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i < bytes.size() && numberChar(bytes[i])) ++i;
            const std::string_view token(bytes.data() + start, i - start);
            // The size test keeps the subtraction below from wrapping and misses nothing, as a
            // number too large for a real needs at least five characters, such as "1e309".
            if (token.size() >= 4 && beyondReal(token)) {
                if (masked.empty()) masked = bytes;
                // "1e999" becomes "null" and one space. Equal length also keeps `start`, counted
                // in `bytes`, valid in `masked` for later replacements.
                masked.replace(start, token.size(), "null" + std::string(token.size() - 4, ' '));
                // Deeper numbers are masked as well, since one of them would fail the whole parse,
                // but StoreReader does not count nulls there, so they must not be listed.
                if (depth == 1) topLevelNulls.push_back(true);
            }
        } else {
            ++i;
        }
    }
    return masked;
}

// Reads the top level of one JSON object straight into the document, keeping
// the file's key order; nested values are skipped whole.
class StoreReader : public nlohmann::json_sax<Json> {
public:
    StoreReader(ParsedStore& out, std::vector<bool> topLevelNulls)
        : out_(out), topLevelNulls_(std::move(topLevelNulls)) {}

    // Takes one list entry for each top-level null. For {"a":null,"b":1e999,"c":[null]} the list
    // is false, true: "a" goes to dropped, "b" to outOfRange, and the null inside "c" takes no
    // entry because the depth is tested before nulls_ moves on.
    bool null() override {
        if (depth_ == 1 && nulls_ < topLevelNulls_.size() && topLevelNulls_[nulls_++]) {
            out_.outOfRange.push_back(key_);
            return true;
        }
        return drop();
    }
    bool boolean(bool) override { return drop(); }
    bool number_integer(number_integer_t n) override { return keep(Value(static_cast<std::int64_t>(n))); }
    bool number_unsigned(number_unsigned_t n) override {
        // Beyond 64-bit signed range a whole number can only be kept as a real.
        if (n <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return keep(Value(static_cast<std::int64_t>(n)));
        }
        return keep(Value(static_cast<double>(n)));
    }
    // Whole numbers beyond the unsigned 64-bit range arrive here too, as the parser hands them
    // over as floating point.
    bool number_float(number_float_t d, const string_t&) override { return keep(Value(static_cast<double>(d))); }
    bool string(string_t& s) override { return keep(Value(std::move(s))); }
    bool binary(binary_t&) override { return drop(); }
    bool start_object(std::size_t) override {
        // At depth 1 the object is the value of key_, so it is recorded as dropped before the
        // depth rises; at depth 0 it is the document itself.
        if (depth_ == 1) drop();
        ++depth_;
        return true;
    }
    bool key(string_t& k) override {
        // Keys of nested objects are ignored, so key_ still names the top-level entry they belong
        // to.
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) drop();
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        out_.error = durable::jsonDamageText(e.id, position);
        return false;
    }

private:
    // Depth decides: a bare value as the whole document ends the parse, a top-level value is
    // stored, and anything deeper is passed over, its container having been dropped already.
    bool keep(Value v) {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) out_.values.set(key_, std::move(v));
        return true;
    }
    bool drop() {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) out_.dropped.push_back(key_);
        return true;
    }
    bool notAnObject() {
        out_.error = "the document is not a JSON object";
        return false;
    }

    ParsedStore& out_;
    std::vector<bool> topLevelNulls_;
    // Index of the next unused entry in topLevelNulls_.
    std::size_t nulls_ = 0;
    std::string key_;
    // 0 outside the document, 1 directly inside its object, more within nested values.
    int depth_ = 0;
};

std::string listOf(const std::vector<std::string>& keys) {
    std::string out;
    // Caps the log line at ten keys; twelve keys print the first ten and then ", ...".
    const std::size_t shown = std::min<std::size_t>(keys.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i) out += ", ";
        out += keys[i];
    }
    if (keys.size() > shown) out += ", ...";
    return out;
}

}  // namespace

std::string defaultDataDirectory() {
    if (const std::string dir = fromEnv("KIRALOOM_DATA_DIR"); !dir.empty()) return dir;
    return xdgDataDirectory();
}

// `out` is filled while the parse runs, so after a false return it may hold the entries read
// before the error. Callers should use its values only on true.
bool parseStoreDocument(const std::string& bytes, ParsedStore& out) {
    std::vector<bool> topLevelNulls;
    const std::string masked = maskNumbersBeyondReal(bytes, topLevelNulls);
    StoreReader reader(out, std::move(topLevelNulls));
    // The final true makes the parse strict: anything but white space after the object is an
    // error.
    if (!Json::sax_parse(masked.empty() ? bytes : masked, &reader, Json::input_format_t::json, true)) {
        if (out.error.empty()) out.error = "the document is not valid JSON";
        return false;
    }
    return true;
}

FileKeyValueStore::FileKeyValueStore(std::string name, std::string path, std::string directory, DebugLog& log)
    : name_(std::move(name)), path_(std::move(path)), directory_(std::move(directory)), log_(log) {}

std::string FileKeyValueStore::serialize() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries()) {
        // The value is encoded before anything is added to `out`, so a skipped entry leaves
        // neither a key nor a stray comma behind.
        std::string encoded;
        if (value.isInt()) {
            encoded = std::to_string(value.asInt());
        } else if (value.isReal()) {
            // JSON has no NaN or infinity; such a value is not kept.
            if (!std::isfinite(value.asReal())) continue;
            // The library writes enough digits to read the same real back, and gives a whole one a
            // fraction, as in "3.0", so it loads as a real again and not as an integer.
            encoded = Json(value.asReal()).dump();
        } else if (value.isText()) {
            appendJsonString(encoded, value.text());
        } else {
            continue;  // a key that holds nothing
        }
        out += first ? "\n\t" : ",\n\t";
        first = false;
        appendJsonString(out, key);
        out += ": ";
        out += encoded;
    }
    out += "\n}\n";
    return out;
}

bool FileKeyValueStore::flush() {
    std::string error;
    const std::string backup = path_ + ".bak";
    // The directory is checked on every flush, so one removed during the run is made again.
    if (!durable::makeDirectories(directory_, error) ||
        !durable::replaceFile(path_, serialize(), 0600, &backup, error)) {
        // Once per run of failures: the game tries again on every frame.
        if (!failing_) log_.line("save store " + name_ + ": flush failed: " + error);
        failing_ = true;
        return false;
    }
    if (failing_) log_.line("save store " + name_ + ": flush works again");
    failing_ = false;
    return true;
}

FileSaveStore::FileSaveStore(std::string dataDirectory, DebugLog& log)
    : directory_(std::move(dataDirectory)), log_(log) {
    std::string error;
    // A failure is only logged here; the stores still work in memory, and each flush tries to make
    // the directory again.
    if (!durable::makeDirectories(directory_, error)) log_.line("save store: " + error);
}

std::string FileSaveStore::pathFor(const std::string& name) const { return directory_ + "/" + fileNameFor(name); }

std::string FileSaveStore::backupPathFor(const std::string& name) const { return pathFor(name) + ".bak"; }

KeyValueStore& FileSaveStore::open(const std::string& name) {
    // The map holds pointers, so a store keeps its address when others are added and the returned
    // reference stays good as long as this object lives.
    auto& slot = stores_[name];
    if (!slot) {
        slot = std::make_unique<FileKeyValueStore>(name, pathFor(name), directory_, log_);
        load(name, *slot);
    }
    return *slot;
}

void FileSaveStore::load(const std::string& name, FileKeyValueStore& store) {
    const std::string prefix = "save store " + name + ": ";
    const std::string stamp = ".corrupt-" + durable::utcStamp();

    // Reads one generation; an unreadable file is set aside, never left to be
    // overwritten by the next flush.
    const auto tryFile = [&](const std::string& path, bool& present) {
        const durable::ReadResult read = durable::readFile(path, maxFileBytes);
        // A file that exists but cannot be read counts as present, which later separates "no saved
        // file" from "nothing readable".
        present = read.status != durable::ReadStatus::Missing;
        if (!present) return false;
        std::string error = read.error;
        if (read.status == durable::ReadStatus::Ok) {
            ParsedStore doc;
            if (parseStoreDocument(read.bytes, doc)) {
                // Counted first, because the next line moves the values out.
                const std::size_t count = doc.values.size();
                store.replaceAll(std::move(doc.values));
                log_.line(prefix + "loaded " + std::to_string(count) + " keys from " + path);
                if (!doc.dropped.empty()) {
                    log_.line(prefix + "dropped " + std::to_string(doc.dropped.size()) +
                              " values that are neither numbers nor texts: " + listOf(doc.dropped));
                }
                if (!doc.outOfRange.empty()) {
                    log_.line(prefix + "dropped " + std::to_string(doc.outOfRange.size()) +
                              " numbers beyond the range of a real: " + listOf(doc.outOfRange));
                }
                return true;
            }
            error = doc.error;
        }
        std::string moveError;
        // Both failed reads and failed parses come here. If the file cannot be moved, that is
        // logged and loading goes on.
        const std::string aside = durable::moveAside(path, stamp, moveError);
        log_.line(prefix + "cannot read " + path + " (" + error + "); " +
                  (aside.empty() ? "could not set it aside: " + moveError : "set aside as " + aside));
        return false;
    };

    bool mainPresent = false;
    bool backupPresent = false;
    if (tryFile(pathFor(name), mainPresent)) return;
    // With the main file missing or set aside, the next flush has nothing to turn into a backup,
    // so the one loaded here survives that flush.
    if (tryFile(backupPathFor(name), backupPresent)) {
        log_.line(prefix + (mainPresent ? "using the backup instead" : "the store file is missing; using the backup"));
        return;
    }
    if (!mainPresent && !backupPresent) {
        log_.line(prefix + "no saved file, starting empty");
    } else {
        log_.line(prefix + "nothing readable, starting empty");
    }
}

}  // namespace kl
