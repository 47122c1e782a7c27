#include "SaveStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <thread>

#include "Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr const char* kFileName = "save.json";

std::string errorText(int err) {
    return std::generic_category().message(err);
}

std::string quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// ---- value encodings ----------------------------------------------------------------------------
// Each stored value is {"t": <type tag>, "v": <value>}. decode() accepts exactly what encode()
// writes (and hand-written equivalents such as 5 for a float); anything else is damage.

std::optional<int> decodeInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static constexpr const char* tag = "bool";
    static json encode(bool b) { return b; }
    static std::optional<bool> decode(const json& v) {
        if (v.is_boolean()) return v.get<bool>();
        return std::nullopt;
    }
};

template <>
struct Codec<int> {
    static constexpr const char* tag = "int";
    static json encode(int i) { return i; }
    static std::optional<int> decode(const json& v) { return decodeInt(v); }
};

template <>
struct Codec<float> {
    static constexpr const char* tag = "float";
    // JSON numbers are doubles. A float is written as the double of its shortest decimal form
    // (0.1f is written "0.1", not "0.10000000149011612") whenever that double turns back into the
    // same float, else as the float's exact double value; either way the float comes back exactly.
    // JSON has no infinities or NaN, so those are written as strings.
    static json encode(float f) {
        if (std::isnan(f)) return "nan";
        if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
        double d = f;
        char buf[64];
        const auto printed = std::to_chars(buf, buf + sizeof buf, f);
        if (printed.ec == std::errc{}) {
            double shortest = 0;
            const auto parsed = std::from_chars(buf, printed.ptr, shortest);
            if (parsed.ec == std::errc{} && std::fabs(shortest) <= FLT_MAX &&
                static_cast<float>(shortest) == f && std::signbit(shortest) == std::signbit(f))
                d = shortest;
        }
        return d;
    }
    static std::optional<float> decode(const json& v) {
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
            if (s == "inf") return std::numeric_limits<float>::infinity();
            if (s == "-inf") return -std::numeric_limits<float>::infinity();
            return std::nullopt;
        }
        if (!v.is_number()) return std::nullopt;
        const double d = v.get<double>();
        // Outside the float range the conversion is undefined; such a number was not written by us.
        if (std::isnan(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
        return static_cast<float>(d);
    }
};

template <>
struct Codec<std::string> {
    static constexpr const char* tag = "string";
    static json encode(const std::string& s) { return s; }
    static std::optional<std::string> decode(const json& v) {
        if (v.is_string()) return v.get<std::string>();
        return std::nullopt;
    }
};

template <>
struct Codec<SavedKey> {
    static constexpr const char* tag = "key";
    static json encode(SavedKey k) { return k.code; }
    static std::optional<SavedKey> decode(const json& v) {
        if (auto i = decodeInt(v)) return SavedKey{*i};
        return std::nullopt;
    }
};

template <>
struct Codec<std::vector<bool>> {
    static constexpr const char* tag = "bool[]";
    static json encode(const std::vector<bool>& list) {
        json a = json::array();
        for (bool b : list) a.push_back(b);
        return a;
    }
    static std::optional<std::vector<bool>> decode(const json& v) {
        if (!v.is_array()) return std::nullopt;
        std::vector<bool> out;
        out.reserve(v.size());
        for (const auto& e : v) {
            if (!e.is_boolean()) return std::nullopt;
            out.push_back(e.get<bool>());
        }
        return out;
    }
};

template <class T>
bool decodes(const json& v) {
    return Codec<T>::decode(v).has_value();
}

// A whole entry as encode() writes it: an object of exactly "t" (a known tag) and "v" (a value of
// that type).
bool validEntry(const json& e) {
    if (!e.is_object() || e.size() != 2) return false;
    const auto t = e.find("t");
    const auto v = e.find("v");
    if (t == e.end() || v == e.end() || !t->is_string()) return false;
    const auto& tag = t->get_ref<const std::string&>();
    if (tag == Codec<bool>::tag) return decodes<bool>(*v);
    if (tag == Codec<int>::tag) return decodes<int>(*v);
    if (tag == Codec<float>::tag) return decodes<float>(*v);
    if (tag == Codec<std::string>::tag) return decodes<std::string>(*v);
    if (tag == Codec<SavedKey>::tag) return decodes<SavedKey>(*v);
    if (tag == Codec<std::vector<bool>>::tag) return decodes<std::vector<bool>>(*v);
    return false;
}

// What could be read from a save file's text: every valid entry, and what was wrong with the rest.
struct Salvage {
    json entries = json::object();
    std::string damage;             // empty when the whole text is valid save data
    std::vector<std::string> lost;  // keys whose entries were not valid
};

// Reads entry by entry, so one bad entry, or a file cut short, costs only what is damaged: each
// top-level entry is taken as soon as its value is complete, before the parser meets any error
// further on.
Salvage salvage(const std::string& text) {
    Salvage out;
    bool topIsObject = false;
    std::string key;
    std::vector<std::string> seen;
    json complete = json::object();
    auto take = [&](int depth, json::parse_event_t ev, json& parsed) {
        using E = json::parse_event_t;
        if (depth == 0 && ev == E::object_start) topIsObject = true;
        if (depth != 1 || !topIsObject) return true;
        if (ev == E::key) {
            key = parsed.is_string() ? parsed.get<std::string>() : std::string();
            seen.push_back(key);
        } else if (ev == E::value || ev == E::object_end || ev == E::array_end) {
            complete[key] = parsed;
        }
        return true;
    };
    bool whole = false;
    try {
        whole = !json::parse(text, take, false).is_discarded();
    } catch (const json::exception&) {  // e.g. a number too large for a double
        whole = false;
    }
    if (!topIsObject) {
        out.damage = "does not hold an object of keys";
        return out;
    }
    if (!whole) out.damage = "is not valid JSON";
    for (const auto& k : seen)  // cut off before its value was complete
        if (!complete.contains(k) && std::find(out.lost.begin(), out.lost.end(), k) == out.lost.end())
            out.lost.push_back(k);
    for (auto& [k, entry] : complete.items()) {
        if (validEntry(entry)) {
            out.entries[k] = std::move(entry);
        } else {
            out.lost.push_back(k);
            if (out.damage.empty()) out.damage = "holds no valid typed value under key " + quoted(k);
        }
    }
    return out;
}

// The local time as 20261227-155200, for the name of a damaged file set aside.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char buf[32];
    if (std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm) == 0) return "0";
    return buf;
}

