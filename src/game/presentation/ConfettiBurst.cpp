#include "game/presentation/ConfettiBurst.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

using namespace mew;

void ConfettiBurst::Play() {
    m_time = 0;
    m_state.resize(pieces.size());
    Vector3 origin = transform().position();
    for (size_t i = 0; i < pieces.size(); ++i) {
        float angle = Random::Range(30.0f, 150.0f) * kDeg2Rad;
        float speed = Random::Range(4.0f, 9.0f);
        m_state[i] = {{std::cos(angle) * speed, std::sin(angle) * speed, 0}, Random::Range(-540.0f, 540.0f)};
        pieces[i]->transform().SetPosition(origin);
        pieces[i]->color.a = 1;
        pieces[i]->SetEnabled(true);
    }
}

void ConfettiBurst::Update() {
    if (m_time >= lifetime) return;
    float dt = Time::deltaTime();
    m_time += dt;
    bool over = m_time >= lifetime;
    for (size_t i = 0; i < pieces.size() && i < m_state.size(); ++i) {
        SpriteRenderer* p = pieces[i];
        if (over) {
            p->SetEnabled(false);
            continue;
        }
        Piece& s = m_state[i];
        s.velocity.y += gravity * dt;
        s.velocity.x *= 0.985f;
        p->transform().Translate(s.velocity * dt);
        p->transform().Rotate(s.spin * dt);
        float fade = m_time / lifetime;
        p->color.a = fade < 0.6f ? 1.0f : 1.0f - (fade - 0.6f) / 0.4f;
    }
}
