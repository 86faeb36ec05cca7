/*
 * Keeps its pairs in one vector and finds a key by scanning from the front, so a lookup or an
 * insertion takes time in proportion to the size. Entries come in through insertOrAssign, which
 * keeps keys unique; value and contains rest on find. Readers outside get const access alone, so
 * they cannot break that rule.
 */
#pragma once

// A small map that keeps its entries in insertion order, as the master's JSON maps are read.
// Assigning to a key already present replaces its value in place.

#include <QtGlobal>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace qorva {

template <class K, class V> class InsertionOrderedMap {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    InsertionOrderedMap() = default;
    // A key listed twice keeps its first place and takes its last value: {a,1}, {b,2}, {a,3} gives
    // a=3, b=2.
    InsertionOrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries)
            insertOrAssign(e.first, e.second);
    }

    void insertOrAssign(const K& key, const V& value) {
        for (auto& e : _entries)
            if (e.first == key) {
                e.second = value;
                return;
            }
        _entries.emplace_back(key, value);
    }

    // The pointer leads into the vector: adding a new key may move the entries and leave it
    // dangling. Use value() for a copy that lasts.
    const V* find(const K& key) const {
        auto it =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    std::optional<V> value(const K& key) const {
        if (const V* v = find(key))
            return *v;
        return std::nullopt;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }

    qsizetype size() const { return static_cast<qsizetype>(_entries.size()); }
    bool isEmpty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    const std::vector<Entry>& entries() const { return _entries; }

    // Order counts: the same pairs inserted in another order compare unequal.
    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
        return a._entries == b._entries;
    }

private:
    std::vector<Entry> _entries;
};

} // namespace qorva
