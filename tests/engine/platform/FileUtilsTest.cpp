/*
 * Tests file lookup, reading, writing and clean-up through the shared FileUtils, using real files
 * in a scratch folder with a resource root and a writable folder. Relative names are looked up
 * along the search paths and then in the resource root, while relative writes land in the writable
 * folder. Several tests prepare files directly on disk, make one call, and then inspect the disk
 * again, since what is left behind matters as much as the return value.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "ScratchFolder.h"
#include "core/Log.h"

namespace fs = std::filesystem;
using engine::theFileUtils;
using enginetest::ScratchFolder;

namespace {

struct FileUtilsTest : ::testing::Test {
    ScratchFolder dir;
};

TEST_F(FileUtilsTest, DownloadedCopyWinsWhenItsSearchPathComesFirst) {
    ScratchFolder::put(dir.writable() + "pkg/res/a.json", "downloaded");
    ScratchFolder::put(dir.res() + "pkg/res/a.json", "shipped");
    ScratchFolder::put(dir.res() + "pkg/res/b.json", "only shipped");
    ScratchFolder::put(dir.res() + "top.txt", "root");
    auto& fu = theFileUtils();
    fu.addSearchPath(dir.writable() + "pkg/res");
    fu.addSearchPath("pkg/res/");  // relative: under the resource root
    fu.addSearchPath(dir.writable() + "pkg/res/");  // again: no change (re-added every lobby entry)

    // Three calls leave two entries: the path with and without its closing slash counts as the
    // same one.
    ASSERT_EQ(fu.getSearchPaths().size(), 2u);
    EXPECT_EQ(fu.getStringFromFile("a.json"), "downloaded");
    EXPECT_EQ(fu.getStringFromFile("b.json"), "only shipped");
    EXPECT_EQ(fu.getStringFromFile("top.txt"), "root");  // the root is searched last
    EXPECT_EQ(fu.fullPathForFilename("b.json"), dir.res() + "pkg/res/b.json");

    fu.addSearchPath("pkg/res", /*front=*/true);  // listed already: order kept
    EXPECT_EQ(fu.getStringFromFile("a.json"), "downloaded");
    // Setting the whole list does change the order, unlike adding a listed path again, so the
    // shipped copy now wins.
    fu.setSearchPaths({"pkg/res", dir.writable() + "pkg/res"});
    EXPECT_EQ(fu.getStringFromFile("a.json"), "shipped");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResults) {
    auto& fu = theFileUtils();
    fs::create_directories(dir.res() + "folder");
    EXPECT_EQ(fu.fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(fu.fullPathForFilename(""), "");
    EXPECT_FALSE(fu.isFileExist("nothing.png"));
    EXPECT_FALSE(fu.isFileExist("folder"));  // a folder is no file
    EXPECT_TRUE(fu.isDirectoryExist("folder"));
    EXPECT_EQ(fu.getStringFromFile("nothing.png"), "");
    EXPECT_TRUE(fu.getDataFromFile("folder").empty());
}

TEST_F(FileUtilsTest, MissingFileNoticeFollowsItsSwitch) {
    std::vector<std::string> lines;
    auto previous = core::setLogSink([&](core::LogLevel, const std::string& l) { lines.push_back(l); });
    auto& fu = theFileUtils();
    fu.setPopupNotify(false);
    EXPECT_EQ(fu.getStringFromFile("absent.json"), "");
    EXPECT_TRUE(lines.empty());
    fu.setPopupNotify(true);
    EXPECT_TRUE(fu.getDataFromFile("absent.json").empty());
    // The sink captures a local by reference, so the previous one is restored before the ASSERT
    // below, which would leave the test early on failure.
    core::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("absent.json"), std::string::npos);
}

