#include "kiln/files/file_writer.h"

#include <utility>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {

FileWriter& FileWriter::instance() {
    static FileWriter writer;
    return writer;
}

void FileWriter::writeLater(const std::string& path, std::string bytes) {
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stopping_) {
            for (Job& job : jobs_)
                if (job.path == path) {
                    job.bytes = std::move(bytes);
                    return;
                }
            jobs_.push_back(Job{path, std::move(bytes)});
            queued = true;
        }
    }
    if (queued) {
        lane_.post([this] { writeNext(); });
        return;
    }
    // Only while the process ends: written here and now.
    if (!FileUtils::writeFileAtomically(path, bytes)) logWarning("FileWriter: %s could not be written", path.c_str());
}

void FileWriter::flush() { lane_.waitIdle(); }

void FileWriter::writeNext() {
    Job job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
    }
    if (!FileUtils::writeFileAtomically(job.path, job.bytes))
        logWarning("FileWriter: %s could not be written", job.path.c_str());
}

FileWriter::~FileWriter() {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
}

}  // namespace kiln
