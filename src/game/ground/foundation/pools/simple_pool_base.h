#pragma once

#include "base/log.h"
#include "base/object.h"

#include <vector>

namespace corvane {

// A plain object that is recycled through a stack of its class. TObject derives from SimplePoolBase<TObject>.
template <class TObject>
class SimplePoolBase : public Object {
public:
    // When none is free, this many are made at once.
    static Ptr<TObject> Create(int minCount) {
        for (int missing = _pool.empty() ? std::max(minCount, 1) : 0; missing > 0; --missing)
            _pool.push_back(Make<TObject>());
        Ptr<TObject> object = std::move(_pool.back());
        _pool.pop_back();
        object->_isPooled = false;
        return object;
    }

    static void ClearPool() { _pool.clear(); }

    // Between two uses. Refs to the object do not notice.
    bool IsPooled() const { return _isPooled; }
    bool IsDestroyed() const { return _isPooled; }

    // Ends this use.
    void Destroy() {
        if (std::exchange(_isPooled, true))
            return Log::Error("{0} already destroyed", TypeName(typeid(TObject)));
        DoDestroy();
        _pool.emplace_back(static_cast<TObject*>(this));
    }

protected:
    // Clears what the next use must not see.
    virtual void DoDestroy() {}

private:
    static inline std::vector<Ptr<TObject>> _pool;
    bool _isPooled = false;
};

} // namespace corvane
