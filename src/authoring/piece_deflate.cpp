/*
 * Compresses a file on several threads while a single thread does the reading and writing.
 * DeflateInPieces fills slots of a PiecePool, submits them, and awaits them in the same order, so
 * the output order does not depend on which worker finishes first. The slots form a ring: a
 * piece's index modulo the slot count gives its slot, and a slot is refilled only after its former
 * piece was written. The counters, the stop flag and the done marks are shared under one mutex; a
 * slot's buffers are used without it, as they belong to one thread at a time.
 */
#include "authoring/piece_deflate.h"

#include <filesystem>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "authoring/joinable_piece.h"
#include "platform/error.h"

// The calling thread reads piece n into slot n % slots once piece n - slots has been written
// from it; the workers take the pieces read, in order, and deflate each in its slot; the
// calling thread writes them in order as each is done.

namespace autorun {

namespace {

constexpr unsigned kMaxPieceWorkers = 16;

// Owns the slots, the workers and one deflater per worker. Pieces must be submitted in index
// order, because Submit passes on only a count and the workers derive the index from it.
class PiecePool {
public:
    // Belongs to the calling thread until Submit, then to one worker until done is set, then to
    // the calling thread again.
    struct Slot {
        std::string input;
        std::string output;
        std::uint32_t crc = 0;
        std::string error;
        bool done = false;
    };

    PiecePool() {
        // hardware_concurrency may return 0 when the count is unknown; the clamp makes that one
        // worker. Eight cores give 8 workers and 16 slots, so piece 16 reuses slot 0.
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxPieceWorkers);
        slots_.resize(2 * workers);
        // Made here, not in the workers: a failure is thrown to the caller.
        for (unsigned i = 0; i < workers; ++i) deflaters_.push_back(std::make_unique<JoinablePieceDeflater>());
        // The threads start only after slots_ and deflaters_ have their final size, so the
        // references they hold stay valid.
        for (auto& deflater : deflaters_) workers_.emplace_back([this, &deflater] { Work(*deflater); });
    }

    ~PiecePool() {
        {
            // Also reached when DeflateInPieces throws: a worker finishes the piece in hand, and
            // pieces not yet claimed are dropped.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        readable_.notify_all();
        for (std::thread& worker : workers_) worker.join();
    }

    PiecePool(const PiecePool&) = delete;
    PiecePool& operator=(const PiecePool&) = delete;

    std::size_t SlotCount() const { return slots_.size(); }

    // The slot piece `index` is read into; no worker touches it until Submit.
    Slot& SlotFor(std::uint64_t index) { return slots_[index % slots_.size()]; }

    // The piece read into its slot goes to the workers.
    void Submit() {
        {
            // Taking the lock also makes the input just read visible to the worker that claims it.
            std::lock_guard<std::mutex> lock(mutex_);
            ++submitted_;
        }
        readable_.notify_one();
    }

    // Piece `index` deflated.
    Slot& Await(std::uint64_t index) {
        Slot& slot = SlotFor(index);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return slot.done; });
        // Cleared for the slot's next piece, whose Await would otherwise return at once with the
        // old output.
        slot.done = false;
        return slot;
    }

private:
    void Work(JoinablePieceDeflater& deflater) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // claimed_ never passes submitted_; when they are equal there is nothing to take.
            readable_.wait(lock, [&] { return stop_ || claimed_ < submitted_; });
            if (stop_) return;
            // Claimed under the lock, so each piece goes to one worker.
            Slot& slot = SlotFor(claimed_++);
            // Deflating runs unlocked; otherwise the workers would take turns instead of working
            // in parallel.
            lock.unlock();
            slot.error.clear();
            try {
                slot.crc = static_cast<std::uint32_t>(libdeflate_crc32(0, slot.input.data(), slot.input.size()));
                deflater.Deflate(slot.input, slot.output);
            } catch (const Error& e) {
                // An exception leaving a thread's function would end the process, so its text
                // travels in the slot and the calling thread throws it.
                slot.error = e.what();
            } catch (const std::bad_alloc&) {
                slot.error = "out of memory";
            }
            lock.lock();
            slot.done = true;
            done_.notify_all();
        }
    }

    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<JoinablePieceDeflater>> deflaters_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable readable_;
    std::condition_variable done_;
    std::uint64_t submitted_ = 0;
    std::uint64_t claimed_ = 0;
    bool stop_ = false;
};

}  // namespace

void DeflateInPieces(const std::string& path, std::uint64_t size, ZipEntryRecord& entry, std::ostream& out,
                     std::size_t pieceBytes) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) throw Error("cannot read " + path);
    entry.method = ZipMethod::Deflated;
    entry.crc = 0;
    entry.size = 0;
    entry.compressedSize = 0;
    // Declared after the stream and before the loop, so a throw further down stops and joins the
    // workers.
    PiecePool pool;
    std::uint64_t read = 0, written = 0, bytesRead = 0;
    for (;;) {
        // Fills each free slot before waiting. With 1 MiB pieces a file of 2.5 MiB becomes pieces
        // of 1, 1 and 0.5 MiB. pieceBytes has to be above 0, or bytesRead would not advance.
        while (bytesRead < size && read - written < pool.SlotCount()) {
            PiecePool::Slot& slot = pool.SlotFor(read);
            const std::uint64_t wanted = std::min<std::uint64_t>(pieceBytes, size - bytesRead);
            slot.input.resize(static_cast<std::size_t>(wanted));
            in.read(slot.input.data(), static_cast<std::streamsize>(wanted));
            if (in.bad()) throw Error("cannot read " + path);
            if (static_cast<std::uint64_t>(in.gcount()) != wanted) throw Error(path + " changed while it was packed");
            bytesRead += wanted;
            pool.Submit();
            ++read;
        }
        // Equal counts after the filling loop mean that all bytes were read and written. An empty
        // file gets here at once, with CRC 0 and only the stream's end to write.
        if (written == read) break;
        const PiecePool::Slot& slot = pool.Await(written++);
        if (!slot.error.empty()) throw Error("cannot compress " + path + ": " + slot.error);
        out.write(slot.output.data(), static_cast<std::streamsize>(slot.output.size()));
        // Joins the CRC so far with the piece's own; the piece's uncompressed length is needed to
        // shift the former. The start value 0 is the CRC of no bytes.
        entry.crc =
            static_cast<std::uint32_t>(crc32_combine(entry.crc, slot.crc, static_cast<z_off_t>(slot.input.size())));
        entry.size += slot.input.size();
        entry.compressedSize += slot.output.size();
    }
    // A byte beyond the listed size means the file has grown; a shorter file was caught by the
    // gcount check.
    if (in.peek() != std::char_traits<char>::eof()) throw Error(path + " changed while it was packed");
    out.write(kDeflateStreamEnd.data(), static_cast<std::streamsize>(kDeflateStreamEnd.size()));
    entry.compressedSize += kDeflateStreamEnd.size();
}

}  // namespace autorun
