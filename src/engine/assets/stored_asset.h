#pragma once

#include "engine/assets/stored_fields.h"
#include "engine/scene/scene_object.h"

// The bytes of one asset in a bundle. A plain asset is its fields. A template is the shape of its tree and then the
// fields of each component; its members, which references count, are each object followed by its components, depth
// first. A scene is stored as a template whose root only holds the scene's own roots.

namespace corvane {

inline constexpr std::string_view StoredTemplateClass = "SceneObject";
inline constexpr std::string_view StoredSceneClass = "Scene";

// Takes a registered asset or the root of a template. `locate` is asked about whatever lies outside it.
Bytes StoreAsset(const Object& asset, const StoredFieldsWriter::Locate& locate = {});

// Reads an asset in steps. The objects exist before any field is read, so assets may refer to each other in circles.
// Every step throws on bytes that no writer made.
class StoredAssetReader {
public:
    // `resolve` is asked about references to other assets. A plain asset whose record ends in a large block of bytes,
    // as a texture's ends in its pixels, is given that block in the bytes' own memory (TakeTrailingBlock).
    StoredAssetReader(std::string_view className, Bytes bytes, StoredFieldsReader::Resolve resolve);
    // The same of a plain asset's record that TakeTrailingBlock has split already, as a thread that reads ahead does.
    StoredAssetReader(std::string_view className, Bytes record, Bytes trailingBlock,
                      StoredFieldsReader::Resolve resolve);
    StoredAssetReader(const StoredAssetReader&) = delete;

    const Ptr<Object>& Result() const { return _members.front(); }

    bool IsDone() const { return _next == _unread.size(); }
    float Progress() const { return IsDone() ? 1 : static_cast<float>(_next) / static_cast<float>(_unread.size()); }
    // Reads the fields of one more component.
    void Step();

    // Calls OnLoaded of an asset, or OnPrepare of every component of a template.
    static void Prepare(Object& loaded);

private:
    void BeginAsset(std::string_view className);
    Ptr<SceneObject> ReadShape(int depth);
    Object* Resolve(const StoredReference& reference, bool isShared) const;

    NetworkStream _stream;
    StoredFieldsReader::Resolve _resolveOutside;
    StoredFieldsReader _fields;
    std::vector<Ptr<Object>> _members; // Null for a component whose class is no more.
    std::vector<Object*> _unread;
    size_t _next = 0;
};

} // namespace corvane
