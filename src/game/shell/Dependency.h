#pragma once
// An outside SDK the first scene waits for. It reports ready once; it never becomes not-ready again.
#include "platform/core/Component.h"

class Dependency : public mew::Component {
public:
    bool IsReady() const { return m_isReady; }
    void SetReady() { m_isReady = true; }

protected:
    bool m_isReady = false;
};
