#include "base/object.h"

#include "base/block_pool.h"

#include <limits>

namespace corvane {

void* Life::operator new(size_t size) {
    return BlockPool::Take(size);
}

void Life::operator delete(void* block, size_t size) noexcept {
    BlockPool::Give(block, size);
}

void Life::DeleteObject() {
    // A destructor may take and drop shares of its own object; they must never bring the count to zero again.
    _owners = std::numeric_limits<int>::max() / 2;
    _alive = false;
    delete std::exchange(_object, nullptr);
    Unwatch();
}

Object::~Object() {
    if (!_life->_object)
        return;

    // Not ended by its last Ptr: it lay on the stack or inside another object, or its constructor threw.
    _life->_alive = false;
    _life->_object = nullptr;
    _life->Release();
}

void detail::ThrowNotAnObject(const std::type_info& type) {
    throw ArgumentError(TypeName(type) + " does not derive from Object");
}

void detail::ThrowNullPointer(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    name.pop_back();
    throw NullError("Null reference to " + name);
}

} // namespace corvane
