#pragma once
// One client a data folder: the first holds an exclusive lock on a file in
// it for as long as it runs, so a second client's saves never undo the
// first's. The lock goes with the process (a killed client leaves none).
#include <string>

namespace app {

class DataFolderLock {
public:
    // Takes the lock on folder, or nothing and why (held by another client,
    // or the folder cannot be written).
    static DataFolderLock take(const std::string& folder, std::string& error);

    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool held() const { return _fd >= 0; }

    static constexpr const char* kFile = ".lock";

private:
    int _fd = -1;
};

}  // namespace app