// What stat says of the save file: whether it is there, and what kind of file it is.
struct FileStamp {
    int err = ENOENT;  // 0 when stat succeeded
    mode_t mode = 0;
};

FileStamp stampOfPath(const std::string& path) {
    struct stat st;
    FileStamp s;
    if (::stat(path.c_str(), &st) == 0) {
        s.err = 0;
        s.mode = st.st_mode;
    } else {
        s.err = errno;
    }
    return s;
}

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Where a path leads once every symbolic link on the way is followed (the last one may point to
// a file that does not exist yet); the path itself when it is no link.
std::string linkTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
        if (ec) return at;
        at = to.is_absolute() ? to.string() : (std::filesystem::path(at).parent_path() / to).string();
    }
    return at;
}

// Writes one version of the save file: a new file beside the old one (beside the target of a
// symlinked one, which stays a link), flushed to the disk, then renamed over it. The rename is
// atomic, so the file on disk is always one complete version.
bool writeFile(const std::string& path, const std::string& dir, const std::string& text, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        why = "cannot create folder " + dir + ": " + ec.message();
        return false;
    }
    const std::string target = linkTarget(path);
    const std::string targetDir = std::filesystem::path(target).parent_path().string();
    std::string tmp = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = "cannot create a file in " + targetDir + ": " + errorText(errno);
        return false;
    }
    auto abandon = [&](const char* step) {
        why = std::string(step) + " failed: " + errorText(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return abandon("writing the save file");
    }
    if (::close(fd) != 0) return abandon("writing the save file");
    if (::rename(tmp.c_str(), target.c_str()) != 0) return abandon("replacing the save file");
    syncDirectory(targetDir);
    return true;
}

