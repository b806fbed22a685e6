#include "base/shared_library.h"

#include "base/error.h"

#include <dlfcn.h>

namespace corvane {
namespace {

// The leak checker of the address sanitizer looks for what is still referred to only at the program's end, and a
// library that is gone by then takes with it its own references to the little that it keeps from its start, which
// would be reported as lost. Under it, libraries stay mapped once loaded.
#if defined(__SANITIZE_ADDRESS__)
constexpr int KeptFlag = RTLD_NODELETE;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int KeptFlag = RTLD_NODELETE;
#else
constexpr int KeptFlag = 0;
#endif
#else
constexpr int KeptFlag = 0;
#endif

} // namespace

SharedLibrary::SharedLibrary(std::string soname) : _name(std::move(soname)) {
    // Every symbol at once, so that a missing one fails here and not in the middle of a call; kept local, so that
    // nothing loaded later binds to these by chance.
    _handle = dlopen(_name.c_str(), RTLD_NOW | RTLD_LOCAL | KeptFlag);
    if (!_handle) {
        const char* reason = dlerror();
        throw FileError("The library " + _name + " cannot be loaded: " + (reason ? reason : "no reason given"));
    }
}

SharedLibrary::~SharedLibrary() {
    dlclose(_handle);
}

void* SharedLibrary::Address(const char* symbol) const {
    dlerror();
    void* address = dlsym(_handle, symbol);
    if (const char* reason = dlerror(); reason || !address)
        throw FileError("The library " + _name + " has no " + symbol + (reason ? std::string(": ") + reason : ""));
    return address;
}

} // namespace corvane
