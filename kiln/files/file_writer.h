#pragma once
// Files written on a thread of their own, in the order asked, each atomically
// (FileUtils::writeFileAtomically: a temporary file, fsync, rename). For files
// written often while the game plays, such as the texture log at every screen
// change: fsync takes a millisecond on a good day and, on some disks, tens of
// them, which must not land in a frame. A newer write of a path replaces one
// still waiting. Everything asked for is written before the process ends.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace kiln {

class FileWriter {
public:
    static FileWriter& instance();

    // Queues `bytes` for `path`; a failure is logged by the writer.
    void writeLater(const std::string& path, std::string bytes);
    // Returns once every write asked for before the call is done.
    void flush();

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

private:
    FileWriter() = default;
    void run();

    struct Job {
        std::string path;
        std::string bytes;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kiln
