#pragma once
// Files written on a work lane of their own, in the order asked, each atomically
// (FileUtils::writeFileAtomically: a temporary file, fsync, rename). For files
// written often while the game plays, such as the texture log at every screen
// change: an fsync can take longer than a frame on some disks (docs/threads.md).
// A newer write of a path replaces one still waiting. Everything asked for is
// written before the process ends.
#include <deque>
#include <mutex>
#include <string>

#include "kiln/base/work_lane.h"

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
    void writeNext();

    struct Job {
        std::string path;
        std::string bytes;
    };
    std::mutex mutex_;
    std::deque<Job> jobs_;  // one lane job for each
    bool stopping_ = false;
    WorkLane lane_;  // last: it ends first, writing what is left
};

}  // namespace kiln
