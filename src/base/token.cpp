#include "base/token.h"

namespace corvane {
namespace {

class DisposeAction final : public Object, public IDisposable {
public:
    explicit DisposeAction(Action cancel) : _cancel(std::move(cancel)) {}
    void Dispose() override { std::exchange(_cancel, nullptr)(); }

private:
    Action _cancel;
};

} // namespace

Token Token::Calling(Action cancel) {
    return Make<DisposeAction>(std::move(cancel));
}

} // namespace corvane
