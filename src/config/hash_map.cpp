/*
 * Keeps the items in one linked chain per bucket, each item owned by the link before it. Add puts
 * an item at the front and FindLink walks from the front, which is why the newest of several equal
 * keys is found first.
 */
#include "config/hash_map.h"

#include "platform/error.h"

namespace autorun {

THashMap::THashMap(std::int32_t bucketCount) {
    if (bucketCount < 1) throw Error("THashMap needs at least one bucket");
    BucketTable.resize(static_cast<std::size_t>(bucketCount));
}

THashMap::~THashMap() { Clear(); }

std::uint32_t THashMap::HashKey(std::string_view key) {
    std::uint32_t h = 0;
    // Rotates left by two bits, then mixes in the byte, taken as unsigned so that bytes above 127
    // are not sign-extended. "AB" gives 0x41, then 0x104 ^ 0x42 = 326, which is bucket 70 of 256.
    for (unsigned char c : key) h = ((h << 2) | (h >> 30)) ^ c;
    return h;
}

std::uint32_t THashMap::BucketOf(std::string_view key) const {
    return HashKey(key) % static_cast<std::uint32_t>(BucketTable.size());
}

const THashItem& THashMap::Add(std::string_view key, std::u16string_view value) {
    auto& head = BucketTable[BucketOf(key)];
    auto item = std::make_unique<THashItem>();
    item->KeyText = std::string(key);
    item->ValueText = std::u16string(value);
    // The old chain must move into the new item before head is overwritten, or it would be
    // destroyed.
    item->Link = std::move(head);
    head = std::move(item);
    return *head;
}

const std::unique_ptr<THashItem>& THashMap::FindLink(std::string_view key) const {
    const std::unique_ptr<THashItem>* link = &BucketTable[BucketOf(key)];
    while (*link && (*link)->KeyText != key) link = &(*link)->Link;
    return *link;
}

std::u16string THashMap::Get(std::string_view key) const {
    const auto& link = FindLink(key);
    return link ? link->ValueText : std::u16string();
}

void THashMap::Clear() {
    // Unlink iteratively: a long chain must not recurse through unique_ptr destructors.
    for (auto& head : BucketTable) {
        while (head) head = std::move(head->Link);
    }
}

}  // namespace autorun
