#pragma once
// The Awake step the game's service singletons share: the first instance takes the slot, and a later
// one (a scene loaded again brings its own copy) destroys its object.
#include "platform/core/SceneObject.h"

// True when `self` now holds `instance`; false for a duplicate, whose object is on its way out.
template <class T> bool ClaimInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        mew::Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    return true;
}
