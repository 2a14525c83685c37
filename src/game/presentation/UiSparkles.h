#pragma once
// Twinkling sparkles in a ring around a UI element (the daily wheel's ready button): each one swells
// and fades on its own beat while the ring turns slowly. Drawn on the canvas at the object's place in
// the hierarchy, centred on its rectangle; Play starts them, Stop takes them away.
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/QuadSource.h"
#include "platform/render/Sprite.h"

class UiSparkles : public mew::Component, public mew::QuadSource {
public:
    mew::SpritePtr sprite;
    int count = 7;
    float radius = 110.0f; // canvas units from the centre
    float size = 46.0f;    // canvas units at full swell
    float period = 1.4f;   // seconds of one twinkle
    float turnSpeed = 18.0f; // degrees per second of the ring
    mew::Color color = mew::Color::White();

    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }

    void Update() override;
    void AppendQuads(std::vector<mew::DrawQuad>& out) const override;
    bool onCanvas() const override { return true; }

private:
    bool m_playing = false;
    float m_time = 0;
};
