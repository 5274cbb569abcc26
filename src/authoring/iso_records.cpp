/*
 * Builds the byte strings of an image's directory records, dates and System Use entries, without
 * writing anything or keeping state between calls. Multi-byte numbers go through the Put
 * functions, which append to a string, and both date forms start from the same clamped calendar
 * conversion. The System Use builders wrap their bodies in a common header, and their results are
 * meant to be joined and passed to a directory record as its systemUse.
 */
#include "authoring/iso_records.h"

#include <algorithm>
#include <cstdio>

#include "platform/error.h"

namespace autorun {

namespace {

constexpr std::size_t kRecordMax = 255;
constexpr std::size_t kRecordFixed = 33;
// With the 4-byte header and the flags byte this makes 255, the most an entry's one-byte length
// can state.
constexpr std::size_t kNMPiece = 250;
// A component has 2 bytes of its own before the text, so 248 fills the same 250 bytes.
constexpr std::size_t kSLComponentMax = 248;
constexpr std::uint8_t kFlagFolder = 0x02;
constexpr std::uint8_t kFlagMultiExtent = 0x80;

struct Civil {
    int year, month, day, hour, minute, second;
};

// Days since 1970-01-01 to a date of the proleptic Gregorian calendar.
Civil CivilOf(std::int64_t seconds) {
    constexpr std::int64_t kFirst = 0;          // 1970-01-01
    constexpr std::int64_t kLast = 5846680799;  // 2155-04-10, what one byte of years past 1900 holds
    // Keeps the divisions below free of negative numbers and the year within the one byte
    // RecordDate gives it.
    seconds = std::clamp(seconds, kFirst, kLast);
    std::int64_t days = seconds / 86400;
    const std::int64_t rest = seconds % 86400;
    // Moves day 0 to 0000-03-01. Years then begin in March and a leap day comes last, so it shifts
    // no other month. For 2000-02-29, 11016 days become 730484: era 4, day 146096 of it, year 399,
    // day 365 of that year, month index 11.
    days += 719468;
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    Civil civil{};
    civil.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    civil.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the year that began the March before: 399 + 1600 + 1 = 2000
    // in the example.
    civil.year = static_cast<int>(yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0));
    civil.hour = static_cast<int>(rest / 3600);
    civil.minute = static_cast<int>(rest / 60 % 60);
    civil.second = static_cast<int>(rest % 60);
    return civil;
}

std::string Entry(const char* signature, std::string body) {
    std::string entry = signature;
    // The length counts the header too, so a body may have at most 251 bytes before this byte
    // wraps.
    entry += static_cast<char>(4 + body.size());
    entry += '\1';
    return entry + body;
}

}  // namespace

void PutLittle16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}
void PutBig16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value & 0xFF);
}
void PutLittle32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}
void PutBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}
void PutBoth16(std::string& out, std::uint16_t value) {
    PutLittle16(out, value);
    PutBig16(out, value);
}
// Little-endian comes first: 1 is stored as 01 00 00 00 00 00 00 01.
void PutBoth32(std::string& out, std::uint32_t value) {
    PutLittle32(out, value);
    PutBig32(out, value);
}

std::string RecordDate(std::int64_t seconds) {
    const Civil c = CivilOf(seconds);
    // Years count from 1900, so 2024 is stored as 124; the last byte is the offset from UTC.
    return {static_cast<char>(c.year - 1900),
            static_cast<char>(c.month),
            static_cast<char>(c.day),
            static_cast<char>(c.hour),
            static_cast<char>(c.minute),
            static_cast<char>(c.second),
            '\0'};
}

std::string VolumeDate(std::int64_t seconds) {
    const Civil c = CivilOf(seconds);
    char text[32];  // room for any int, as the compiler counts at -O3 (the date takes 16)
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d00", c.year, c.month, c.day, c.hour, c.minute, c.second);
    // Fourteen digits and "00" for the hundredths make 16 characters; the 17th byte is the UTC
    // offset as a binary zero, not a digit.
    return std::string(text, 16) + '\0';
}

std::size_t SystemUseRoom(std::size_t identifierLength) {
    // Counts the pad byte DirectoryRecord puts after an identifier of even length: 12 bytes use 33
    // + 12 + 1 = 46.
    const std::size_t used = kRecordFixed + identifierLength + (identifierLength % 2 == 0 ? 1 : 0);
    return kRecordMax - used;
}

