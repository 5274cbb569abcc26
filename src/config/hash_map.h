#pragma once
// THashMap: a chained hash table from byte-string keys to UTF-16 values. It is filled once and
// read many times: a fixed number of buckets, no rehashing, no removal of single keys. A newer
// item with the same key shadows the older one, which stays in the chain.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace autorun {

struct THashItem {
    std::unique_ptr<THashItem> Link;  // next item of the same bucket
    std::string KeyText;
    std::u16string ValueText;
};

class THashMap {
public:
    explicit THashMap(std::int32_t bucketCount);
    ~THashMap();
    THashMap(const THashMap&) = delete;
    THashMap& operator=(const THashMap&) = delete;

    // Gives the new item, which stays where it is until the table is cleared.
    const THashItem& Add(std::string_view key, std::u16string_view value);
    // The value of the newest item with that key, or the empty text.
    std::u16string Get(std::string_view key) const;
    // The link that points at the newest item with that key, or the empty link ending its chain.
    const std::unique_ptr<THashItem>& FindLink(std::string_view key) const;
    void Clear();

    static std::uint32_t HashKey(std::string_view key);
    std::uint32_t BucketOf(std::string_view key) const;
    std::size_t BucketCount() const { return BucketTable.size(); }

private:
    std::vector<std::unique_ptr<THashItem>> BucketTable;
};

}  // namespace autorun
