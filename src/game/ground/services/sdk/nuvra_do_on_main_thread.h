#pragma once

#include "engine/scene/component.h"
#include "game/ground/services/sdk/native_services.h"

namespace corvane {

// Brings the SDK's answers to the main thread. It runs before any manager exists and through every restart, which is
// why it is not MainThread.
class NuvraDoOnMainThread final : public Component {
public:
    static constexpr std::string_view ObjectName = "(singleton) NuvraDoOnMainThread";

    // On the main thread, before anything is posted from another.
    static void EnsureExists();
    // From any thread. What is posted while the queue runs waits for the next frame.
    static void Execute(std::function<void()> action);

    // A function for the native side that passes its arguments on to the callback, on the main thread.
    template <class... A>
    static std::function<void(A...)> Proxy(Callback<void(A...)> callback) {
        EnsureExists();
        return [callback](A... arguments) { Execute([=] { callback(arguments...); }); };
    }

    // The same for an answer that may be an error.
    static std::function<void(MaybeNativeError)> ErrorProxy(Callback<void(MaybeError)> callback) {
        return [post = Proxy(std::move(callback))](const MaybeNativeError& error) { post(ToEngine(error)); };
    }

    template <class T>
    static NativeAnswer<T> AnswerProxy(Callback<void(std::optional<T>, MaybeError)> callback) {
        return [post = Proxy(std::move(callback))](std::optional<T> result, const MaybeNativeError& error) {
            post(std::move(result), ToEngine(error));
        };
    }

    static MaybeError ToEngine(const MaybeNativeError& error);

private:
    void OnTick() override;
    void OnDestroy() override;

    std::vector<std::function<void()>> _tmpActionsToCall;
};

} // namespace corvane
