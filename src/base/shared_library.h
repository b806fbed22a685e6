#pragma once

#include <string>

namespace corvane {

// A shared library that the program opens as it runs, by its soname, rather than one that the loader maps at start:
// a library that only some uses need costs the others nothing. The library stays mapped while any object of it
// lives (the system counts them), so each user keeps one for as long as it calls the library's functions. Under the
// address sanitizer a library stays mapped once loaded.
class SharedLibrary {
public:
    // Throws FileError, with the name and the system's reason, where the library or one that it needs is missing.
    explicit SharedLibrary(std::string soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& Name() const { return _name; }

    // The function of that name, as the pointer type given (a `decltype(&function)` of its declaration, which takes
    // no address and so links nothing). Throws FileError where the library has no such symbol.
    template <class Function>
    Function Find(const char* symbol) const {
        return reinterpret_cast<Function>(Address(symbol));
    }

private:
    void* Address(const char* symbol) const;

    std::string _name;
    void* _handle = nullptr;
};

} // namespace corvane
