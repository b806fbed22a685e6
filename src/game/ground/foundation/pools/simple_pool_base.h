#pragma once

#include "base/log.h"
#include "base/object.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace corvane {

// A plain object that is recycled through a stack of its class. TObject derives from SimplePoolBase<TObject>.
//
// The object itself lives on from one use to the next, and so do its Refs: a class whose users keep handles past the
// end of a use gives them handles of the use instead (see the bonus records).
template <class TObject>
class SimplePoolBase : public Object {
public:
    // When none is free, this many are made at once.
    static Ptr<TObject> Create(int minCount) {
        std::vector<Ptr<TObject>>& pool = Pool();
        if (pool.empty())
            for (int missing = std::max(minCount, 1); missing > 0; --missing)
                pool.push_back(Make<TObject>());
        Ptr<TObject> object = std::move(pool.back());
        pool.pop_back();
        object->_isPooled = false;
        object->_isDestroyed = false;
        return object;
    }

    // Lets go of the free objects, so that the next use makes new ones.
    static void ClearPool() {
        // Whatever a destructor does with the pool finds it already empty.
        std::vector<Ptr<TObject>> pooled = std::move(Pool());
        Pool().clear();
    }
    static size_t PooledCount() { return Pool().size(); }

    // On the stack, waiting for its next use.
    bool IsPooled() const { return _isPooled; }
    // Its current use has ended.
    bool IsDestroyed() const { return _isDestroyed; }

    // Ends this use.
    void Destroy() {
        if (_isDestroyed)
            return Log::Error("{0} already destroyed", TypeName(typeid(TObject)));
        _isDestroyed = true;
        DoDestroy();
        if (std::exchange(_isPooled, true))
            return;
        Pool().emplace_back(static_cast<TObject*>(this));
    }

protected:
    // Clears what the next use must not see.
    virtual void DoDestroy() {}

private:
    // Never destroyed, so that an object may still be destroyed while statics are torn down.
    static std::vector<Ptr<TObject>>& Pool() {
        static auto& pool = *new std::vector<Ptr<TObject>>;
        return pool;
    }

    bool _isPooled = false;
    bool _isDestroyed = false;
};

} // namespace corvane