// Writes the save file away from the thread that saves: the newest version waiting replaces an
// older one not yet begun, so a burst of saves costs one write, and a save never waits for the
// disk. Until a write has succeeded, and again after one failed, the store writes at once
// instead, so that a save that cannot reach the disk still reports it.
class Writer {
public:
    Writer() {
        // A forked process (a test's child) has no writer thread: it starts its own.
        static std::once_flag once;
        std::call_once(once, [] {
            ::pthread_atfork([] { forkable_->m_.lock(); }, [] { forkable_->m_.unlock(); },
                             [] {
                                 Writer& w = *forkable_;
                                 w.m_.unlock();
                                 new (&w.wake_) std::condition_variable;
                                 new (&w.done_) std::condition_variable;
                                 (void)w.thread_.release();  // it ran in the parent only
                                 w.busy_ = false;
                             });
        });
        forkable_ = this;
    }
    ~Writer() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_ && thread_->joinable()) thread_->join();
    }

    void submit(std::string path, std::string dir, std::string text) {
        {
            std::lock_guard lock(m_);
            next_ = Job{std::move(path), std::move(dir), std::move(text)};
            start();
        }
        wake_.notify_all();
    }

    // Waits until every version handed over is on the disk (or failed).
    void flush() {
        std::unique_lock lock(m_);
        if (next_) start();
        done_.wait(lock, [&] { return !next_ && !busy_; });
    }
    // Forgets a version not yet begun and waits for the one being written.
    void cancel() {
        std::unique_lock lock(m_);
        next_.reset();
        done_.wait(lock, [&] { return !busy_; });
    }
    // Whether saves may be handed over: a write has succeeded and none failed since.
    bool ready() {
        std::lock_guard lock(m_);
        return good_ && failure_.empty();
    }
    // After a write made on the saving thread.
    void wrote(bool ok) {
        std::lock_guard lock(m_);
        good_ = ok;
        if (ok) failure_.clear();
    }

private:
    struct Job {
        std::string path, dir, text;
    };

    void start() {
        if (!thread_) thread_ = std::make_unique<std::thread>([this] { run(); });
    }

    void run() {
        std::unique_lock lock(m_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || next_; });
            if (!next_) return;  // stopped with nothing left to write
            Job job = std::move(*next_);
            next_.reset();
            busy_ = true;
            lock.unlock();
            std::string why;
            const bool ok = writeFile(job.path, job.dir, job.text, why);
            lock.lock();
            busy_ = false;
            if (!ok) {
                // Once per cause; the next save writes at once and reports it.
                if (why != failure_)
                    Debug::LogWarning("Could not write the save file " + job.path + ": " + why);
                failure_ = why;
            }
            done_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, done_;
    std::optional<Job> next_;
    bool busy_ = false;
    bool stop_ = false;
    bool good_ = false;
    std::string failure_;
    std::unique_ptr<std::thread> thread_;
    static inline Writer* forkable_ = nullptr;
};

}  // namespace

// ---- the store's state ----------------------------------------------------------------------------

struct SaveStore::Impl {
    std::string overrideDir;

    // The in-memory copy of the file and what it was read from.
    bool loaded = false;
    std::string path;
    Status status = Status::Ok;
    std::string problem;  // why the file is unreadable, or why a damaged one could not be repaired
    json doc = json::object();
    std::string damagedText;  // the bytes of a damaged file not yet set aside

