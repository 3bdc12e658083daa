#pragma once
// The save store on disk: one JSON document per store name in the data
// directory, replaced atomically on every flush, with the previous generation
// kept as a backup and unreadable files set aside rather than lost.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/value_document.h"
#include "platform/runtime/services.h"

namespace kl {

// $KIRALOOM_DATA_DIR, else $XDG_DATA_HOME/kiraloom, else ~/.local/share/kiraloom.
std::string defaultDataDirectory();

class FileKeyValueStore : public ValueDocument {
public:
    FileKeyValueStore(std::string name, std::string path, std::string directory, DebugLog& log);
    bool flush() override;

    // The document as it is written to disk.
    std::string serialize() const;

private:
    std::string name_;
    std::string path_;
    std::string directory_;
    DebugLog& log_;
    bool failing_ = false;  // the last flush failed
};

class FileSaveStore : public SaveStoreService {
public:
    // A store file above this size is treated as unreadable.
    static constexpr std::size_t maxFileBytes = 64u << 20;

    FileSaveStore(std::string dataDirectory, DebugLog& log);
    // The same store object is returned for the same name during a run.
    KeyValueStore& open(const std::string& name) override;

    const std::string& directory() const { return directory_; }
    std::string pathFor(const std::string& name) const;        // the store's file
    std::string backupPathFor(const std::string& name) const;  // its previous generation

private:
    void load(const std::string& name, FileKeyValueStore& store);

    std::string directory_;
    DebugLog& log_;
    std::map<std::string, std::unique_ptr<FileKeyValueStore>> stores_;
};

// A store document as read: its values, and what was left out of them.
struct ParsedStore {
    OrderedValues values;
    std::vector<std::string> dropped;     // top-level values that are neither numbers nor texts
    std::vector<std::string> outOfRange;  // numbers beyond the range of a real
    std::string error;                    // why the bytes are not one JSON object: a kind and a byte offset
};

// Parses a store document. A number too large for a real leaves only its own
// key out. Returns false, with `error` set, when the bytes are not one JSON
// object; the error never quotes the document.
bool parseStoreDocument(const std::string& bytes, ParsedStore& out);

}  // namespace kl
