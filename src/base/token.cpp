/*
 * Turns a cancel callback into a pooled disposable object that a Token can hold.
 */
#include "base/token.h"

#include "base/block_pool.h"

namespace corvane {
namespace {

class DisposeAction final : public Object, public IDisposable {
public:
    explicit DisposeAction(Action cancel) : _cancel(std::move(cancel)) {}
    // One is made for every subscription.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }
    // The field is emptied before the call, so a cancel that disposes its own token does not run
    // twice.
    void Dispose() override { std::exchange(_cancel, nullptr)(); }

private:
    Action _cancel;
};

} // namespace

Token Token::Calling(Action cancel) {
    return Make<DisposeAction>(std::move(cancel));
}

} // namespace corvane
