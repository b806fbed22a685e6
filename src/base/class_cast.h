#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace corvane {
namespace detail {

struct ClassCastEntry {
    const std::type_info* Of = nullptr;
    ptrdiff_t At = 0;
    const std::type_info* To = nullptr;
    bool Is = false;
};

// What a dynamic_cast found out about a pair of classes: whether an object of the first, seen through its part that
// lies at a given place in it, is one of the second. A
// failed dynamic_cast compares the names of the classes on its way as text, and most of the casts of a search through
// an object's components fail, so that a table of answers is much cheaper than asking again.
//
// Each thread has a table of its own, of a fixed size: nothing is ever allocated, and a pair that finds no room is
// asked anew.
class ClassCasts {
public:
    enum class Answer : uint8_t { Unknown, Is, IsNot };

    static Answer Find(const std::type_info* of, ptrdiff_t at, const std::type_info* to) {
        const size_t home = Home(of, at, to);
        for (size_t probe = 0; probe < Probes; ++probe) {
            const ClassCastEntry& entry = _table[(home + probe) & (Size - 1)];
            if (entry.Of == of && entry.At == at && entry.To == to)
                return entry.Is ? Answer::Is : Answer::IsNot;
            if (!entry.Of)
                return Answer::Unknown;
        }
        return Answer::Unknown;
    }

    static void Learn(const std::type_info* of, ptrdiff_t at, const std::type_info* to, bool is) {
        const size_t home = Home(of, at, to);
        for (size_t probe = 0; probe < Probes; ++probe) {
            ClassCastEntry& entry = _table[(home + probe) & (Size - 1)];
            if (!entry.Of || (entry.Of == of && entry.At == at && entry.To == to)) {
                entry = {of, at, to, is};
                return;
            }
        }
        // Full around its place: the pair takes that of the first, which is asked anew when it comes again.
        _table[home] = {of, at, to, is};
    }

private:
    static constexpr size_t Size = 1024; // A power of two.
    static constexpr size_t Probes = 4;

    static size_t Home(const std::type_info* of, ptrdiff_t at, const std::type_info* to) {
        const uint64_t mixed = ((reinterpret_cast<uintptr_t>(of) + static_cast<uint64_t>(at)) * 0x9E3779B97F4A7C15ULL) ^
                               (reinterpret_cast<uintptr_t>(to) * 0xC2B2AE3D27D4EB4FULL);
        return static_cast<size_t>(mixed >> 54) & (Size - 1);
    }

    static inline thread_local constinit std::array<ClassCastEntry, Size> _table{};
};

} // namespace detail

// What dynamic_cast<To*>(from) gives, but whether it gives anything is remembered for the class of `from` and the place
// of `from` in its object, so that only a cast that succeeds is made. The place tells apart the parts of an object that
// are of one class, of which some may be a To and others not. The class is the one that typeid sees, also while an
// object is being made.
template <class To, class From>
To* ClassCast(From* from) {
    if constexpr (std::is_convertible_v<From*, To*>) {
        return from;
    } else {
        if (!from)
            return nullptr;
        const std::type_info* of = &typeid(*from);
        const ptrdiff_t at =
            reinterpret_cast<const char*>(from) - static_cast<const char*>(dynamic_cast<const void*>(from));
        const std::type_info* to = &typeid(std::remove_cv_t<To>);
        switch (detail::ClassCasts::Find(of, at, to)) {
        case detail::ClassCasts::Answer::IsNot: return nullptr;
        case detail::ClassCasts::Answer::Is: return dynamic_cast<To*>(from);
        case detail::ClassCasts::Answer::Unknown: break;
        }
        To* const cast = dynamic_cast<To*>(from);
        detail::ClassCasts::Learn(of, at, to, cast != nullptr);
        return cast;
    }
}

} // namespace corvane
