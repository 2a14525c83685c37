/*
 * Stops each system before playing it, so a repeated Play restarts the burst instead of adding to
 * it.
 */
#include "game/presentation/ConfettiBurst.h"

#include "platform/anim/ParticleSystem.h"

void ConfettiBurst::Play() {
    for (mew::ParticleSystem* p : systems) {
        p->Stop(true);
        p->Play();
    }
}

bool ConfettiBurst::playing() const {
    for (mew::ParticleSystem* p : systems)
        if (p->IsAlive()) return true;
    return false;
}
