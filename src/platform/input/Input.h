#pragma once
// Touches and the mouse. Backends queue raw pointer events; at the start of each frame the engine
// turns them into the touch list (began, moved, stationary, ended, cancelled). The mouse is finger 0.
// Screen pixels have their origin at the top-left corner, y growing downwards.
#include "platform/core/Math.h"

#include <deque>
#include <string>
#include <vector>

namespace mew {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up, Cancel };

enum class Key { Escape, Space, Backspace, Return, Left, Right };

class Input {
public:
    // Backend side.
    void QueuePointer(int fingerId, PointerAction action, Vector2 screenPos);
    void QueueKey(Key key);
    void QueueText(const std::string& utf8);
    // A mouse wheel turn (notches; y > 0 away from the user) with the pointer at `screenPos`.
    void QueueScroll(Vector2 delta, Vector2 screenPos);

    // Called by the engine at the start of a frame.
    void BeginFrame();

    // Game side.
    const std::vector<Touch>& touches() const { return m_touches; }
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    const Touch* GetTouch(int fingerId) const;
    bool GetMouseButtonDown() const; // finger 0 began this frame
    bool GetMouseButton() const;     // finger 0 is down
    bool GetMouseButtonUp() const;   // finger 0 ended this frame
    Vector2 mousePosition() const { return m_lastPointer; }
    bool GetKeyDown(Key key) const;
    const std::string& textInput() const { return m_text; }
    // Wheel notches this frame, and where the pointer was when they came.
    Vector2 mouseScrollDelta() const { return m_scroll; }
    Vector2 scrollPosition() const { return m_scrollPos; }
    bool hasPendingEvents() const { return !m_queue.empty(); }

private:
    struct Event {
        int fingerId;
        PointerAction action;
        Vector2 pos;
    };
    std::deque<Event> m_queue;
    std::vector<Touch> m_touches;
    std::vector<Key> m_keysQueued, m_keysDown;
    std::string m_textQueued, m_text;
    Vector2 m_scrollQueued, m_scroll, m_scrollPos;
    Vector2 m_lastPointer;
    std::vector<int> m_changed; // fingers whose phase changed this frame
};

// What pointer hooks receive.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position;      // screen pixels
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // since the previous event
};

} // namespace mew
