/*
 * Gives each harness its own temporary folder tree, points the process-wide file utilities at it
 * and publishes one manager at a time through theConfigMgr. The user folder is chosen before the
 * first manager is made, so the native object already has a path by then. Files and the chosen
 * channel carry over a restart, while the manager does not.
 */
#include "support/hall/ConfigHarness.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/platform/FileUtils.h"

namespace hall::test {

namespace fs = std::filesystem;

namespace {
// The process id keeps parallel test processes apart and the counter keeps harnesses in one
// process apart: the first in process 500 gets gc_config_500_1.
fs::path scratchRoot() {
    static std::atomic<unsigned> counter{0};
    return fs::temp_directory_path() /
           ("gc_config_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
}
}  // namespace

ConfigHarness::ConfigHarness() : _root(scratchRoot()), _resDir(_root / "res") {
    fs::create_directories(_resDir);
    engine::theFileUtils().reset();
    engine::theFileUtils().setDefaultResourceRootPath(_resDir.string());
    engine::theFileUtils().setWritablePath((_root / "writable").string());
    switchUser("10001");
    restart();
}

ConfigHarness::~ConfigHarness() {
    // Cleared only while it still names this manager, so one installed by other code stays.
    if (theConfigMgr == _mgr.get()) theConfigMgr = nullptr;
    _mgr.reset();
    engine::theFileUtils().reset();
    std::error_code ec;
    fs::remove_all(_root, ec);
}

void ConfigHarness::restart() {
    if (theConfigMgr == _mgr.get()) theConfigMgr = nullptr;
    _mgr = std::make_unique<HallConfigMgr>(_native);
    setAppChannel(_channel);
    theConfigMgr = _mgr.get();
}

void ConfigHarness::setAppChannel(std::string channel) {
    _channel = std::move(channel);
    // The lambda reads _channel through this at each call, so the manager must not outlive the
    // harness.
    _mgr->setAppChannelSource([this] { return _channel; });
}

void ConfigHarness::switchUser(const std::string& user) {
    _userDir = _root / "users" / user;
    fs::create_directories(_userDir);
    _native.userDir = _userDir.string() + "/";
}

void ConfigHarness::writeResource(const std::string& name, const std::string& text) {
    fs::create_directories((_resDir / name).parent_path());
    std::ofstream(_resDir / name, std::ios::binary) << text;
}

void ConfigHarness::writeUserFile(const std::string& name, const std::string& text) {
    std::ofstream(_userDir / name, std::ios::binary) << text;
}

// A missing file reads as an empty string; userFileExists tells the two apart.
std::string ConfigHarness::readUserFile(const std::string& name) const {
    std::ifstream in(_userDir / name, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

bool ConfigHarness::userFileExists(const std::string& name) const { return fs::exists(_userDir / name); }

}  // namespace hall::test