    // Repairs since the listener last heard of them; the repair() call that is running.
    bool repairPending = false;
    bool repairedNow = false;
    std::function<void()> repairListener;

    // Folders whose leftover temporary files were already removed.
    std::set<std::string> swept;
    // Warnings already written, so a cause that lasts is logged once and not at every read.
    std::set<std::string> warned;

    Writer writer;

    enum class Found { Yes, Absent, WrongType, BadFile };

    std::string directory() const {
        if (!overrideDir.empty()) return withoutTrailingSlashes(overrideDir);
        if (auto d = envValue("GYRELUNE_DATA_DIR"); !d.empty()) return withoutTrailingSlashes(d);
        // The XDG rules ignore a relative XDG_DATA_HOME.
        if (auto x = envValue("XDG_DATA_HOME"); !x.empty() && x[0] == '/')
            return withoutTrailingSlashes(x) + "/gyrelune";
        std::string home = envValue("HOME");
        if (home.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
        }
        if (home.empty()) home = ".";
        return withoutTrailingSlashes(home) + "/.local/share/gyrelune";
    }

    std::string filePath() const { return directory() + "/" + kFileName; }

    // The next call reads the file again; what is still to be written goes first.
    void forget() {
        writer.flush();
        loaded = false;
    }
    void forgetAll() {
        forget();
        swept.clear();
        warned.clear();
    }

    void warnOnce(const std::string& text) {
        if (warned.insert(text).second) Debug::LogWarning(text);
    }

