#pragma once

// What a header needs in order to declare `static void Describe(Fields<T>& f);`. The source file includes fields.h.

namespace corvane {

class ClassInfo;
struct ValueType;
template <class T>
class Fields;

template <class T>
const ClassInfo& ClassOf();

} // namespace corvane
