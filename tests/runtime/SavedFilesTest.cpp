// Every per-user file is read by one rule: what cannot be read whole (damaged,
// cut, or over the size cap) is copied aside before a save may replace it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "runtime/Config.h"
#include "runtime/CredentialStore.h"
#include "support/runtime/RuntimeHarness.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path) {
    std::error_code ec;
    std::string out(fs::file_size(path, ec), '\0');
    if (ec) return "(missing)";
    std::ifstream(path, std::ios::binary).read(out.data(), static_cast<std::streamsize>(out.size()));
    return out;
}

// Opens the file with its reader and saves one value, as the client does after a read.
struct Reader {
    const char* name;
    const char* file;
    std::function<void(const std::string&)> openAndSave;
};

const Reader kReaders[] = {
    {"UserDefault", "UserDefault.json",
     [](const std::string& path) {
         engine::UserDefault s(path);
         s.setIntegerForKey("mobile-count", 1);
         ASSERT_TRUE(s.flush());
     }},
    {"credentials", "secure/credentials.json",
     [](const std::string& path) {
         runtime::FileCredentialStore store(path);
         ASSERT_TRUE(store.put("guest", "serial-1"));
     }},
    {"INI", "users/10001/marlinor.ini",
     [](const std::string& path) {
         auto cfg = core::make<runtime::Config>();
         cfg->SetSource(path);
         cfg->SetInt("Hall.LastHallScene", 1);
         ASSERT_TRUE(cfg->Save());
     }},
};

TEST(SavedFiles, WhatCannotBeReadWholeIsKeptAsideBeforeASaveReplacesIt) {
    struct Damage {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Damage damages[] = {
        {"over the cap",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "{\"GuestSerial\": \"g-1\"}\n[Hall]\nA=1\n";
             fs::resize_file(path, engine::FileUtils::kMaxDataFileBytes + 1);
         }},
        {"binary", [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(600, '\x01'); }},
        {"cut", [](const std::string& path) { std::ofstream(path, std::ios::binary) << "[Hall]\nA=1\nB=2"; }},
    };
    for (const Reader& r : kReaders)
        for (const Damage& d : damages) {
            support::RuntimeHarness h;
            const std::string path = (h.dataDir() / r.file).string();
            fs::create_directories(fs::path(path).parent_path());
            d.make(path);
            const std::string before = contents(path);
            r.openAndSave(path);
            // Compared whole, never printed: one of them is 16 MiB.
            EXPECT_TRUE(contents(path + ".bad.1") == before) << r.name << ", " << d.name << ": no whole copy";
            EXPECT_TRUE(contents(path) != before) << r.name << ", " << d.name << ": the save did not go through";
        }
}

TEST(SavedFiles, AWholeFileIsReadWithoutACopy) {
    for (const Reader& r : kReaders) {
        support::RuntimeHarness h;
        const std::string path = (h.dataDir() / r.file).string();
        r.openAndSave(path);  // made by its reader
        r.openAndSave(path);  // and read back whole
        EXPECT_FALSE(fs::exists(path + ".bad.1")) << r.name;
    }
}

}  // namespace
