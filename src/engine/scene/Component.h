#pragma once
// A named part attached to a node (the layout component of widgets is one).
#include <string>

#include "core/Ref.h"

namespace engine {

class Node;

class Component : public core::Ref {
public:
    explicit Component(std::string name) : _name(std::move(name)) {}
    const std::string& getName() const { return _name; }
    Node* getOwner() const { return _owner; }
    // The owner sets itself here; a component never outlives its owner's hold on it.
    virtual void setOwner(Node* owner) { _owner = owner; }
    // A copy for a cloned owner; null when the component is not copied.
    virtual core::RefPtr<Component> clone() const { return nullptr; }

private:
    std::string _name;
    Node* _owner = nullptr;
};

}  // namespace engine
