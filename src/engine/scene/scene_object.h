#pragma once

#include "base/fields/fields.h"
#include "base/math/matrix.h"
#include "engine/scene/component.h"

#include <algorithm>

namespace corvane {

class Scene;

// What an object keeps when it gets another parent.
enum class Keep : uint8_t { LocalPlacement, WorldPlacement };

// Whether a search also enters inactive objects.
enum class Inactive : uint8_t { Skip, Include };

// A node of the scene tree: a name, a place in space, components and children. Its parent owns it, or for a root its
// scene; everybody else holds a Ref. An object outside every scene is a template, on which no hook runs.
//
// y is up and +z points away from the camera. World values are cached, and worked out again only after a move.
class SceneObject final : public Object, public ILocated {
public:
    static constexpr int LayerCount = 32;

    // A new active object: under the parent, or else a root of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
    // A new root outside every scene. Scene::Add brings it to life.
    static Ptr<SceneObject> CreateTemplate(std::string name);

    explicit SceneObject(std::string name) : _name(std::move(name)) {}
    SceneObject(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // The names from the root down, joined by slashes.
    std::string Path() const;
    std::string Location() const override { return Path(); }
    std::string ToString() const { return _name; }

    // Life

    bool IsActive() const { return _active; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Null for a template.
    Ref<Scene> GetScene() const;
    bool IsTemplate() const { return !_scene; }
    // Makes the object a root that survives scene changes.
    void KeepAcrossScenes();

    // Takes effect at the end of the frame, with everything below it.
    void Destroy();
    // After a time in scaled seconds.
    void Destroy(float delay);
    void DestroyNow();
    bool IsMarkedForDestruction() const;

    // Tree

    Ref<SceneObject> Parent() const { return _parent; }
    Ref<SceneObject> Root() const;
    // Null makes it a root of its scene. The object becomes the last child.
    void SetParent(Ref<SceneObject> parent, Keep keep = Keep::LocalPlacement);
    // Also true of the object itself.
    bool IsInside(const SceneObject& ancestor) const;

    // Walk a copy of this, or walk by index, if children may come or go meanwhile.
    const std::vector<Ptr<SceneObject>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Room for `count` children, so that the ones that come and go in play take none.
    void ReserveChildren(int count) { _children.reserve(static_cast<size_t>(std::max(count, 0))); }
    Ref<SceneObject> Child(int index) const;
    // A descendant by a path such as "Hull/Muzzle", active or not. ".." goes up, and "." or an empty path is the
    // object itself.
    Ref<SceneObject> Find(std::string_view path) const;

    int SiblingIndex() const;
    // The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    // Components. T is a class or an interface; searches go depth first and begin with the object itself.

    template <std::derived_from<Component> T>
    Ref<T> AddComponent() {
        const Ptr<T> component = Make<T>();
        Attach(component, ClassOf<T>());
        return component;
    }
    Ref<Component> AddComponent(const ClassInfo& info);

    const std::vector<Ptr<Component>>& Components() const { return _components; }

    template <class T>
    Ref<T> GetComponent() const {
        for (const Ptr<Component>& component : _components) {
            if (Ptr<T> match = component.As<T>())
                return match;
        }
        return nullptr;
    }

    template <std::derived_from<Component> T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        Ref<T> found;
        Walk(inactive, [&](const SceneObject& object) { return !(found = object.GetComponent<T>()); });
        return found;
    }

    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (object != this && inactive == Inactive::Skip && !object->_active)
                continue;
            if (Ref<T> found = object->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        AppendComponents(found);
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        Walk(inactive, [&](const SceneObject& object) {
            object.AppendComponents(found);
            return true;
        });
        return found;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (object == this || inactive == Inactive::Include || object->_active)
                object->AppendComponents(found);
        }
        return found;
    }

    template <class T>
    void AppendComponents(std::vector<Ref<T>>& found) const {
        for (const Ptr<Component>& component : _components) {
            if (const Ptr<T> match = component.As<T>())
                found.emplace_back(match);
        }
    }

