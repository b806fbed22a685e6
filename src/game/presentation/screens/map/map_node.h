#pragma once

#include "engine/scene/scene_object.h"
#include "game/presentation/lobby/camera_point.h"
#include "game/presentation/lobby/map_space.h"

#include <string>
#include <vector>

namespace corvane {

class AudioClip;
class MapElement;

// One point of a map in the lobby: a point of the lobby camera in the map's space, with the elements under it that
// show its state.
//
// The node finds its space among its parents and registers there when it is created; it then gathers its elements,
// inactive ones too, and initialises them in order.
class MapNode : public CameraPoint {
public:
    static void Describe(Fields<MapNode>& f);

    void OnCreate() override;

    // Whether the space's camera goes here by default; the authored flag unless a map says otherwise.
    bool IsDefault() const override { return CameraPoint::IsDefault(); }
    virtual std::string Label() const { return {}; }
    virtual bool IsLocked() const { return false; }
    virtual bool IsPassed() const { return false; }
    virtual bool IsFailed() const { return false; }

    // The node's own step, then every live element.
    void Refresh();
    void Initialize();

    // The map space above the node, else its camera space when that is a map's.
    IMapSpace* Space() const;
    Ref<MapNode> Parent() const { return _parent; }
    float WayOffset() const { return _wayOffset; }
    const std::vector<Ref<MapElement>>& Elements() const { return _elements; }

protected:
    // Overrides call the base first.
    virtual void DoRefresh() {}
    void FindSpace() override;

private:
    Ref<MapNode> _parent;
    float _wayOffset = 0;
    Ref<Component> _spaceComponent; // The nearest parent component that is a map space.
    std::vector<Ref<MapElement>> _elements;
    bool _initialized = false;
};

// A node of a map whose space is of one kind.
template <class TSpace>
class MapNodeOf : public MapNode {
public:
    TSpace* TypedSpace() const { return dynamic_cast<TSpace*>(Space()); }
};

// Everything attached under a node that shows one aspect of its state or reacts to a tap.
class MapElement : public Component {
public:
    static void Describe(Fields<MapElement>& f);

    virtual void Initialize() = 0;
    virtual void Refresh() = 0;
};

// An element of a node of a given kind. Without a node of its own it takes the nearest one among its parents.
template <class TMapNode>
class MapElementOf : public MapElement {
public:
    static void Describe(Fields<MapElementOf>& f) {
        f.template Base<MapElement>();
        f("_node", &MapElementOf::_node);
    }

    void Initialize() override {
        if (!_node)
            _node = this->Node().template GetComponentInParent<TMapNode>(Inactive::Include);
        DoInitialize();
    }
    void Refresh() override {
        if (_node)
            DoRefresh();
    }

    TMapNode* MapNodeOwner() const { return _node.Get(); }
    Ref<TMapNode> Parent() const {
        if (!_node)
            return nullptr;
        const Ref<MapNode> parent = _node->Parent();
        return parent ? Ref<TMapNode>(parent.template As<TMapNode>()) : nullptr;
    }
    IMapSpace* Space() const { return _node ? _node->Space() : nullptr; }

protected:
    virtual void DoInitialize() {}
    virtual void DoRefresh() {}

    Ref<TMapNode> _node;
};

// An element of a node whose space is of a known kind.
template <class TNode, class TSpace>
class MapSpaceElementOf : public MapElementOf<TNode> {
public:
    TSpace* TypedSpace() const { return this->_node ? this->_node->TypedSpace() : nullptr; }
};

// Shows or hides a set of objects.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown);

} // namespace corvane
