/*
 * Stores named secrets in the desktop's Secret Service or in a private JSON file. AutoCredentials
 * asks the service first and turns to the file when the service is absent, fails or lacks the
 * name. Whether the service is usable is probed once and remembered, and a failed call switches it
 * off, so later calls go straight to the file. The file is read afresh for each operation, and a
 * change rewrites it whole, which is why load must report whether the path may be written.
 */
#include "platform/services/credentials.h"

#include <gio/gio.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/services/durable_file.h"

namespace kl {
namespace {

using Json = nlohmann::json;

// Built once and kept for the whole run. Zero-filling matters: the empty attribute after "name"
// ends the list. Lookups match the schema's name too, so changing it would hide the items already
// stored.
const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema made{};
        made.name = "org.kiraloom.Credentials";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &s;
}

// Applies to each call, and the probe makes up to two, so a silent bus can hold the caller for
// about two seconds.
constexpr int probeTimeoutMs = 1000;
constexpr const char* secretsBusName = "org.freedesktop.secrets";

// Without an address GLib may try to launch a bus (and wait on X11);
// only a bus that is plainly there is asked.
bool sessionBusPresent() {
    // A variable that is set but empty counts as unset.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    // The usual place of the user's bus socket; a plain file of that name does not count.
    return ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool busHasSecretService(GDBusConnection* bus) {
    GError* error = nullptr;
    // The argument tuple is a floating reference that the call takes over, so it is not released
    // here; the reply is ours to unref.
    GVariant* owned =
        g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", g_variant_new("(s)", secretsBusName), G_VARIANT_TYPE("(b)"),
                                    G_DBUS_CALL_FLAGS_NONE, probeTimeoutMs, nullptr, &error);
    if (!owned) {
        g_clear_error(&error);
        return false;
    }
    // A gboolean is as wide as an int, so a C++ bool here would be overrun by the write.
    gboolean has = FALSE;
    g_variant_get(owned, "(b)", &has);
    g_variant_unref(owned);
    if (has) return true;

    // Not running yet, but the bus can start it on the first call.
    GVariant* names = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames", nullptr,
        G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, probeTimeoutMs, nullptr, &error);
    if (!names) {
        g_clear_error(&error);
        return false;
    }
    bool found = false;
    GVariantIter* iter = nullptr;
    const gchar* name = nullptr;
    g_variant_get(names, "(as)", &iter);
    // "&s" lends a pointer into the list instead of a copy, so the names are not freed, and the
    // list must outlive the loop.
    while (g_variant_iter_next(iter, "&s", &name)) {
        if (std::string(name) == secretsBusName) found = true;
    }
    g_variant_iter_free(iter);
    g_variant_unref(names);
    return found;
}

}  // namespace

bool SecretServiceCredentials::available() {
    if (available_) return *available_;
    // Set before probing, so each early return below leaves "no" as the remembered answer.
    available_ = false;
    if (!sessionBusPresent()) {
        log_.line("credentials: no session bus, Secret Service not used");
        return false;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        log_.line(std::string("credentials: session bus unreachable: ") + (error ? error->message : "unknown"));
        g_clear_error(&error);
        return false;
    }
    available_ = busHasSecretService(bus);
    // Gives up only this reference; the session connection is shared within the process.
    g_object_unref(bus);
    log_.line(*available_ ? "credentials: using the Secret Service" : "credentials: no Secret Service on the bus");
    return *available_;
}

std::optional<std::string> SecretServiceCredentials::read(const std::string& name) {
    if (!available()) return std::nullopt;
    GError* error = nullptr;
    // The closing null ends the list of attribute pairs. A null result without an error means that
    // no such item exists, which leaves the service in use.
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) {
        log_.line("credentials: Secret Service lookup of " + name + " failed: " + error->message);
        g_clear_error(&error);
        available_ = false;
        return std::nullopt;
    }
    if (!secret) return std::nullopt;
    std::string out(secret);
    // Frees with libsecret's own function, which also wipes the memory.
    secret_password_free(secret);
    return out;
}

bool SecretServiceCredentials::write(const std::string& name, const std::string& secret) {
    if (!available()) return false;
    GError* error = nullptr;
    const std::string label = "Kiraloom " + name;
    // An item with the same name attribute is replaced, so writing twice leaves one.
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                   nullptr, &error, "name", name.c_str(), nullptr);
    if (!ok) {
        log_.line("credentials: Secret Service store of " + name + " failed: " + (error ? error->message : "unknown"));
        g_clear_error(&error);
        available_ = false;
        return false;
    }
    return true;
}

