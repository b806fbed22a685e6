#pragma once

#include "base/signal.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/singleton.h"
#include "game/ground/foundation/pools/spawn_pool.h"

namespace corvane {

// A component that carries its own place in a PoolRegistry.
class IPoolRegistryItem {
public:
    virtual ~IPoolRegistryItem() = default;

    int RegistryToken = -1;
    bool InPool = false;
};

// A component that works with a PrefabPoolBase. Its instances stay active while they are parked.
template <class T>
class IPrefabPoolItem : public IPoolRegistryItem {
public:
    // The item raises it when its use ends.
    Signal<Ref<T>> PushEvent;
    // The template that it was made from.
    Ref<T> Prefab;

    // Both are read from the template. Once more than the threshold times the count are out, requests are thinned
    // out; a threshold of 0 or less never refuses one.
    virtual int PrespawnCount() const = 0;
    virtual float SpawnThreshold() const = 0;

    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

// Every instance that was made of one template, parked or not.
template <class T>
class PoolRegistry {
public:
    PoolRegistry() {
        _list.reserve(1024);
        _inPoolList.reserve(128);
    }

    int Count() const { return static_cast<int>(_list.size()); }
    int FreeCount() const { return static_cast<int>(_inPoolList.size()); }
    // Null for a destroyed one.
    Ref<T> operator[](int index) const { return _list.at(static_cast<size_t>(index)); }

    void Register(const Ref<T>& item) {
        item->InPool = false;
        item->RegistryToken = _freeList.empty() ? Count() : _freeList.back();
        if (_freeList.empty())
            return _list.push_back(item);
        _list[static_cast<size_t>(item->RegistryToken)] = item;
        _freeList.pop_back();
    }

    // The one parked last, if any.
    Ref<T> Pop() {
        while (!_inPoolList.empty()) {
            const int token = _inPoolList.back();
            _inPoolList.pop_back();
            if (Ref<T> item = (*this)[token]) {
                item->InPool = false;
                return item;
            }
            _freeList.push_back(token);
        }
        return nullptr;
    }

    // False, and logged, for one that is parked already.
    bool Push(T& item) {
        if (std::exchange(item.InPool, true)) {
            Log::Error("Item {0} already in pool", item.Location());
            return false;
        }
        _inPoolList.push_back(item.RegistryToken);
        return true;
    }

private:
    std::vector<Ref<T>> _list;
    std::vector<int> _inPoolList;
    std::vector<int> _freeList;
};

// How much one template of a PrefabPoolBase is used.
struct PrefabPoolStat {
    int PrespawnCount = 0;
    float SpawnThreshold = 0;
    int ActiveCount = 0;
    int MaxActiveCount = 0;
    float Counter = 0; // Each request earns 1, and an instance costs more the more are out.
    FrameCreations Creations;

    int MaxInstantiatedOnFrame() const { return Creations.Max; }
    // Whether this request gets an instance, which is then counted.
    bool Admit(int prespawnCount, bool forced);
};

// The pool for what a battle makes by the thousand, such as bullets. TU is the pool's own class.
template <class T, class TU>
class PrefabPoolBase : public BehaviourSingleton<TU> {
public:
    using Stat = PrefabPoolStat;
    using PushCallback = Callback<void(Ref<T>)>;

    int ActiveCount() const { return _activeCount; }
    int MaxActiveCount() const { return _maxActiveCount; }
    const OrderedMap<Ref<T>, PoolRegistry<T>>& Pool() const { return _pool; }
    const OrderedMap<Ref<T>, Stat>& Stats() const { return _stats; }

    // Makes parked instances up to the template's count, starts its statistics afresh, and says how many it made.
    int Prespawn(const Ref<T>& prefab) {
        if (!prefab)
            return 0;
        try {
            int made = 0;
            for (PoolRegistry<T>& registry = _pool[prefab]; registry.Count() < prefab->PrespawnCount(); ++made)
                Park(registry, Create(prefab, registry));
            _stats.Set(prefab, {prefab->PrespawnCount(), prefab->SpawnThreshold()});
            return made;
        } catch (const std::exception& error) {
            Log::Error("Broken prefab {0}", LocationOf(prefab.Get()));
            Log::Exception(error, LocationOf(prefab.Get()));
            return 0;
        }
    }

    // Asks room for `more` of the template beyond what its users asked before, as each user asks for what it can
    // have out at once, up to MostReserved in all. The template's own count still thins the requests out.
    void Reserve(const Ref<T>& prefab, int more) {
        if (prefab && more > 0) {
            int& asked = _reserved[prefab];
            asked = std::min(asked + more, MostReserved);
        }
    }

