#pragma once
// Turns touches into pointer hooks: press, release, tap (released over the object it was pressed on,
// with no drag in between) and drags past a small threshold.
#include "platform/input/Input.h"

#include <vector>

namespace mew {

class SceneObject;
class Component;
class PointerRaycaster;

class PointerDispatcher {
public:
    static constexpr float kDragThreshold = 10.0f; // screen pixels

    void AddRaycaster(PointerRaycaster* r);
    void RemoveRaycaster(PointerRaycaster* r);
    SceneObject* Raycast(Vector2 screenPos) const;
    void Dispatch(const Input& input);
    // Forget presses on an object that is going away.
    void Forget(SceneObject* object);

private:
    struct Press {
        int fingerId;
        SceneObject* hit = nullptr;    // what the raycast found
        SceneObject* target = nullptr; // first object up the chain with a pointer receiver
        SceneObject* dragTarget = nullptr;
        Vector2 pressPos, lastPos;
        bool dragging = false;
    };
    std::vector<PointerRaycaster*> m_raycasters;
    std::vector<Press> m_presses;
};

} // namespace mew
