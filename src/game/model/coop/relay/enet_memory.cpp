#include "game/model/coop/relay/enet_memory.h"

#include "base/error.h"

#include <enet/enet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace corvane {
namespace {

// Blocks of 64 bytes to 8 KiB, carved from slabs; larger ones come from the heap as they are asked for.
class EnetMemory {
public:
    static constexpr size_t SmallestBlock = 64;
    static constexpr size_t SizeCount = 8;
    static constexpr size_t SlabBytes = 64 * 1024;

    static EnetMemory& Get() {
        // Never destroyed: ENet may give back blocks while the process ends.
        static auto* memory = new EnetMemory;
        return *memory;
    }

    void* Take(size_t size) {
        const size_t kind = KindOf(size);
        if (kind == SizeCount)
            return std::malloc(size);
        const std::scoped_lock lock(_lock);
        if (!_free[kind] && !Carve(kind))
            return nullptr;
        Free* block = _free[kind];
        _free[kind] = block->Next;
        return block;
    }

    // A block that no slab holds came from the heap: a large one, or one that ENet took before it was started here.
    void Give(void* block) {
        if (!block)
            return;
        const std::unique_lock lock(_lock);
        const auto after = std::ranges::upper_bound(_slabs, reinterpret_cast<uintptr_t>(block), {}, &Slab::Begin);
        if (after == _slabs.begin() || reinterpret_cast<uintptr_t>(block) >= std::prev(after)->Begin + SlabBytes)
            return std::free(block);
        auto* freed = static_cast<Free*>(block);
        const size_t kind = std::prev(after)->Kind;
        freed->Next = _free[kind];
        _free[kind] = freed;
    }

private:
    struct Free {
        Free* Next;
    };
    struct Slab {
        uintptr_t Begin;
        size_t Kind;
    };

    static size_t KindOf(size_t size) {
        size_t kind = 0;
        while (kind < SizeCount && (SmallestBlock << kind) < size)
            ++kind;
        return kind;
    }

    bool Carve(size_t kind) {
        auto* slab = static_cast<char*>(std::malloc(SlabBytes));
        if (!slab)
            return false;
        const Slab made{reinterpret_cast<uintptr_t>(slab), kind};
        _slabs.insert(std::ranges::upper_bound(_slabs, made.Begin, {}, &Slab::Begin), made);
        const size_t block = SmallestBlock << kind;
        for (size_t at = SlabBytes - SlabBytes % block; at >= block; at -= block) {
            auto* freed = reinterpret_cast<Free*>(slab + at - block);
            freed->Next = _free[kind];
            _free[kind] = freed;
        }
        return true;
    }

    std::mutex _lock;
    std::array<Free*, SizeCount> _free{};
    std::vector<Slab> _slabs; // By address.
};

} // namespace

void StartEnet() {
    static std::once_flag started;
    std::call_once(started, [] {
        ENetCallbacks callbacks{};
        callbacks.malloc = [](size_t size) { return EnetMemory::Get().Take(size); };
        callbacks.free = [](void* block) { EnetMemory::Get().Give(block); };
        if (enet_initialize_with_callbacks(ENET_VERSION, &callbacks) != 0)
            throw StateError("ENet cannot start");
    });
}

} // namespace corvane