    // Visits the object and its descendants until `visit` returns false, and says whether it got to the end.
    // `visit` must leave the tree's shape alone.
    template <class Visit>
    bool Walk(Inactive inactive, Visit&& visit) const {
        if (!visit(const_cast<SceneObject&>(*this)))
            return false;
        for (const Ptr<SceneObject>& child : _children) {
            if ((inactive == Inactive::Include || child->_active) && !child->Walk(inactive, visit))
                return false;
        }
        return true;
    }

    // Calls the listed method of this name on each component that has one: here, or also on the active descendants.
    void Send(std::string_view method, std::string_view argument = {});
    void Broadcast(std::string_view method, std::string_view argument = {});

    // Placement

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld().Position(); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // Exact unless a rotated object lies under an unevenly scaled one.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }
    Vector3 Forward() const { return Rotation() * Vector3::Forward; }

    // By an offset in the world, and about the object's own axes.
    void Translate(Vector3 offset) { SetPosition(Position() + offset); }
    void Rotate(Vector3 degrees) { SetLocalRotation((_localRotation * Quaternion::Euler(degrees)).Normalized()); }
    void LookAt(Vector3 target, Vector3 up = Vector3::Up);

    // Asks for what reading the world rotation of an object whose placement is up to date takes: a pass that only reads
    // headings, such as the bullets' step, need not fetch the whole object.
    void PrefetchWorldRotation() const {
        __builtin_prefetch(&_worldRotation);
        __builtin_prefetch(&_worldIsStale);
    }

    const Matrix4& LocalToWorld() const {
        if (_worldIsStale)
            RefreshWorld();
        return _localToWorld;
    }
    Matrix4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().TransformPoint(local); }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorld().TransformVector(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    // Differs from the last reading if the object or an ancestor has been moved, turned or scaled since.
    uint32_t PlacementVersion() const {
        LocalToWorld();
        return _placementVersion;
    }

    // Moves the object within a fixed step so that it is drawn passing from the old place to the new one. Every other
    // way of moving it is a jump.
    void Glide(Vector3 position, Quaternion rotation);
    // LocalToWorld as it is to be drawn in this frame, with the glides of the object and its ancestors under way.
    Matrix4 DrawMatrix() const;

private:
    friend class Component;
    friend class Scene;
    friend class World;

    static constexpr int64_t NoGlide = -1;

    void Attach(const Ptr<Component>& component, const ClassInfo& info);
    std::vector<Ptr<SceneObject>>* Siblings() const;
    void MoveTo(Scene* scene, SceneObject* parent, Keep keep);
    void Unlink();
    void RefreshActive();
    void GatherActiveChanges(std::vector<Ptr<Component>>& changed);
    static void RunActivationHooks(std::vector<Ptr<Component>>& changed);
    void Notify(void (Component::*hook)());
    void Deliver(bool toDescendants, std::string_view method, std::string_view argument);
    void Bury();

    void RefreshWorld() const;
    void MarkWorldStale();
    void SetWorldScale(Vector3 scale);
    bool IsGliding() const;

    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<Ptr<SceneObject>> _children;
    std::vector<Ptr<Component>> _components;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One;
    mutable Matrix4 _localToWorld;
    mutable Quaternion _worldRotation;
    mutable uint32_t _placementVersion = 0;
    mutable bool _worldIsStale = true; // If it is, so are all its descendants'.
    // Neither turned nor scaled in the world, as the parents of thousands of bullets are. That saves the matrix work.
    mutable bool _onlyShifts = false;

    bool _active = true;
    bool _activeInHierarchy = false;
    bool _marked = false;
    bool _dying = false;
    int _layer = 0;

    int64_t _glideStep = NoGlide;
    Vector3 _glideFromPosition;
    Quaternion _glideFromRotation;

    std::string _name;
    std::string _tag;
};

} // namespace corvane
