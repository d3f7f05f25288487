#pragma once
// Files as the client sees them: a read-only resource root (the shipped res/),
// a writable folder (downloads, captures, per-user files), and an ordered list
// of search paths through which relative names are found, so that a copy in
// the writable folder can win over the shipped one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    using Data = std::vector<uint8_t>;

    static FileUtils* getInstance();

    // Both folders are given by the app's options (tests: by the harness).
    // Folder texts are kept with one trailing '/'.
    void setDefaultResourceRootPath(std::string_view path);
    const std::string& getDefaultResourceRootPath() const { return _resourceRoot; }
    void setWritablePath(std::string_view path);
    const std::string& getWritablePath() const { return _writablePath; }

    // A relative search path is taken under the resource root. Adding a path
    // that is already listed changes nothing (the lobby re-adds its paths on
    // every entry). The resource root itself is always searched last.
    void addSearchPath(std::string_view path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The full path of an existing file or folder: an absolute name as is,
    // a relative one under the first search path that holds it; "" if none.
    std::string fullPathForFilename(std::string_view filename) const;
    bool isFileExist(std::string_view filename) const;
    bool isDirectoryExist(std::string_view dirname) const;
    static bool isAbsolutePath(std::string_view path);

    // Reads are capped by kind: a file in the writable folder is the client's
    // own data, anything else a resource. A longer file is not read (and says so).
    static constexpr size_t kMaxDataFileBytes = size_t{16} << 20;
    static constexpr size_t kMaxResourceBytes = size_t{64} << 20;

    // Whole contents; empty (and one line when the notice is on) if unreadable;
    // empty, with a warning, past the cap of its kind.
    std::string getStringFromFile(std::string_view filename) const;
    Data getDataFromFile(std::string_view filename) const;

    // Writes the whole file through a temporary file in the same folder and a
    // rename, so a reader (or a crash) never sees half a file. Missing parent
    // folders are created. A relative path is taken under the writable folder.
    // The file gets exactly the permission bits in mode, whatever the umask
    // (0600 for files that hold secrets).
    // Everything the client writes is the player's own: files 0600, the
    // folders it creates 0700.
    static constexpr unsigned kDefaultFileMode = 0600;
    static constexpr unsigned kFolderMode = 0700;
    bool writeStringToFile(std::string_view data, std::string_view fullPath,
                           unsigned mode = kDefaultFileMode) const;
    bool writeDataToFile(const Data& data, std::string_view fullPath, unsigned mode = kDefaultFileMode) const;

    bool createDirectory(std::string_view path) const;
    // Removes a folder and what it holds, but only strictly inside the writable
    // folder; symbolic links are removed, never followed.
    bool removeDirectory(std::string_view path) const;
    bool removeFile(std::string_view path) const;

    // A saved file that could not be read is copied aside before anything may
    // replace it: to "<path>.bad.<n>" with the first free n, unless a copy with
    // the same contents is there already. Returns the copy's name, "" if none
    // could be made.
    std::string keepDamagedCopy(std::string_view path) const;
    // keepDamagedCopy, said for a log line: "a copy is kept as <copy>" or
    // "no copy could be kept".
    std::string keepDamagedCopyNote(std::string_view path) const;

    // Every saved file (the player's own, under the writable folder) is read by
    // one rule. Missing: nothing is there yet. Read: text holds it whole.
    // Damaged: something is there that cannot be read whole (over
    // kMaxDataFileBytes, not a file, unreadable), why says what. A reader takes
    // Damaged as it takes contents it cannot parse: it keeps a copy
    // (keepDamagedCopy), reports it, and no default is written over it unkept.
    struct SavedFile {
        enum class State { Missing, Read, Damaged };
        State state = State::Missing;
        std::string text;
        std::string why;
    };
    SavedFile readSavedFile(std::string_view path) const;

    // Removes what an interrupted write left in folder and below: files named
    // "<name>.tmp.<pid>.<n>" whose process is gone. Returns how many.
    size_t removeStaleTemporaries(std::string_view folder) const;

    // True when path, once normalised, lies strictly inside folder (both
    // absolute or both relative to the working folder). For paths that outside
    // input helped to build.
    static bool isPathInside(std::string_view folder, std::string_view path);
    // A resource path named by data (a layout, a settings file): relative,
    // "/"-separated and never climbing out ("..").
    static bool isSafeRelative(std::string_view path);

    // The missing-file notice: on, a read of a missing file logs a notice line.
    void setPopupNotify(bool notify) { _popupNotify = notify; }
    bool isPopupNotify() const { return _popupNotify; }

    // Back to a fresh state (tests).
    void reset();

private:
    std::string absoluteUnderRoot(std::string_view path) const;
    std::string underWritable(std::string_view path) const;
    void noticeMissing(std::string_view filename) const;

    std::string _resourceRoot;
    std::string _writablePath;
    std::vector<std::string> _searchPaths;
    bool _popupNotify = true;
};

// The process instance (same object as FileUtils::getInstance()).
FileUtils& theFileUtils();

}  // namespace engine
