#pragma once

#include "base/error.h"
#include "base/format.h"

#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvane {

namespace detail {

// Text keys are looked up by view, so that asking for one allocates nothing.
template <class Key>
using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

template <class Key>
[[noreturn]] void ThrowKey(std::string_view problem, const Key& key) {
    if constexpr (std::is_arithmetic_v<Key> || std::is_enum_v<Key> || std::is_convertible_v<Key, std::string_view> ||
                  requires { key.ToString(); }) {
        throw KeyError(Args("{0}: {1}", problem, key));
    } else {
        throw KeyError(Args("{0}: a {1}", problem, TypeName(typeid(Key))));
    }
}

// What the ordered map and set share: entries in a list, and a hashed index into it.
template <class Key, class Entry, class Hash>
class OrderedTable {
public:
    using key_type = Key;
    using value_type = Entry;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedTable() = default;
    OrderedTable(OrderedTable&&) noexcept = default;
    OrderedTable(const OrderedTable& other) : _entries(other._entries) {
        for (auto entry = _entries.begin(); entry != _entries.end(); ++entry)
            _index.emplace(KeyOf(*entry), entry);
    }
    OrderedTable& operator=(OrderedTable other) noexcept {
        _entries.swap(other._entries);
        _index.swap(other._index);
        return *this;
    }

    int Count() const { return static_cast<int>(_entries.size()); }
    bool IsEmpty() const { return _entries.empty(); }
    bool Contains(const KeyView<Key>& key) const { return _index.contains(key); }

    bool Remove(const KeyView<Key>& key) {
        const auto found = _index.find(key);
        if (found == _index.end())
            return false;
        // The entry dies last, when the table is whole again, because its destructor may come back here.
        std::list<Entry> removed;
        removed.splice(removed.end(), _entries, found->second);
        _index.erase(found);
        return true;
    }

    template <class Predicate>
    int RemoveIf(Predicate predicate) {
        std::list<Entry> removed;
        for (auto next = _entries.begin(); next != _entries.end();) {
            const auto entry = next++;
            if (!predicate(std::as_const(*entry)))
                continue;
            _index.erase(KeyOf(*entry));
            removed.splice(removed.end(), _entries, entry);
        }
        return static_cast<int>(removed.size());
    }

    void Clear() { *this = OrderedTable(); }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // The same entries in the same order.
    friend bool operator==(const OrderedTable& a, const OrderedTable& b) { return a._entries == b._entries; }

protected:
    static const Key& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Key, Entry>) {
            return entry;
        } else {
            return entry.first;
        }
    }

    Entry* FindEntry(const KeyView<Key>& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? nullptr : &*found->second;
    }

    template <class... Parts>
    Entry& Append(Parts&&... parts) {
        const auto entry = _entries.emplace(_entries.end(), std::forward<Parts>(parts)...);
        _index.emplace(KeyOf(*entry), entry);
        return *entry;
    }

    std::list<Entry> _entries;

private:
    std::unordered_map<KeyView<Key>, iterator, Hash> _index;
};

} // namespace detail

// A hashed map that iterates in the order in which keys were first added. Entries never move, so a reference or an
// iterator stays good until its own entry is removed. A key's hash must not change while it is in the map.
template <class Key, class Value, class Hash = std::hash<detail::KeyView<Key>>>
class OrderedMap : public detail::OrderedTable<Key, std::pair<const Key, Value>, Hash> {
    using Table = detail::OrderedTable<Key, std::pair<const Key, Value>, Hash>;
    using View = detail::KeyView<Key>;

public:
    using mapped_type = Value;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<const Key, Value>> entries) {
        for (const auto& [key, value] : entries)
            Add(key, value);
    }

    // Null if the key is not there.
    Value* Find(const View& key) { return FindValue(key); }
    const Value* Find(const View& key) const { return FindValue(key); }

    // Throws KeyError if the key is not there.
    Value& At(const View& key) { return RequireValue(key); }
    const Value& At(const View& key) const { return RequireValue(key); }

    Value GetOr(const View& key, Value fallback = {}) const {
        if (const Value* value = FindValue(key))
            return *value;
        return fallback;
    }

    // Adds a default value if the key is not there.
    Value& operator[](const View& key) {
        if (Value* value = FindValue(key))
            return *value;
        return this->Append(std::piecewise_construct, std::forward_as_tuple(key), std::tuple<>()).second;
    }

    // Throws KeyError if the key is there already.
    Value& Add(const View& key, Value value) {
        if (this->Contains(key))
            detail::ThrowKey("Duplicate key", key);
        return this->Append(key, std::move(value)).second;
    }

    bool TryAdd(const View& key, Value value) {
        if (this->Contains(key))
            return false;
        this->Append(key, std::move(value));
        return true;
    }

    // A key that is there already keeps its place.
    Value& Set(const View& key, Value value) {
        if (Value* existing = FindValue(key))
            return *existing = std::move(value);
        return this->Append(key, std::move(value)).second;
    }

    // Copies, so the map may change while they are walked.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(this->size());
        for (const auto& entry : *this)
            keys.push_back(entry.first);
        return keys;
    }

    std::vector<Value> Values() const {
        std::vector<Value> values;
        values.reserve(this->size());
        for (const auto& entry : *this)
            values.push_back(entry.second);
        return values;
    }

    using Table::begin;
    using Table::end;
    typename Table::iterator begin() { return this->_entries.begin(); }
    typename Table::iterator end() { return this->_entries.end(); }

private:
    Value* FindValue(const View& key) const {
        auto* entry = this->FindEntry(key);
        return entry ? &entry->second : nullptr;
    }

    Value& RequireValue(const View& key) const {
        Value* value = FindValue(key);
        if (!value)
            detail::ThrowKey("Key not found", key);
        return *value;
    }
};

// A hashed set that iterates in the order in which items were first added.
template <class Key, class Hash = std::hash<detail::KeyView<Key>>>
class OrderedSet : public detail::OrderedTable<Key, Key, Hash> {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> items) {
        for (const Key& item : items)
            Add(item);
    }

    // False if the item is there already.
    bool Add(const detail::KeyView<Key>& item) {
        if (this->Contains(item))
            return false;
        this->Append(item);
        return true;
    }
};

} // namespace corvane