// path_ is built from directory_, not from the moved-from parameter, so directory_ must stay
// declared first.
FileCredentials::FileCredentials(std::string dataDirectory, DebugLog& log)
    : directory_(std::move(dataDirectory)), path_(directory_ + "/credentials.json"), log_(log) {}

// True means the path may be written: the file was absent, was read, or has been moved aside. The
// map is empty in all cases but a successful read.
bool FileCredentials::load(std::map<std::string, std::string>& into) {
    into.clear();
    struct stat st {};
    // lstat does not follow a symbolic link, so a link fails the regular-file test below and is
    // set aside itself, not its target.
    if (::lstat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        log_.line("credentials: " + durable::errnoText("looking at " + path_));
        return false;
    }
    std::string problem;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        problem = "not a file of this user";
    } else {
        // Any group or other bit counts: 0644 & 077 leaves 044, so the mode is cut to 0600.
        if ((st.st_mode & 077) != 0) {
            // Someone widened it; only the user may read it.
            ::chmod(path_.c_str(), 0600);
            log_.line("credentials: " + path_ + " was readable by others; made private");
        }
        // Reads at most 1 MiB.
        const durable::ReadResult file = durable::readFile(path_, 1u << 20);
        if (file.status == durable::ReadStatus::Ok) {
            try {
                const Json doc = Json::parse(file.bytes);
                if (doc.is_object()) {
                    for (const auto& [name, secret] : doc.items()) {
                        if (secret.is_string()) into[name] = secret.get<std::string>();
                    }
                    return true;
                }
                problem = "not a JSON object";
            } catch (const Json::parse_error& e) {
                // Built from the error's number and position, because the library's own message
                // can quote the text of the file, and so a secret.
                problem = durable::jsonDamageText(e.id, e.byte);
            }
        } else {
            problem = file.error;
        }
    }
    // Kept for the player to recover, never written over by the next save.
    std::string moveError;
    const std::string aside = durable::moveAside(path_, ".corrupt-" + durable::utcStamp(), moveError);
    log_.line("credentials: cannot read " + path_ + " (" + problem + "); " +
              (aside.empty() ? "could not set it aside: " + moveError : "set aside as " + aside));
    // An empty name means the move failed and the unread file is still in place, so callers must
    // not save.
    return !aside.empty();
}

bool FileCredentials::save(const std::map<std::string, std::string>& secrets) {
    Json doc = Json::object();
    for (const auto& [name, secret] : secrets) doc[name] = secret;
    std::string error;
    // The file is not attempted when its directory cannot be made; either step leaves its reason
    // in error. Invalid UTF-8 is replaced in the dump, where the default would throw.
    if (!durable::makeDirectories(directory_, error) ||
        !durable::replaceFile(path_, doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n", 0600, nullptr,
                              error)) {
        // Once per run of failures: a failing save is tried again every frame.
        if (!failing_) log_.line("credentials: " + error);
        failing_ = true;
        return false;
    }
    if (failing_) log_.line("credentials: writing works again");
    failing_ = false;
    return true;
}

std::optional<std::string> FileCredentials::read(const std::string& name) {
    std::map<std::string, std::string> secrets;
    // The result can be ignored: after a failure the map is empty and the name is simply not
    // found.
    load(secrets);
    const auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool FileCredentials::write(const std::string& name, const std::string& secret) {
    std::map<std::string, std::string> secrets;
    if (!load(secrets)) return false;  // an unreadable file still in place is not replaced
    // Added to what was loaded, since save writes the whole map and would drop other names.
    secrets[name] = secret;
    return save(secrets);
}

bool FileCredentials::erase(const std::string& name) {
    std::map<std::string, std::string> secrets;
    if (!load(secrets)) return false;
    // A name that is not there counts as erased, and the file is left untouched.
    if (secrets.erase(name) == 0) return true;
    return save(secrets);
}

AutoCredentials::AutoCredentials(std::string dataDirectory, DebugLog& log)
    : secret_(log), file_(std::move(dataDirectory), log) {}

std::optional<std::string> AutoCredentials::read(const std::string& name) {
    if (secret_.available()) {
        // A name the service lacks may still be in the file from a run without the service, so the
        // search goes on.
        if (auto secret = secret_.read(name)) return secret;
    }
    return file_.read(name);
}

bool AutoCredentials::write(const std::string& name, const std::string& secret) {
    // A failed write also turns the service off, so later reads look in the file, where the secret
    // goes next.
    if (secret_.available() && secret_.write(name, secret)) {
        // A copy left in the file from a run without the service would be stale.
        file_.erase(name);
        return true;
    }
    return file_.write(name, secret);
}

}  // namespace kl
