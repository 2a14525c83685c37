/*
 * Buffers raw input between frames and turns it into a per-frame snapshot. The Queue methods only
 * append; BeginFrame ages the touches, applies queued pointer events and swaps in the keys, text
 * and scroll. The getters read that snapshot, so their answers hold for the whole frame, and an
 * event that cannot be applied yet stays queued for a later one.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace mew {

void Input::QueuePointer(int fingerId, PointerAction action, Vector2 screenPos) {
    m_queue.push_back({fingerId, action, screenPos});
}

void Input::QueueKey(Key key) {
    m_keysQueued.push_back(key);
}
void Input::QueueText(const std::string& utf8) {
    m_textQueued += utf8;
}
void Input::QueueScroll(Vector2 delta, Vector2 screenPos) {
    // Several wheel turns within one frame add up, but only the last pointer position is kept.
    m_scrollQueued += delta;
    m_scrollPos = screenPos;
}

// Must run once per frame before the getters are read. An ended touch stays visible for exactly
// one frame, which is what lets GetMouseButtonUp report it.
void Input::BeginFrame() {
    // Touches that ended last frame leave the list; the rest become stationary until an event moves them.
    m_touches.erase(std::remove_if(m_touches.begin(), m_touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    m_touches.end());
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // One phase change per finger per frame, so a press and release queued together are both seen;
    // moves of the same finger are merged.
    std::vector<int>& changed = m_changed; // kept between frames: a frame with input allocates nothing
    changed.clear();
    while (!m_queue.empty()) {
        Event e = m_queue.front();
        bool already = std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
        auto it = std::find_if(m_touches.begin(), m_touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (already) {
            // A move can join a touch that began or moved this frame. Down at x 10 followed by
            // moves to 12 and 15 gives one touch in phase Began with a delta of 5.
            bool mergeMove = e.action == PointerAction::Move && it != m_touches.end() &&
                             (it->phase == TouchPhase::Moved || it->phase == TouchPhase::Began);
            // Stops the whole queue, not just this finger, so events keep their order across
            // fingers. With Down and Up queued together, this frame shows Began and the next one
            // Ended.
            if (!mergeMove) break;
        }
        m_queue.pop_front();
        m_lastPointer = e.pos;
        switch (e.action) {
        case PointerAction::Down:
            if (it != m_touches.end()) {
                it->position = e.pos;
                it->phase = TouchPhase::Began;
            } else {
                m_touches.push_back({e.fingerId, e.pos, {}, TouchPhase::Began});
            }
            break;
        case PointerAction::Move:
            if (it == m_touches.end()) break; // hovering mouse: nothing to track
            // Measured from the stored position before it is overwritten; the sum covers all moves
            // merged this frame.
            it->deltaPosition += e.pos - it->position;
            it->position = e.pos;
            // Began outranks Moved, otherwise a press that moves in its first frame would never be
            // seen as a press.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (it == m_touches.end()) break;
            it->deltaPosition += e.pos - it->position;
            it->position = e.pos;
            it->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        }
        if (!already) changed.push_back(e.fingerId);
    }
    // The swap publishes the queued keys, and the clear drops last frame's, so a key reads as down
    // for one frame only. Both buffers keep their memory.
    m_keysDown.swap(m_keysQueued);
    m_keysQueued.clear();
    m_text.swap(m_textQueued);
    m_textQueued.clear();
    m_scroll = m_scrollQueued;
    m_scrollQueued = {};
}

// The pointer goes into the touch list and is good only until the next BeginFrame; nullptr when
// the finger has no touch.
const Touch* Input::GetTouch(int fingerId) const {
    for (const Touch& t : m_touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButtonDown() const {
    const Touch* t = GetTouch(0);
    return t && t->phase == TouchPhase::Began;
}

// Also true in the frame the press begins, but false in the frame it ends.
bool Input::GetMouseButton() const {
    const Touch* t = GetTouch(0);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonUp() const {
    const Touch* t = GetTouch(0);
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

bool Input::GetKeyDown(Key key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

} // namespace mew
