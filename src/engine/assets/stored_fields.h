#pragma once

#include "base/fields/class_info.h"
#include "base/stream/network_stream.h"

#include <functional>
#include <optional>
#include <string>

// How a bundle stores the fields of an object. Every field goes under its name and every value begins with a tag, so
// a reader skips a field that its class has lost or retyped, and one that the class has gained keeps its default.

namespace corvane {

// What a stored reference points at.
struct StoredReference {
    // Empty for something inside the same asset.
    std::string AssetPath;
    // Within a template or a scene, the place of the object or component (see stored_asset.h); otherwise 0.
    uint32_t Member = 0;
};

class StoredFieldsWriter {
public:
    // Gives nothing for an object that no bundle holds, such as a built-in default. The field then keeps its default.
    using Locate = std::function<std::optional<StoredReference>(const Object& target)>;

    StoredFieldsWriter(NetworkStream& stream, Locate locate) : _stream(stream), _locate(std::move(locate)) {}

    void Write(const Object& object);

private:
    void WriteFields(const ClassInfo& info, const void* object);
    void WriteValue(const ValueType& type, const void* value);
    void WriteList(const ListType& type, const void* list);
    void WriteMap(const MapType& type, const void* map);
    void WriteOwned(const ClassInfo& declared, const Object* object);
    void WriteReference(const Object* target);

    NetworkStream& _stream;
    Locate _locate;
};

// Throws on bytes that no writer made. It trusts no count further than the bytes that remain.
class StoredFieldsReader {
public:
    // `isShared` tells a Ptr from a Ref.
    using Resolve = std::function<Object*(const StoredReference& reference, bool isShared)>;

    StoredFieldsReader(NetworkStream& stream, Resolve resolve) : _stream(stream), _resolve(std::move(resolve)) {}

    // With no object, its fields are skipped.
    void Read(Object* object);
    // The bytes of the record's last block, taken out of it by TakeTrailingBlock: they go, as they are, to the field of
    // bytes that the empty block left in their place stands for, rather than being copied into it.
    void GiveTrailingBlock(Bytes block) { _trailingBlock = std::move(block); }

private:
    // A place to read into. One with no type swallows the value.
    struct Slot {
        const ValueType* Type = nullptr;
        void* Value = nullptr;

        bool Is(ValueKind kind) const { return Type && Type->Kind == kind; }
        Slot Unwrapped() const;
        void SetNumber(double number) const;
        void SetInteger(int64_t number) const;
        void SetNull() const;
    };

    void ReadFields(const ClassInfo* info, void* object);
    void ReadValue(Slot slot);
    void ReadTagged(uint8_t tag, Slot slot);
    void ReadList(Slot slot);
    void ReadBlock(Slot slot);
    void ReadMap(Slot slot);
    void ReadOwned(Slot slot);
    void ReadReference(Slot slot);
    size_t ReadCount();
    std::string_view ReadText();

    NetworkStream& _stream;
    Resolve _resolve;
    int _depth = 0;
    std::optional<Bytes> _trailingBlock;
};

// Where a plain asset's record ends in a block of bytes (a texture's pixels): the record's last field is that block,
// and those before it hold numbers and texts. Told by the record's first bytes alone, which need not reach the block's
// end.
struct StoredTrailingBlock {
    size_t CountAt = 0; // Where the block's count of bytes is.
    size_t At = 0;      // Where its bytes begin.
    size_t Size = 0;
};
std::optional<StoredTrailingBlock> FindTrailingBlock(ByteSpan recordStart);

// Smaller blocks are copied: their copy costs less than a record of their own.
inline constexpr size_t BlockTakenAsItLies = size_t{64} << 10;

// Splits a record whose last field is a block of bytes at least `atLeast` long into the same record with that block
// left empty, which becomes `record`, and the block's bytes, which it returns. The bytes stay in the record's memory,
// moved to its front, so that a large block is neither cleared nor copied into memory of its own. Nothing, with the
// record as it was, if it is of another shape.
std::optional<Bytes> TakeTrailingBlock(Bytes& record, size_t atLeast = BlockTakenAsItLies);

} // namespace corvane