std::string DirectoryRecord(const RecordFields& fields) {
    const std::size_t length = fields.identifier.size();
    // Holds the place of the record's length, which is known only at the end.
    std::string record(1, '\0');
    record += '\0';  // no extended attribute record
    PutBoth32(record, fields.extent);
    PutBoth32(record, fields.size);
    record += RecordDate(fields.time);
    record += static_cast<char>((fields.folder ? kFlagFolder : 0) | (fields.moreExtents ? kFlagMultiExtent : 0));
    record += '\0';  // not interleaved
    record += '\0';
    PutBoth16(record, 1);  // volume sequence number
    record += static_cast<char>(length);
    record += fields.identifier;
    if (length % 2 == 0) record += '\0';
    record += fields.systemUse;
    // Records have an even length. The limit is checked after this padding, so the longest record
    // that passes has 254 bytes.
    if (record.size() % 2 != 0) record += '\0';
    if (record.size() > kRecordMax)
        throw Error("a directory record of the image is too long (" + fields.identifier + ")");
    record[0] = static_cast<char>(record.size());
    return record;
}

// The explicit length keeps the zero byte, which a plain literal would lose.
std::string SuspSP() { return Entry("SP", std::string("\xBE\xEF\0", 3)); }

// Three numbers of 8 bytes and the header make 28, which kSuspCELength must match.
std::string SuspCE(std::uint32_t extent, std::uint32_t offset, std::uint32_t length) {
    std::string body;
    PutBoth32(body, extent);
    PutBoth32(body, offset);
    PutBoth32(body, length);
    return Entry("CE", body);
}

std::string SuspER() {
    static const std::string id = "RRIP_1991A";
    static const std::string descriptor =
        "THE ROCK RIDGE INTERCHANGE PROTOCOL PROVIDES SUPPORT FOR POSIX FILE SYSTEM SEMANTICS";
    static const std::string source =
        "THE ROCK RIDGE INTERCHANGE PROTOCOL IS DESCRIBED BY IEEE P1282.  SEE PUBLISHER IDENTIFIER IN PRIMARY "
        "VOLUME DESCRIPTOR FOR CONTACT INFORMATION.";
    std::string body;
    // The three lengths come first, in the order of their texts; 10, 84 and 143 bytes make an
    // entry of 245, so the texts have little room to grow.
    body += static_cast<char>(id.size());
    body += static_cast<char>(descriptor.size());
    body += static_cast<char>(source.size());
    body += '\1';  // extension version
    return Entry("ER", body + id + descriptor + source);
}

std::string RripPX(unsigned mode, std::uint32_t links) {
    std::string body;
    PutBoth32(body, mode);
    PutBoth32(body, links);
    PutBoth32(body, 0);  // owner: root, as a medium's files belong to no user of the reader
    PutBoth32(body, 0);  // group
    return Entry("PX", body);
}

std::string RripTF(std::int64_t time) {
    const std::string date = RecordDate(time);
    // The flags announce three dates in the 7-byte form, and their number must match the dates
    // that follow.
    return Entry("TF", std::string(1, '\x0E') + date + date + date);  // modify, access, attributes
}

std::vector<std::string> RripNM(const std::string& name) {
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < name.size(); at += kNMPiece) {
        // Marks a name that goes on in the next entry: 250 bytes take one unmarked entry, 251 a
        // marked one and a second of one byte. An empty name yields no entry.
        const bool more = at + kNMPiece < name.size();
        entries.push_back(Entry("NM", std::string(1, more ? '\1' : '\0') + name.substr(at, kNMPiece)));
    }
    return entries;
}

std::vector<std::string> RripSL(const std::string& target) {
    std::vector<std::string> components;
    std::size_t at = 0;
    if (!target.empty() && target[0] == '/') {
        components.push_back(std::string("\x08\0", 2));  // root
        at = 1;
    }
    while (at <= target.size()) {
        // The last part ends at the text's end, which then moves `at` past it and stops the loop.
        // Empty parts are dropped, so "/usr//lib/" gives root, "usr" and "lib".
        const std::size_t slash = std::min(target.find('/', at), target.size());
        const std::string part = target.substr(at, slash - at);
        if (part == ".") components.push_back(std::string("\x02\0", 2));
        else if (part == "..") components.push_back(std::string("\x04\0", 2));
        else if (part.size() > kSLComponentMax)
            throw Error("a symbolic link leads to a name too long for the image: " + target);
        else if (!part.empty()) components.push_back(std::string("\0", 1) + static_cast<char>(part.size()) + part);
        at = slash + 1;
    }
    std::vector<std::string> entries;
    std::string body;
    for (const std::string& component : components) {
        // A component is never split: one that does not fit closes this entry, marked as
        // continued, and opens the next.
        if (body.size() + component.size() > 250) {
            entries.push_back(Entry("SL", std::string(1, '\1') + body));
            body.clear();
        }
        body += component;
    }
    entries.push_back(Entry("SL", std::string(1, '\0') + body));
    return entries;
}

}  // namespace autorun
