/*
 * Resolves names to paths and reads, writes, copies and removes files. Resource reads go through
 * fullPathForFilename, which tries the search paths in order and then the resource root; saved
 * files, writes and removals go through underWritable, which puts relative names in the writable
 * folder. Every write ends in atomicWriteWith, which fills a temporary file and renames it over
 * the target, and removeStaleTemporaries recognises leftovers by the name those temporaries carry.
 * The root and search paths are state of the instance, so set the root before adding relative
 * search paths.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path stays empty instead of becoming "/", which would turn a relative folder into the
// file system root.
std::string withSlash(std::string_view path) {
    std::string out(path);
    if (!out.empty() && out.back() != '/') out.push_back('/');
    return out;
}

std::string defaultFolder() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

// Finds the size by seeking to the end, so a file over the cap is refused before any memory is
// taken for it. After a failed read, out may hold part of the data; callers must drop it.
bool readWhole(const std::string& path, size_t cap, std::string& out) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    if (static_cast<uint64_t>(size) > cap) {
        GC_WARN("FileUtils: {} is {} bytes, more than the {} a file of its kind may have; not read", path, size, cap);
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) in.read(out.data(), size);
    return static_cast<bool>(in) || in.eof();
}

// write may take fewer bytes than offered, so the loop moves on by what was taken until nothing is
// left. A call interrupted by a signal is repeated.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// create_directories with the folder mode, whatever the umask, on the folders it makes.
void createFolders(const fs::path& folder) {
    // Works upwards first: for "a/b/c" with only "a" present it makes "a/b", then "a/b/c". Folders
    // that already exist keep their mode. Failures are not reported here; callers notice when the
    // open or the is_directory check after it fails.
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return;
    createFolders(folder.parent_path());
    if (::mkdir(folder.c_str(), FileUtils::kFolderMode) == 0) ::chmod(folder.c_str(), FileUtils::kFolderMode);
}

// removeStaleTemporaries parses the names built from this mark, as in "save.json.tmp.4120.7"
// (target, mark, process id, counter). Change the form in both places together.
constexpr std::string_view kTemporaryMark = ".tmp.";

// Temporary name next to the target, so the rename stays on one file system.
std::string temporaryNameFor(const std::string& target) {
    // Atomic, so two threads writing the same target get different temporary names.
    static std::atomic<unsigned> counter{0};
    return target + std::string(kTemporaryMark) + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

// Writes target through a temporary file and a rename: fill writes the
// contents into the open temporary file.
template <class Fill>
bool atomicWriteWith(const std::string& target, unsigned mode, Fill&& fill) {
    std::error_code ec;
    fs::path parent = fs::path(target).parent_path();
    if (!parent.empty()) createFolders(parent);
    std::string tmp = temporaryNameFor(target);
    // Created with no access for others, so a secret is never readable, even
    // for a moment, under a looser mode than asked.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        GC_WARN("FileUtils: cannot create {}: {}", tmp, std::strerror(errno));
        return false;
    }
    // The umask filters the mode given to open; fchmod sets it exactly.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode & 07777)) == 0;
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on incomplete contents. A failed step skips the ones after it.
    ok = ok && fill(fd) && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        GC_WARN("FileUtils: cannot write {}: {}", target, std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself survives a power cut only once the folder is synced.
    if (!parent.empty()) {
        // The new file is already in place here, so failing to open or sync the folder does not
        // turn the result into a failure.
        int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

bool atomicWrite(const std::string& target, const char* data, size_t size, unsigned mode) {
    return atomicWriteWith(target, mode, [&](int fd) { return writeAll(fd, data, size); });
}

// A damaged file may be of any size (one over the cap is damaged too), so its
// copy is made and compared a piece at a time, never read whole.
constexpr size_t kCopyPiece = size_t{1} << 20;

bool copyWhole(const std::string& from, const std::string& target) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    return atomicWriteWith(target, FileUtils::kDefaultFileMode, [&](int fd) {
        std::vector<char> piece(kCopyPiece);
        while (in) {
            in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            // The last read usually comes up short and sets the fail bit, yet gcount still gives
            // its bytes. A file of 2.5 MiB is written as 1, 1 and 0.5 MiB, and then the loop ends.
            if (in.bad() || !writeAll(fd, piece.data(), static_cast<size_t>(in.gcount()))) return false;
        }
        return in.eof();
    });
}

// Different sizes settle the answer without reading. Any error counts as different, so a copy that
// cannot be verified is not taken as a match.
bool sameContents(const std::string& a, const std::string& b) {
    std::error_code ec;
    const auto sizeA = fs::file_size(a, ec);
    if (ec) return false;
    const auto sizeB = fs::file_size(b, ec);
    if (ec || sizeA != sizeB) return false;
    std::ifstream inA(a, std::ios::binary), inB(b, std::ios::binary);
    std::vector<char> pieceA(kCopyPiece), pieceB(kCopyPiece);
    while (inA && inB) {
        inA.read(pieceA.data(), static_cast<std::streamsize>(pieceA.size()));
        inB.read(pieceB.data(), static_cast<std::streamsize>(pieceB.size()));
        if (inA.gcount() != inB.gcount() ||
            !std::equal(pieceA.begin(), pieceA.begin() + inA.gcount(), pieceB.begin()))
            return false;
    }
    // Both streams must have stopped at the end of their file. When the size is an exact multiple
    // of the piece, one more read of zero bytes sets eof.
    return inA.eof() && inB.eof() && !inA.bad() && !inB.bad();
}

// Lexically normal, without a trailing separator, with the folders above
// the last element resolved (so the last element, a link, is not followed).
fs::path normalised(std::string_view path) {
    // Purely textual step: "a/./b/../c/" becomes "a/c". The disk is consulted only for the parent
    // folder below.
    std::string text = fs::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    fs::path p(text);
    if (!p.has_parent_path() || p.filename().empty() || p.filename() == "..") return p;
    std::error_code ec;
    fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
    return ec ? p : parent / p.filename();
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    // The lambda runs reset once, during the first call, so no caller sees the instance without
    // its default folders.
    static FileUtils instance = [] {
        FileUtils f;
        f.reset();
        return f;
    }();
    return &instance;
}

FileUtils& theFileUtils() { return *FileUtils::getInstance(); }

void FileUtils::reset() {
    _resourceRoot = defaultFolder();
    _writablePath = defaultFolder();
    _searchPaths.clear();
    _popupNotify = true;
}

void FileUtils::setDefaultResourceRootPath(std::string_view path) {
    _resourceRoot = withSlash(path);
}

void FileUtils::setWritablePath(std::string_view path) { _writablePath = withSlash(path); }

bool FileUtils::isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string FileUtils::absoluteUnderRoot(std::string_view path) const {
    if (isAbsolutePath(path)) return withSlash(path);
    return withSlash(_resourceRoot + std::string(path));
}

std::string FileUtils::underWritable(std::string_view path) const {
    if (isAbsolutePath(path)) return std::string(path);
    return _writablePath + std::string(path);
}

void FileUtils::addSearchPath(std::string_view path, bool front) {
    std::string full = absoluteUnderRoot(path);
    // Compared as full text with the slash added, so "a" and "a/" are one entry. A path already
    // listed keeps its place, even when front is asked for.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), full) != _searchPaths.end()) return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), full);
    else
        _searchPaths.push_back(full);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) addSearchPath(p);
}

// The first folder holding the name wins, and the resource root comes last even after paths were
// added at the front. Absolute names skip the search. Folders match as well as files, so callers
// test the type themselves; an empty result means nothing was found.
std::string FileUtils::fullPathForFilename(std::string_view filename) const {
    if (filename.empty()) return {};
    std::error_code ec;
    if (isAbsolutePath(filename)) return fs::exists(fs::path(filename), ec) ? std::string(filename) : std::string();
    auto tryIn = [&](const std::string& folder) -> std::string {
        std::string candidate = folder + std::string(filename);
        return fs::exists(candidate, ec) ? candidate : std::string();
    };
    for (const auto& folder : _searchPaths) {
        std::string hit = tryIn(folder);
        if (!hit.empty()) return hit;
    }
    return tryIn(_resourceRoot);
}

bool FileUtils::isFileExist(std::string_view filename) const {
    std::string full = fullPathForFilename(filename);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

bool FileUtils::isDirectoryExist(std::string_view dirname) const {
    std::string full = fullPathForFilename(dirname);
    std::error_code ec;
    return !full.empty() && fs::is_directory(full, ec);
}

void FileUtils::noticeMissing(std::string_view filename) const {
    if (_popupNotify) GC_LOG("FileUtils: no readable file {}", filename);
}

std::string FileUtils::getStringFromFile(std::string_view filename) const {
    std::string out;
    const std::string full = fullPathForFilename(filename);
    // Files in the writable folder are held to the saved-data limit, others to the resource limit.
    // A missing file and an empty one both give an empty string; readSavedFile tells them apart.
    const size_t cap = isPathInside(_writablePath, full) ? kMaxDataFileBytes : kMaxResourceBytes;
    if (!readWhole(full, cap, out)) {
        noticeMissing(filename);
        return {};
    }
    return out;
}

FileUtils::Data FileUtils::getDataFromFile(std::string_view filename) const {
    std::string text = getStringFromFile(filename);
    return Data(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(std::string_view data, std::string_view fullPath, unsigned mode) const {
    if (fullPath.empty()) return false;
    return atomicWrite(underWritable(fullPath), data.data(), data.size(), mode);
}

bool FileUtils::writeDataToFile(const Data& data, std::string_view fullPath, unsigned mode) const {
    if (fullPath.empty()) return false;
    return atomicWrite(underWritable(fullPath), reinterpret_cast<const char*>(data.data()), data.size(), mode);
}

bool FileUtils::createDirectory(std::string_view path) const {
    if (path.empty()) return false;
    std::error_code ec;
    std::string full = underWritable(path);
    createFolders(fs::path(full));
    return fs::is_directory(full, ec);
}

// Compares whole path elements, not text prefixes: "/d/ab" relative to "/d/a" is "../ab", hence
// outside. The folder itself gives "." and does not count as inside, which keeps removeDirectory
// from deleting the writable folder, for instance when given an empty path.
bool FileUtils::isPathInside(std::string_view folder, std::string_view path) {
    if (folder.empty() || path.empty()) return false;
    fs::path rel = normalised(path).lexically_relative(normalised(folder));
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// Looks only at the text, element by element: "a/../b" is refused, while "a..b/c" passes because
// no element equals "..". The loop also reaches the element after the last slash, so "a/.." is
// refused.
bool FileUtils::isSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool FileUtils::removeDirectory(std::string_view path) const {
    std::string full = underWritable(path);
    if (!isPathInside(_writablePath, full)) {
        GC_WARN("FileUtils: refused to remove {} outside the writable folder", full);
        return false;
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // removed.
    auto status = fs::symlink_status(full, ec);
    if (ec || !fs::exists(status)) return false;
    // remove_all removes a symbolic link itself and does not follow it.
    fs::remove_all(full, ec);
    if (ec) GC_WARN("FileUtils: cannot remove {}: {}", full, ec.message());
    return !ec;
}

bool FileUtils::removeFile(std::string_view path) const {
    std::error_code ec;
    std::string full = underWritable(path);
    // The link itself is examined, so symbolic links are refused here, as are folders.
    if (!fs::is_regular_file(fs::symlink_status(full, ec))) return false;
    return fs::remove(full, ec);
}

std::string FileUtils::keepDamagedCopy(std::string_view path) const {
    const std::string full = underWritable(path);
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        GC_ERROR("FileUtils: the damaged file {} cannot be read to keep a copy", full);
        return {};
    }
    // A copy with the same contents is reused, so loading one damaged file again and again does
    // not fill the folder. If ".bad.1" differs and ".bad.2" matches, ".bad.2" is returned; if both
    // differ, ".bad.3" is made. Names are tried up to 999.
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = full + ".bad." + std::to_string(n);
        if (fs::exists(fs::symlink_status(copy, ec))) {
            if (fs::is_regular_file(fs::symlink_status(copy, ec)) && sameContents(full, copy)) return copy;
            continue;
        }
        if (copyWhole(full, copy)) return copy;
        GC_ERROR("FileUtils: the damaged file {} cannot be copied to {}", full, copy);
        return {};
    }
    GC_ERROR("FileUtils: no free name to keep a copy of the damaged file {}", full);
    return {};
}

std::string FileUtils::keepDamagedCopyNote(std::string_view path) const {
    const std::string copy = keepDamagedCopy(path);
    return copy.empty() ? "no copy could be kept" : "a copy is kept as " + copy;
}

FileUtils::SavedFile FileUtils::readSavedFile(std::string_view path) const {
    SavedFile out;
    const std::string full = underWritable(path);
    std::error_code ec;
    const auto status = fs::status(full, ec);
    if (!fs::exists(status)) return out;
    // Set before the checks so that each early return below reports damage; only a complete read
    // changes it. A path where nothing exists has already returned the default result.
    out.state = SavedFile::State::Damaged;
    if (!fs::is_regular_file(status)) {
        out.why = "it is not a file";
        return out;
    }
    // readWhole applies the same limit but answers only false, so the size is tested here to give
    // its own reason.
    const auto size = fs::file_size(full, ec);
    if (!ec && size > kMaxDataFileBytes) {
        out.why = "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxDataFileBytes) +
                  " a saved file may have";
        return out;
    }
    if (!readWhole(full, kMaxDataFileBytes, out.text)) {
        out.text.clear();
        out.why = "it cannot be read";
        return out;
    }
    out.state = SavedFile::State::Read;
    return out;
}

size_t FileUtils::removeStaleTemporaries(std::string_view folder) const {
    std::error_code ec;
    const fs::path root(underWritable(folder));
    if (!fs::is_directory(root, ec)) return 0;
    size_t removed = 0;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // is_regular_file follows links, hence the separate test that leaves symbolic links alone.
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        const std::string name = it->path().filename().string();
        // Searching from the end finds the mark added last, even if the target's own name contains
        // one. For "a.json.tmp.4120.7" the rest is "4120.7", giving process id "4120" and counter
        // "7"; "a.tmp.old" has no second dot and is kept.
        const size_t mark = name.rfind(kTemporaryMark);
        if (mark == std::string::npos || mark == 0) continue;
        const std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
        const size_t dot = rest.find('.');
        const std::string_view pid = rest.substr(0, dot);
        // Under ten digits the id is at most 999999999, which fits pid_t and keeps stol from
        // throwing.
        const bool digits = dot != std::string_view::npos && !pid.empty() && pid.size() < 10 &&
                            pid.find_first_not_of("0123456789") == std::string_view::npos &&
                            rest.size() > dot + 1 &&
                            rest.substr(dot + 1).find_first_not_of("0123456789") == std::string_view::npos;
        if (!digits) continue;
        // A writer that still runs (another client on the same folder) keeps its file.
        const auto owner = static_cast<pid_t>(std::stol(std::string(pid)));
        // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does,
        // under another user. Files with this process's own id are removed as leftovers of an
        // earlier process that had the same id, so call this while no write of ours is under way
        // in the folder.
        if (owner != ::getpid() && (::kill(owner, 0) == 0 || errno == EPERM)) continue;
        std::error_code rm;
        if (fs::remove(it->path(), rm)) ++removed;
    }
    if (removed) GC_LOG("FileUtils: removed {} temporary files an interrupted write left in {}", removed, root.string());
    return removed;
}

}  // namespace engine