    // Reads the file the first time it is needed. From then on the in-memory copy is the save
    // data: every save changes it first and reaches the disk after.
    void refresh() {
        const std::string p = filePath();
        if (loaded && p == path) return;
        sweep(p);
        const FileStamp now = stampOfPath(p);
        path = p;
        loaded = true;
        status = Status::Ok;
        problem.clear();
        damagedText.clear();
        doc = json::object();
        if (now.err == ENOENT) return;  // no file yet: an empty store
        if (now.err != 0) return fail(Status::Unreadable, "cannot be examined: " + errorText(now.err));
        if (!S_ISREG(now.mode)) return fail(Status::Unreadable, "is not a regular file");

        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            if (err == ENOENT) return;
            return fail(Status::Unreadable, "cannot be opened: " + errorText(err));
        }
        std::string text;
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                const int err = errno;
                ::close(fd);
                return fail(Status::Unreadable, "cannot be read: " + errorText(err));
            }
            text.append(buf, static_cast<size_t>(n));
        }
        ::close(fd);
        parse(text);
    }

    void parse(const std::string& text) {
        // A file of zero bytes holds nothing that could be lost; it reads as an empty store.
        if (text.empty()) return;
        Salvage found = salvage(text);
        doc = std::move(found.entries);
        if (found.damage.empty()) return;
        damagedText = text;
        std::string why = found.damage;
        if (!found.lost.empty()) {
            why += "; lost:";
            size_t shown = 0;
            for (const auto& k : found.lost) {
                if (++shown > 20) {
                    why += " and " + std::to_string(found.lost.size() - 20) + " more";
                    break;
                }
                why += " " + quoted(k.size() > 64 ? k.substr(0, 64) + "..." : k);
            }
        }
        repairDamage(why);
    }

    // Sets the damaged file aside and writes the valid entries into a fresh one.
    void repairDamage(const std::string& why) {
        std::string aside, err;
        if (!setAside(aside, err) || !write(err)) {
            status = Status::Corrupt;
            problem = "save file " + path + " " + why + ", and it could not be repaired: " + err;
            warnOnce(problem);
            return;
        }
        status = Status::Ok;
        problem.clear();
        damagedText.clear();
        repairPending = true;
        repairedNow = true;
        Debug::LogWarning("Save file " + path + " " + why + ". It is kept as " + aside + "; its " +
                          std::to_string(doc.size()) + " valid entries were carried into a fresh save file");
    }

    // Copies the damaged bytes to a new file beside the save file; an existing file of that name
    // is never replaced.
    bool setAside(std::string& aside, std::string& why) {
        const std::string base = path + ".damaged-" + timeStamp();
        for (int i = 1; i <= 100; ++i) {
            aside = i == 1 ? base : base + "-" + std::to_string(i);
            const int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                why = "cannot create " + aside + ": " + errorText(errno);
                return false;
            }
            if (!writeAll(fd, damagedText) || ::fsync(fd) != 0) {
                why = "cannot write " + aside + ": " + errorText(errno);
                ::close(fd);
                ::unlink(aside.c_str());
                return false;
            }
            ::close(fd);
            syncDirectory(directory());
            return true;
        }
        why = "too many damaged files named " + base;
        return false;
    }

    // Removes the temporary files that a writer killed mid-save left beside the save file (or
    // beside its target), once per folder.
    void sweep(const std::string& file) {
        if (swept.count(file)) return;
        swept.insert(file);
        std::set<std::string> places = {file, linkTarget(file)};
        for (const auto& place : places) {
            const std::filesystem::path target(place);
            const std::string prefix = target.filename().string() + ".tmp-";
            std::error_code ec;
            for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
                 it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
                std::error_code rm;
                if (it->is_regular_file(rm) && std::filesystem::remove(it->path(), rm))
                    Debug::Log("Removed " + it->path().string() + ", left by a save that was cut short");
            }
        }
    }

    void fail(Status s, const std::string& why) {
        status = s;
        problem = "save file " + path + " " + why;
        doc = json::object();
    }

    template <class T>
    Found lookup(const std::string& key, T& out, std::string& why) {
        refresh();
        if (status == Status::Unreadable) {
            why = problem;
            return Found::BadFile;
        }
        const auto it = doc.find(key);
        if (it == doc.end()) return Found::Absent;
        const auto& tag = it->at("t").template get_ref<const std::string&>();
        if (tag != Codec<T>::tag) {
            why = "it holds a value of type " + tag + ", not " + Codec<T>::tag;
            return Found::WrongType;
        }
        auto v = Codec<T>::decode(it->at("v"));
        if (!v) {  // cannot happen after validation; treated as a wrong type all the same
            why = "its value is not of type " + std::string(Codec<T>::tag);
            return Found::WrongType;
        }
        out = std::move(*v);
        return Found::Yes;
    }

    // Whether the file may be written now; an unreadable file is read again and a damaged one
    // that could not be set aside is repaired again first.
    bool writable(std::string& why) {
        if (status == Status::Unreadable) loaded = false;  // it may be readable by now
        refresh();
        if (status == Status::Corrupt && !damagedText.empty()) {
            const std::string before = problem;
            repairDamage(problem);
            if (status == Status::Corrupt) problem = before;
        }
        if (status == Status::Ok) return true;
        why = problem;
        return false;
    }

    // `doc` as the file's text; false when a key or a text is not valid UTF-8.
    bool serialize(std::string& text, std::string& why) const {
        try {
            text = doc.dump(2, ' ', false, json::error_handler_t::strict);
        } catch (const json::type_error&) {
            why = "a key or a text is not valid UTF-8";
            return false;
        }
        text.push_back('\n');
        return true;
    }

    // Writes `doc` to the file before returning.
    bool write(std::string& why) {
        std::string text;
        if (!serialize(text, why)) return false;
        writer.flush();
        const bool ok = writeFile(path, directory(), text, why);
        writer.wrote(ok);
        return ok;
    }

    // Puts `doc` on its way to the disk: handed to the writer when it is ready, else written at
    // once. False when it cannot be written (at once), or is not valid UTF-8.
    bool commit(std::string& why) {
        std::string text;
        if (!serialize(text, why)) return false;
        if (writer.ready()) {
            writer.submit(path, directory(), std::move(text));
            return true;
        }
        writer.flush();
        const bool ok = writeFile(path, directory(), text, why);
        writer.wrote(ok);
        return ok;
    }

    template <class T>
    bool save(const std::string& key, const T& value) {
        std::string why;
        if (!writable(why)) {
            warnOnce("Could not save to the save file: " + why);
            return false;
        }
        json entry = {{"t", Codec<T>::tag}, {"v", Codec<T>::encode(value)}};
        std::optional<json> previous;
        if (const auto it = doc.find(key); it != doc.end()) previous = *it;
        doc[key] = std::move(entry);
        if (!commit(why)) {
            if (previous)
                doc[key] = std::move(*previous);
            else
                doc.erase(key);
            warnOnce("Could not save " + quoted(key) + ": " + why);
            return false;
        }
        return true;
    }

    bool deleteKey(const std::string& key) {
        std::string why;
        if (!writable(why)) {
            warnOnce("Could not delete a key of the save file: " + why);
            return false;
        }
        const auto it = doc.find(key);
        if (it == doc.end()) return true;
        json previous = std::move(*it);
        doc.erase(it);
        if (!commit(why)) {
            doc[key] = std::move(previous);
            warnOnce("Could not delete " + quoted(key) + ": " + why);
            return false;
        }
        return true;
    }

    bool deleteFile() {
        const std::string p = filePath();
        writer.cancel();  // a version still to be written would bring the file back
        loaded = false;
        int rc = ::unlink(p.c_str());
        if (rc != 0 && errno == EISDIR) rc = ::rmdir(p.c_str());
        // No file (or no folder) left means no keys left.
        if (rc == 0 || errno == ENOENT || errno == ENOTDIR) {
            if (rc == 0) syncDirectory(directory());
            return true;
        }
        warnOnce("Could not delete save file " + p + ": " + errorText(errno));
        return false;
    }

    // Tells the listener of a repair, once, after the call that made it.
    void notify() {
        if (!repairPending || !repairListener) return;
        repairPending = false;
        repairListener();
    }
};

