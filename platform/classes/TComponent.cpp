/*
 * Keeps the ownership tree and the links between components that must hear of each other's end. A
 * constructor enters the component in its owner's list, and the destructor tells the linked
 * components, frees the owned ones and then leaves the owner's list.
 */
#include "platform/classes/TComponent.h"

#include "platform/classes/ClassBuilder.h"

#include <algorithm>

const TClassInfo& TComponent::ClassInfo() {
    static const TClassInfo info = ClassBuilder<TComponent>("TComponent", &TPersistent::ClassInfo())
                                       .String("Name", &TComponent::Name, &TComponent::SetName)
                                       .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                       .Build();
    return info;
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    FComponentState |= csDestroying;
    // Loops over a copy because a Notification may change this list. This component leaves the
    // other's list first, so the other will not later call a freed object.
    for (TComponent* c : std::vector<TComponent*>(FFreeNotifies)) {
        std::erase(c->FFreeNotifies, this);
        c->Notification(this, TOperation::opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

int TComponent::ComponentIndex() const {
    if (!FOwner)
        return -1;
    auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    // Unnamed components have an empty name, so an empty search would otherwise find the first of
    // them.
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents) {
        if (SameText(c->FName, name))
            return c;
    }
    return nullptr;
}

void TComponent::SetDesigning(bool value) {
    if (value)
        FComponentState |= csDesigning;
    else
        FComponentState &= ~csDesigning;
    for (TComponent* c : FComponents)
        c->SetDesigning(value);
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this)
        return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
        // The link goes both ways: whichever is freed first tells the other. Both lists change
        // together, so checking one is enough.
        FFreeNotifies.push_back(component);
        component->FFreeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component)
        return;
    std::erase(FFreeNotifies, component);
    std::erase(component->FFreeNotifies, this);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::DestroyComponents() {
    while (!FComponents.empty())
        delete FComponents.back(); // leaves the list in its own destructor
}

void TComponent::InsertComponent(TComponent* component) {
    component->FOwner = this;
    if (IsDesigning())
        component->FComponentState |= csDesigning;
    FComponents.push_back(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    std::erase(FComponents, component);
    component->FOwner = nullptr;
    // The component has already left the list and is inside its base destructor, so overrides
    // should only compare the pointer; a cast to its derived class would fail.
    Notification(component, TOperation::opRemove);
    for (TComponent* c : FComponents)
        c->Notification(component, TOperation::opRemove);
}