    // Makes at most that many parked instances of what the template's users asked room for and it lacks, and says
    // how many it made.
    int MakeReserved(const Ref<T>& prefab, int atMost) {
        const int* asked = prefab ? _reserved.Find(prefab) : nullptr;
        if (!asked)
            return 0;
        int made = 0;
        try {
            for (PoolRegistry<T>& registry = _pool[prefab];
                 made < atMost && registry.Count() < std::max(*asked, prefab->PrespawnCount()); ++made)
                Park(registry, Create(prefab, registry));
        } catch (const std::exception& error) {
            Log::Error("Broken prefab {0}", LocationOf(prefab.Get()));
            Log::Exception(error, LocationOf(prefab.Get()));
        }
        return made;
    }

    // Null if the request is thinned out.
    Ref<T> Pop(const Ref<T>& prefab, PushCallback pushCallback = {}) {
        return Take(prefab, std::move(pushCallback), false);
    }
    Ref<T> ForcePop(const Ref<T>& prefab, PushCallback pushCallback = {}) {
        return Take(prefab, std::move(pushCallback), true);
    }

    void Push(const Ref<T>& instance) {
        const Ref<T> prefab = instance->Prefab;
        PoolRegistry<T>* registry = _pool.Find(prefab);
        // One that this pool did not make has no slot to be parked in.
        if (!registry || instance->RegistryToken >= registry->Count() ||
            (*registry)[instance->RegistryToken] != instance)
            return instance->Node().Destroy();
        if (!registry->Push(*instance))
            return;

        if (Stat* stat = _stats.Find(prefab); stat && stat->ActiveCount > 0)
            --stat->ActiveCount;
        --_activeCount;
        if (prefab)
            instance->Node().SetLocalScale(prefab->Node().LocalScale());
        OnPush(*instance);
    }

    void PushAll() {
        for (const Ref<T>& instance : Instances()) {
            if (instance && !instance->InPool)
                Park(_pool[instance->Prefab], instance);
        }
        for (auto& [prefab, stat] : _stats) {
            stat.ActiveCount = 0;
            stat.Counter = 0;
        }
        _activeCount = 0;
    }

    // Destroys the instances of every other template.
    void ClearAll(const std::vector<Ref<T>>& exclude) {
        for (const Ref<T>& instance : Instances()) {
            if (std::ranges::count(exclude, instance->Prefab) == 0)
                instance->Node().Destroy();
        }
        _pool.RemoveIf([&](const auto& entry) { return std::ranges::count(exclude, entry.first) == 0; });
    }

    // Parked or not, template by template.
    std::vector<Ref<T>> Instances() const {
        std::vector<Ref<T>> instances;
        for (const auto& [prefab, registry] : _pool) {
            for (int slot = 0; slot < registry.Count(); ++slot) {
                if (Ref<T> instance = registry[slot])
                    instances.push_back(std::move(instance));
            }
        }
        return instances;
    }

protected:
    virtual void OnPop(T& instance) { instance.OnPop(); }

    virtual void OnPush(T& instance) {
        instance.OnPush();
        instance.Node().SetParent(&this->Node(), Keep::WorldPlacement);
    }

private:
    Ref<T> Create(const Ref<T>& prefab, PoolRegistry<T>& registry) {
        const Ref<T> instance = Instantiate(prefab, Ref(&this->Node()), Keep::WorldPlacement);
        registry.Register(instance);
        instance->Prefab = prefab;
        return instance;
    }

    void Park(PoolRegistry<T>& registry, const Ref<T>& instance) {
        registry.Push(*instance);
        OnPush(*instance);
    }

    Ref<T> Take(const Ref<T>& prefab, PushCallback pushCallback, bool forced) {
        Stat* stat = _stats.Find(prefab);
        if (!stat)
            stat = &_stats.Add(prefab, {0, prefab->SpawnThreshold()});
        if (!stat->Admit(prefab->PrespawnCount(), forced))
            return nullptr;
        _maxActiveCount = std::max(_maxActiveCount, ++_activeCount);

        PoolRegistry<T>& registry = _pool[prefab];
        Ref<T> instance = registry.Pop();
        if (!instance) {
            stat->Creations.Count();
            instance = Create(prefab, registry);
        }
        instance->PushEvent.Add(std::move(pushCallback));
        OnPop(*instance);
        return instance;
    }

    // The most that the users of one template may ask to be made ahead of it.
    static constexpr int MostReserved = 256;

    OrderedMap<Ref<T>, PoolRegistry<T>> _pool;
    OrderedMap<Ref<T>, Stat> _stats;
    OrderedMap<Ref<T>, int> _reserved;
    int _activeCount = 0;
    int _maxActiveCount = 0;
};

} // namespace corvane
