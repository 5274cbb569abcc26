#include "authoring/zip_writer.h"
#include "authoring/pack_order.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "authoring/entry_deflate.h"
#include "authoring/new_file.h"
#include "authoring/piece_deflate.h"
#include "authoring/zip_records.h"
#include "platform/error.h"

// Entries are compressed by one worker per core, in the order of the archive, and written by
// the calling thread in that order as each is done. The compressed entries waiting for their
// turn and those being compressed (counted at their size: an entry never grows) stay within
// kPackWindowBytes; each worker reuses its own two buffers of at most kPackWholeFileLimit and
// its bound. A file larger than kPackWholeFileLimit is left to the writing thread, which
// deflates it in pieces on every core when its turn comes.

namespace autorun {

namespace fs = std::filesystem;

namespace {

// What the listing already tells: too many files, or a file too large for an entry without
// ZIP64, refused before a byte is read.
void CheckListedLimits(const std::vector<PackSource>& files) {
    if (files.size() > kMaxClassicEntries) throw Error("more than 65,535 files are not written by this tool");
    for (const PackSource& file : files) {
        if (file.size > kMaxClassicValue)
            throw Error(file.name + ": archives beyond 4 GB are not written by this tool");
    }
}

bool IsLarge(const PackSource& file) { return file.size > kPackWholeFileLimit; }

class CompressionWindow {
public:
    struct Slot {
        ZipEntryRecord record;
        std::string data;
        std::string error;
        std::size_t held = 0;  // what this slot counts in the window
        bool ready = false;
    };

    explicit CompressionWindow(const std::vector<PackSource>& files) : files_(files), slots_(files.size()) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) workers_.emplace_back([this] { Work(); });
    }

    ~CompressionWindow() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        claimable_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    CompressionWindow(const CompressionWindow&) = delete;
    CompressionWindow& operator=(const CompressionWindow&) = delete;

    // The entry, once compressed (or, for a large file, once its turn may come).
    Slot& Await(std::size_t index) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return slots_[index].ready; });
        return slots_[index];
    }

    // The entry has been written: its memory leaves the window.
    void Release(std::size_t index) {
        Slot released;  // swapped out, not assigned over: a string assigned an empty one keeps its memory
        {
            std::lock_guard<std::mutex> lock(mutex_);
            inFlight_ -= slots_[index].held;
            std::swap(slots_[index], released);
        }
        claimable_.notify_all();
    }

private:
    static std::size_t CostWhileCompressing(const PackSource& file) { return static_cast<std::size_t>(file.size); }

    // Claims the next entry to compress, in order; false when there is none left.
    bool Claim(std::unique_lock<std::mutex>& lock, std::size_t* index) {
        for (;;) {
            while (next_ < files_.size() && IsLarge(files_[next_])) slots_[next_++].ready = true;
            done_.notify_all();
            if (stop_ || next_ >= files_.size()) return false;
            // With nothing in flight every entry before this one is written: it may always go.
            if (inFlight_ == 0 || inFlight_ + CostWhileCompressing(files_[next_]) <= kPackWindowBytes) break;
            claimable_.wait(lock);
        }
        *index = next_++;
        inFlight_ += CostWhileCompressing(files_[*index]);
        return true;
    }

    void Work() {
        WholeFileDeflater deflater;
        std::unique_lock<std::mutex> lock(mutex_);
        std::size_t index = 0;
        while (Claim(lock, &index)) {
            lock.unlock();
            Slot slot;
            try {
                slot.data = deflater.Compress(files_[index].path, files_[index].size, slot.record);
            } catch (const Error& e) {
                slot.error = e.what();
            } catch (const std::bad_alloc&) {
                slot.error = "out of memory while compressing " + files_[index].path;
            }
            lock.lock();
            inFlight_ -= CostWhileCompressing(files_[index]);
            slot.held = slot.data.size();
            inFlight_ += slot.held;
            slot.ready = true;
            slots_[index] = std::move(slot);
            done_.notify_all();
        }
    }

    const std::vector<PackSource>& files_;
    std::vector<Slot> slots_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable claimable_;
    std::condition_variable done_;
    std::size_t next_ = 0;
    std::size_t inFlight_ = 0;
    bool stop_ = false;
};

