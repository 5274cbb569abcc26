#include "platform/zip/zip_reader.h"

#include "platform/error.h"
#include "platform/zip/zip_reader_entry.h"

namespace autorun {

ZipReader::~ZipReader() { Close(); }

void ZipReader::Open(const std::string& path) {
    Close();
    if (!file_.Open(path)) return;
    try {
        directory_.Load(file_);
    } catch (...) {
        Close();
        throw;
    }
}

std::string ZipReader::Extract(std::string_view name, const EntryLimit& limit) {
    return ExtractIfPresent(name, limit).value_or(std::string());
}

std::optional<std::string> ZipReader::ExtractIfPresent(std::string_view name, const EntryLimit& limit) {
    if (!IsOpen()) throw Error("Archive does not exist - Filename is blank");
    const unsigned char* header = directory_.FindLast(file_, name);
    if (!header) return std::nullopt;
    return ReadZipEntry(file_, header, directory_.Prefix(), limit);
}

void ZipReader::ForEachEntryName(const std::function<void(std::string_view)>& visit) {
    if (!IsOpen()) throw Error("Archive does not exist - Filename is blank");
    directory_.ForEachName(file_, visit);
}

void ZipReader::Close() {
    file_.Close();
    directory_.Clear();
}

bool ZipReader::IsOpen() const { return file_.IsOpen(); }

}  // namespace autorun
