/*
 * Looks up a label once at start and writes the application's version into it.
 */
#include "game/presentation/VersionLabel.h"

#include "platform/core/SceneObject.h"
#include "platform/os/Application.h"
#include "platform/ui/Label.h"

void VersionLabel::Start() {
    if (!_label) _label = gameObject().GetComponent<mew::Label>();
    if (_label) _label->SetText(mew::Application::version());
}
