#pragma once
#include <string>

namespace grove {

// An advisory lock (flock) on the data folder, held for as long as the object lives, so that
// two copies of the app never write one folder's files at once. Released by the system when
// the process ends, however it ends.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process (or another lock in this one) holds the folder.
    bool busy() const { return busy_; }
    // Why the lock is not held (the system's reason), for a message; "" when it is.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string problem_;
};

}  // namespace grove