std::uint64_t Position(std::ostream& out) { return static_cast<std::uint64_t>(out.tellp()); }

// A large file: its local header is written again once its sizes and CRC are known.
void WriteStreamed(std::ostream& out, const PackSource& file, ZipEntryRecord& record) {
    out << LocalHeader(record);
    DeflateInPieces(file.path, file.size, record, out);
    CheckClassicLimits(record);
    const auto end = out.tellp();
    out.seekp(static_cast<std::streamoff>(record.offset));
    out << LocalHeader(record);
    out.seekp(end);
}

// What the report hears before the first entry: the totals, nothing written yet.
Progress PackProgress(const std::vector<PackSource>& files, const std::string& archivePath) {
    Progress progress;
    progress.step = "packing " + fs::u8path(archivePath).filename().string();
    progress.totalFiles = files.size();
    for (const PackSource& file : files) progress.totalBytes += file.size;
    return progress;
}

void WriteArchive(const std::vector<PackSource>& files, NewFile& file, Progress& progress,
                  const ProgressReport& report) {
    const std::string& archivePath = file.Path();
    std::ostream& out = file.Stream();
    std::vector<ZipEntryRecord> records;
    records.reserve(files.size());
    CompressionWindow window(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        CompressionWindow::Slot& slot = window.Await(i);
        if (!slot.error.empty()) throw Error(slot.error);
        ZipEntryRecord record = slot.record;
        record.name = files[i].name;
        record.offset = Position(out);
        if (IsLarge(files[i])) {
            WriteStreamed(out, files[i], record);
        } else {
            CheckClassicLimits(record);
            out << LocalHeader(record);
            out.write(slot.data.data(), static_cast<std::streamsize>(slot.data.size()));
        }
        window.Release(i);
        if (!out) throw Error("cannot write " + archivePath);
        records.push_back(std::move(record));
        ++progress.files;
        progress.bytes += files[i].size;
        if (report) report(progress);
    }
    const std::uint64_t directoryOffset = Position(out);
    for (const ZipEntryRecord& record : records) out << CentralHeader(record);
    const std::uint64_t directorySize = Position(out) - directoryOffset;
    if (directoryOffset + directorySize > kMaxClassicValue)
        throw Error("archives beyond 4 GB are not written by this tool");
    out << EndOfCentralDirectory(records.size(), directoryOffset, directorySize);
    file.Finish();
}

}  // namespace

std::size_t PackDirectory(const std::string& sourceDirectory, const std::string& archivePath,
                          const ProgressReport& report) {
    return PackFiles(PackableFiles(sourceDirectory, sourceDirectory), archivePath, report);
}

std::size_t PackFiles(const std::vector<PackSource>& files, const std::string& archivePath,
                      const ProgressReport& report) {
    CheckListedLimits(files);
    Progress progress = PackProgress(files, archivePath);
    if (report) report(progress);
    const fs::path target = fs::u8path(archivePath);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Written under a new name beside the target and renamed at the end: a failed or stopped
    // pack leaves the old archive, and nothing planted at a fixed name is written through.
    NewFile partial = NewFile::Beside(archivePath);
    try {
        WriteArchive(OrderForStart(files), partial, progress, report);
    } catch (...) {
        fs::remove(fs::u8path(partial.Path()), ec);
        throw;
    }
    fs::rename(fs::u8path(partial.Path()), target, ec);
    if (ec) {
        fs::remove(fs::u8path(partial.Path()), ec);
        throw Error("cannot write " + archivePath + ": " + ec.message());
    }
    return files.size();
}

}  // namespace autorun
