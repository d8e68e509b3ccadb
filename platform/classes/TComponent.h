#pragma once

#include "platform/classes/TObject.h"

#include <string>
#include <vector>

enum TComponentStateFlag : unsigned {
    csLoading = 1 << 0,
    csReading = 1 << 1,
    csDestroying = 1 << 3,
    csDesigning = 1 << 4,
};

enum class TOperation { opInsert, opRemove };

// A component owns the components created with it as owner and frees them, last first, when
// it is freed itself. Owned components are created with `new` and handed to their owner.
class TComponent : public TPersistent {
    PUBLISHED_CLASS
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    std::string Name() const { return FName; }
    virtual void SetName(const std::string& value) { FName = value; }
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    int ComponentIndex() const;
    // The owned component of that name (letter case ignored), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    unsigned ComponentState() const { return FComponentState; }
    bool IsDesigning() const { return (FComponentState & csDesigning) != 0; }
    bool IsLoading() const { return (FComponentState & csLoading) != 0; }
    // The designer puts a component and everything it owns into the design state.
    void SetDesigning(bool value);

    // The form reader marks components while it sets their stored values, then calls Loaded.
    void BeginLoading() { FComponentState |= csLoading | csReading; }
    virtual void Loaded() { FComponentState &= ~(csLoading | csReading); }

    // Asks to be told (through Notification) when `component` is freed.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Frees every owned component, last first.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    unsigned FComponentState = 0;
    std::vector<TComponent*> FComponents;   // owned
    std::vector<TComponent*> FFreeNotifies; // not owned: told when this one is freed
};