// ---- the public face: nothing escapes it but results ---------------------------------------------

namespace {
void logUnexpected(const char* what, const std::string& key, const char* detail) {
    try {
        Debug::LogWarning(std::string("Save store: ") + what + " " + quoted(key) + " failed: " + detail);
    } catch (...) {
    }
}

// Tells the repair listener, once the call that found the damage is done with the store.
struct AfterCall {
    std::function<void()> notify;
    ~AfterCall() {
        try {
            notify();
        } catch (...) {
        }
    }
};
}  // namespace

#define GY_AFTER_CALL               \
    AfterCall after_ {              \
        [this] { impl_->notify(); } \
    }

SaveStore::SaveStore() : impl_(std::make_unique<Impl>()) {}
SaveStore::~SaveStore() = default;

SaveStore& SaveStore::get() {
    static SaveStore store;
    return store;
}

void SaveStore::setDirectory(const std::string& dir) {
    auto& impl = *get().impl_;
    impl.overrideDir = dir;
    impl.forget();
}

void SaveStore::resetForTests() {
    get().impl_->forgetAll();
}

void SaveStore::setRepairListener(std::function<void()> listener) {
    get().impl_->repairListener = std::move(listener);
}

std::string SaveStore::directory() const {
    return impl_->directory();
}
std::string SaveStore::filePath() const {
    return impl_->filePath();
}

template <SaveValue T>
std::optional<T> SaveStore::tryLoad(const std::string& key) {
    GY_AFTER_CALL;
    try {
        T value{};
        std::string why;
        if (impl_->lookup(key, value, why) == Impl::Found::Yes) return value;
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("reading", key, e.what());
    }
    return std::nullopt;
}