TEST_F(FileUtilsTest, BytesAreReadWholeIncludingZeros) {
    // The length is given because the text would otherwise end at the zero byte; the four bytes
    // are a, zero, b and 0xff.
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(theFileUtils().writeStringToFile(bytes, "sub/dir/bin.dat"));  // relative: writable folder
    auto data = theFileUtils().getDataFromFile(dir.writable() + "sub/dir/bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
}

TEST_F(FileUtilsTest, AtomicWriteIsNeverSeenHalfWritten) {
    const std::string path = dir.writable() + "card.txt";
    // The two texts differ in both length and letter, so a partial or mixed read equals neither of
    // them.
    const std::string a(256 * 1024, 'a'), b(512 * 1024, 'b');
    ASSERT_TRUE(theFileUtils().writeStringToFile(a, path));
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            std::string seen;
            std::ifstream in(path, std::ios::binary);
            seen.assign(std::istreambuf_iterator<char>(in), {});
            // A failed open leaves the text empty and counts as torn too, so the target must not
            // even be missing for a moment while it is replaced.
            if (seen != a && seen != b) ++torn;
        }
    });
    // The file starts as a and the first round writes b, so every write changes the content.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(theFileUtils().writeStringToFile(i % 2 ? a : b, path));
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    // No temporary file is left beside the target.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.writable())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(FileUtilsTest, WrittenFileHasExactlyTheAskedModeAndPrivateByDefault) {
    const std::string path = dir.writable() + "new/inner/secret.json";
    mode_t old = ::umask(0);  // a permissive umask must not widen a file or a folder
    ASSERT_TRUE(theFileUtils().writeStringToFile("{}", path, 0640));
    ASSERT_TRUE(theFileUtils().createDirectory(dir.writable() + "made/here"));
    ::umask(old);
    struct Case { std::string path; unsigned mode; };
    // The write also creates the two folders above the file. The asked mode 0640 applies to the
    // file alone; the folders get 0700.
    for (const Case& c : {Case{path, 0640}, Case{dir.writable() + "new", 0700}, Case{dir.writable() + "new/inner", 0700},
                          Case{dir.writable() + "made", 0700}, Case{dir.writable() + "made/here", 0700}}) {
        struct stat st {};
        ASSERT_EQ(::stat(c.path.c_str(), &st), 0) << c.path;
        EXPECT_EQ(st.st_mode & 0777, c.mode) << c.path;
    }
    // The mode of the replaced file is not carried over: 0640 becomes 0600.
    ASSERT_TRUE(theFileUtils().writeStringToFile("{}", path));  // replaced with the default mode
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileUtilsTest, FailedWriteLeavesNoTemporaryFile) {
    // A file cannot take the place of this folder, so the write fails at its target. Every entry
    // is counted afterwards, so a leftover temporary file would make 2 instead of 1.
    ScratchFolder::put(dir.writable() + "taken/inner.txt", "x");  // a folder holds the name
    EXPECT_FALSE(theFileUtils().writeStringToFile("new", dir.writable() + "taken"));
    EXPECT_FALSE(theFileUtils().writeStringToFile("new", ""));
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir.writable())) entries += !e.path().empty();
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(theFileUtils().getStringFromFile(dir.writable() + "taken/inner.txt"), "x");
}

TEST_F(FileUtilsTest, RemoveDirectoryOnlyInsideTheWritableFolder) {
    ScratchFolder::put(dir.writable() + "pkg/config.json", "{}");
    ScratchFolder::put(dir.res() + "pkg/config.json", "{}");
    ScratchFolder::put(dir.root() + "outside/keep.txt", "x");
    fs::create_symlink(dir.root() + "outside", dir.writable() + "link");
    auto& fu = theFileUtils();

    struct Case { std::string path; bool removed; };
    // The cases run in order on the same disk, so the second removal of pkg finds nothing and
    // reports false. Paths that climb out with .. are refused even when they begin with the
    // writable folder.
    const Case cases[] = {
        {dir.res() + "pkg", false},
        {dir.writable() + "../outside", false},
        {"../outside", false},
        {dir.writable(), false},  // the folder itself is not inside it
        {dir.writable() + "link", true},  // the link goes, its target stays
        {dir.writable() + "pkg", true},
        {dir.writable() + "pkg", false},  // already gone
    };
    for (const auto& c : cases) EXPECT_EQ(fu.removeDirectory(c.path), c.removed) << c.path;
    EXPECT_TRUE(fs::exists(dir.res() + "pkg/config.json"));
    EXPECT_TRUE(fs::exists(dir.root() + "outside/keep.txt"));
    EXPECT_FALSE(fs::exists(dir.writable() + "pkg"));
}

