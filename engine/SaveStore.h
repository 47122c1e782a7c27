// The save file: a typed key/value store kept in one JSON file in the player's data directory.
//
// Every value is stored with its type, so reading a key with another type than it was saved with
// is noticed. The file is read once; from then on the store's copy in memory is the save data, so
// a save is visible to every later load at once. Each save rewrites the whole file atomically
// (temporary file, fsync, rename), so a crash leaves either the old or the new file and never
// half of one; a symlinked save.json stays a link and the new version replaces its target.
// Saves do not wait for the disk: a writer thread writes the newest version (a burst of saves
// costs one write), and flush() waits for it, as the game does before it exits. Until a write has
// succeeded, and again after one failed, a save writes at once and reports whether it could.
// Temporary files of a writer that was killed mid-save are removed when the store first looks at
// the folder.
//
// A damaged file (not JSON, cut short, or holding entries that are not typed values) is repaired
// as soon as the store finds it: the damaged file is kept beside it ("save.json.damaged-<time>",
// never overwritten), every valid entry is carried into a fresh file, and saves go on normally.
// A file that cannot be read at all is never overwritten: saves fail until it can be read again
// or the game deletes it (deleteFile). Each warning is logged once per cause, not once per call.
// No call throws; failures come back as a default, an empty optional or false.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Input.h"

namespace engine {

// A key code as a stored value. Key codes are plain ints; the wrapper keeps a key code and an int
// apart in the file, so a key code read as an int (or the other way round) is a type mismatch.
struct SavedKey {
    KeyCode code = Key::None;
    friend bool operator==(const SavedKey&, const SavedKey&) = default;
};

// The value types the save file holds.
template <class T>
concept SaveValue = std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, SavedKey> || std::is_same_v<T, std::vector<bool>>;

class SaveStore {
public:
    enum class Status {
        Ok,          // the file is absent or holds valid save data
        Unreadable,  // the file (or its folder) exists but cannot be read
        Corrupt,     // the file is damaged and could not be set aside: valid entries read, saves fail
    };

    enum class RepairResult {
        Repaired,     // a damaged file was set aside and its valid entries carried into a fresh file
        NothingToDo,  // the file is absent or holds valid save data
        IoFailure,    // the file cannot be read, or the repair could not be written; nothing deleted
    };

    // The one save file of the game.
    static SaveStore& get();
    // Uses this folder instead of the data directory; an empty string goes back to the default:
    // $GYRELUNE_DATA_DIR if set, else $XDG_DATA_HOME/gyrelune, else ~/.local/share/gyrelune.
    static void setDirectory(const std::string& dir);
    // Writes what is pending, then forgets the in-memory copy, so the next call reads the file as
    // a freshly started game does.
    static void resetForTests();
    // Called once after each repair, the automatic ones included, on the thread that used the
    // store, right after the call that found the damage (so the player can be told once).
    static void setRepairListener(std::function<void()> listener);

    std::string directory() const;
    std::string filePath() const;  // directory() + "/save.json"

    // The stored value; `def` when the key is absent. A wrong type or a bad file gives `def` too and
    // logs one warning.
    template <SaveValue T>
    T load(const std::string& key, const T& def);
    // For keys known to exist: the stored value, or T{} (with a warning) when it cannot be read.
    template <SaveValue T>
    T load(const std::string& key);
    // The stored value; nullopt when the key is absent, holds another type or the file is bad.
    template <SaveValue T>
    std::optional<T> tryLoad(const std::string& key);
    // Creates or replaces the key and writes the file (see above). False (with a warning) when the
    // file is unreadable or corrupt, a write made at once fails or a string is not valid UTF-8;
    // nothing changes then.
    template <SaveValue T>
    bool save(const std::string& key, const T& value);

    KeyCode loadKey(const std::string& key, KeyCode def);
    bool saveKey(const std::string& key, KeyCode code);

    // False for an absent key and for every key of an unreadable or corrupt file.
    bool keyExists(const std::string& key);
    // Removes the key; an absent key is no failure. False only when the file cannot be changed.
    bool deleteKey(const std::string& key);
    // Removes every key by removing the file, whatever state it is in. False when it stays.
    bool deleteFile();

    // The state of the save file as the store read it.
    Status status();
    // Waits until every save made so far is on the disk.
    void flush();
    // Reads the file afresh and repairs it when it is damaged (see above).
    RepairResult repair();

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

private:
    SaveStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
