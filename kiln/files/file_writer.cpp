/*
 * Hands file writes from the calling threads to one background thread through a queue guarded by a
 * mutex. writeLater queues a job and wakes the thread, run writes one job at a time, and flush
 * waits until nothing is queued or being written. The destructor lets the queue drain before it
 * joins the thread.
 */
#include "kiln/files/file_writer.h"

#include <utility>

#include "kiln/base/log.h"
#include "kiln/base/thread_priority.h"
#include "kiln/files/file_utils.h"

namespace kiln {

FileWriter& FileWriter::instance() {
    static FileWriter writer;
    return writer;
}

void FileWriter::writeLater(const std::string& path, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
        // Only while the process ends: written here and now.
        if (!FileUtils::writeFileAtomically(path, bytes)) logWarning("FileWriter: %s could not be written", path.c_str());
        return;
    }
    bool replaced = false;
    for (Job& job : jobs_)
        if (job.path == path) {
            // The job keeps its place in the queue and only its bytes change. A job that run has
            // already taken is no longer here, so a newer write follows it.
            job.bytes = std::move(bytes);
            replaced = true;
            break;
        }
    if (!replaced) jobs_.push_back(Job{path, std::move(bytes)});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void FileWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !writing_; });
}

void FileWriter::run() {
    runBehindFrames();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so flush cannot see an empty queue while this job is
        // still unwritten.
        writing_ = true;
        lock.unlock();
        if (!FileUtils::writeFileAtomically(job.path, job.bytes))
            logWarning("FileWriter: %s could not be written", job.path.c_str());
        lock.lock();
        writing_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

FileWriter::~FileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

}  // namespace kiln