TEST(FileUtilsPaths, IsPathInside) {
    struct Case { const char* folder; const char* path; bool inside; };
    // Whole path parts are compared after .. is resolved: /w/abc is not inside /w/ab although the
    // text begins the same, and /w/a/../../etc comes out as /etc.
    const Case cases[] = {
        {"/w/", "/w/a", true},          {"/w", "/w/a/b/../c", true},
        {"/w/", "/w/", false},          {"/w/ab", "/w/abc", false},
        {"/w/", "/w/a/../../etc", false}, {"/w/", "/etc/passwd", false},
        {"/w/", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::FileUtils::isPathInside(c.folder, c.path), c.inside) << c.folder << " " << c.path;
}

TEST_F(FileUtilsTest, EveryDamagedVersionIsKeptUnderANameOfItsOwn) {
    const std::string path = dir.writable() + "local/accounts.json";
    struct Step { const char* text; const char* copy; };
    // The same damage seen at every start is kept once; a new one gets the next name.
    for (Step s : {Step{"{\"wealth\": 199", ".bad.1"}, Step{"{\"wealth\": 199", ".bad.1"}, Step{"[[", ".bad.2"}}) {
        ScratchFolder::put(path, s.text);
        EXPECT_EQ(theFileUtils().keepDamagedCopy(path), path + s.copy) << s.text;
        EXPECT_EQ(theFileUtils().getStringFromFile(path), s.text) << "the damaged file itself is left alone";
    }
    EXPECT_EQ(theFileUtils().getStringFromFile(path + ".bad.1"), "{\"wealth\": 199");
    EXPECT_EQ(theFileUtils().getStringFromFile(path + ".bad.2"), "[[");
    EXPECT_FALSE(fs::exists(path + ".bad.3"));
    EXPECT_EQ(theFileUtils().keepDamagedCopy(dir.writable() + "local"), "") << "a folder has no copy";
}

TEST_F(FileUtilsTest, TemporaryFilesOfDeadWritersAreRemovedAtStartUp) {
    // The parent process serves as a writer that still runs. The other ids, such as 999999999, lie
    // above any process id Linux hands out, so their writers count as dead. The users/7 case shows
    // that subfolders are searched too.
    const std::string live = std::to_string(::getppid());
    struct Case { std::string name; bool removed; };
    const Case cases[] = {
        {"UserDefault.json.tmp.999999999.3", true},
        {"users/7/config.ini.tmp.999999998.12", true},
        {"accounts.json.tmp." + live + ".1", false},  // its writer still runs
        {"accounts.json.tmp.999999999", false},      // not a name the writer makes
        {"notes.tmp.x.1", false},
        {".tmp.999999999.1", false},
        {"accounts.json", false},
    };
    for (const auto& c : cases) ScratchFolder::put(dir.writable() + c.name, "x");
    EXPECT_EQ(theFileUtils().removeStaleTemporaries(dir.writable()), 2u);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.writable() + c.name), !c.removed) << c.name;
}

TEST_F(FileUtilsTest, ReadsPastTheCapOfTheirKindAreRefused) {
    struct Case { std::string path; uintmax_t size; bool read; };
    // The cap depends on where the file lies: one byte past the data cap is still read under the
    // resource root, which has a cap of its own. A refused read gives an empty string, hence the
    // expected size 0.
    const Case cases[] = {
        {dir.writable() + "big-data.json", engine::FileUtils::kMaxDataFileBytes + 1, false},
        {dir.writable() + "data.json", 1000, true},
        {dir.res() + "big-resource.png", engine::FileUtils::kMaxResourceBytes + 1, false},
        {dir.res() + "resource.png", engine::FileUtils::kMaxDataFileBytes + 1, true},
    };
    for (const auto& c : cases) {
        ScratchFolder::put(c.path, "");
        fs::resize_file(c.path, c.size);  // sparse: costs no disk
        EXPECT_EQ(theFileUtils().getStringFromFile(c.path).size(), c.read ? c.size : 0) << c.path;
    }
}

}  // namespace