template <SaveValue T>
T SaveStore::load(const std::string& key, const T& def) {
    GY_AFTER_CALL;
    try {
        T value{};
        std::string why;
        switch (impl_->lookup(key, value, why)) {
            case Impl::Found::Yes:
                return value;
            case Impl::Found::Absent:
                return def;
            case Impl::Found::WrongType:
            case Impl::Found::BadFile:
                impl_->warnOnce("Save key " + quoted(key) + " reads as its default: " + why);
                return def;
        }
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("reading", key, e.what());
    }
    return def;
}

template <SaveValue T>
T SaveStore::load(const std::string& key) {
    GY_AFTER_CALL;
    try {
        T value{};
        std::string why;
        switch (impl_->lookup(key, value, why)) {
            case Impl::Found::Yes:
                return value;
            case Impl::Found::Absent:
                impl_->warnOnce("Save key " + quoted(key) + " does not exist; it reads as empty");
                return T{};
            case Impl::Found::WrongType:
            case Impl::Found::BadFile:
                impl_->warnOnce("Save key " + quoted(key) + " reads as empty: " + why);
                return T{};
        }
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("reading", key, e.what());
    }
    return T{};
}

template <SaveValue T>
bool SaveStore::save(const std::string& key, const T& value) {
    GY_AFTER_CALL;
    try {
        return impl_->save(key, value);
    } catch (const std::exception& e) {
        impl_->forget();  // the copy may be half-changed: read the file again next time
        logUnexpected("saving", key, e.what());
        return false;
    }
}

KeyCode SaveStore::loadKey(const std::string& key, KeyCode def) {
    return load<SavedKey>(key, SavedKey{def}).code;
}

bool SaveStore::saveKey(const std::string& key, KeyCode code) {
    return save<SavedKey>(key, SavedKey{code});
}

bool SaveStore::keyExists(const std::string& key) {
    GY_AFTER_CALL;
    try {
        impl_->refresh();
        return impl_->status != Status::Unreadable && impl_->doc.contains(key);
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("looking up", key, e.what());
        return false;
    }
}

bool SaveStore::deleteKey(const std::string& key) {
    GY_AFTER_CALL;
    try {
        return impl_->deleteKey(key);
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("deleting", key, e.what());
        return false;
    }
}

bool SaveStore::deleteFile() {
    GY_AFTER_CALL;
    try {
        return impl_->deleteFile();
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("deleting", "save.json", e.what());
        return false;
    }
}

SaveStore::Status SaveStore::status() {
    GY_AFTER_CALL;
    try {
        impl_->refresh();
        return impl_->status;
    } catch (const std::exception&) {
        impl_->forget();
        return Status::Unreadable;
    }
}

void SaveStore::flush() {
    try {
        impl_->writer.flush();
    } catch (const std::exception& e) {
        logUnexpected("writing", kFileName, e.what());
    }
}

SaveStore::RepairResult SaveStore::repair() {
    GY_AFTER_CALL;
    try {
        impl_->forget();
        impl_->repairedNow = false;
        impl_->refresh();
        if (impl_->repairedNow) return RepairResult::Repaired;
        return impl_->status == Status::Ok ? RepairResult::NothingToDo : RepairResult::IoFailure;
    } catch (const std::exception& e) {
        impl_->forget();
        logUnexpected("repairing", kFileName, e.what());
        return RepairResult::IoFailure;
    }
}

#undef GY_AFTER_CALL

#define GY_SAVE_VALUE(T)                                                 \
    template T SaveStore::load<T>(const std::string&, const T&);         \
    template T SaveStore::load<T>(const std::string&);                   \
    template std::optional<T> SaveStore::tryLoad<T>(const std::string&); \
    template bool SaveStore::save<T>(const std::string&, const T&);

GY_SAVE_VALUE(bool)
GY_SAVE_VALUE(int)
GY_SAVE_VALUE(float)
GY_SAVE_VALUE(std::string)
GY_SAVE_VALUE(SavedKey)
GY_SAVE_VALUE(std::vector<bool>)

#undef GY_SAVE_VALUE

}  // namespace engine
