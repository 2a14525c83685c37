/*
 * Moves the camera between fixed views, up the tower as cats land, and back down when a run ends.
 * Start must come first, since it caches the transform and derives the views from the camera's
 * initial position. Each glide adds its share of the duration to a progress value every frame and
 * hands it to Place. Glides between views are counted in m_viewGlides, which blocks a second start
 * of the run, while climbs are counted apart and share actualPosition as their target.
 */
#include "game/stacking/CameraMovement.h"

#include "game/core/WorldGeometry.h"
#include "game/shell/GUI_Handler.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/routine/Yielders.h"

#include <algorithm>
#include <cmath>

using namespace mew;

namespace {

// Counts a running glide for as long as its routine frame lives, however the routine ends.
struct GlideCount {
    // Holds a reference to the caller's counter, so it must not outlive the component; copying is
    // deleted because a copy would decrement twice.
    explicit GlideCount(int& n) : count(n) { ++count; }
    ~GlideCount() { --count; }
    GlideCount(const GlideCount&) = delete;
    GlideCount& operator=(const GlideCount&) = delete;
    int& count;
};

} // namespace

// The three views differ only in x; y and z come from where the camera stands when this runs.
void CameraMovement::Start() {
    m_transform = &transform();
    lobbyPosition = m_transform->position();
    gameplayPosition = {WorldGeometry::kGameplayX, lobbyPosition.y, lobbyPosition.z};
    roomPosition = {WorldGeometry::kRoomViewMaxX, lobbyPosition.y, lobbyPosition.z};
    actualPosition = gameplayPosition;
}

Vector3 CameraMovement::Position() const {
    return transform().position();
}

// Compares x and y with a small tolerance and ignores z. The glide count matters too, because a
// glide's first frames can still be within that tolerance.
bool CameraMovement::RestsAtLobby() const {
    const Vector3 p = transform().position();
    return m_viewGlides == 0 && std::fabs(p.x - lobbyPosition.x) < 1e-3f &&
           std::fabs(p.y - lobbyPosition.y) < 1e-3f;
}

float CameraMovement::GameOverLookDuration(int score) {
    const int wholeTens = score / 10;
    // Below 10 the whole tens are 0, which would make GameOverLook divide by zero; a score of 9
    // gives 1 s, 37 gives 3 s.
    return score < 10 ? 1.0f : static_cast<float>(wholeTens);
}

void CameraMovement::Place(Vector3 from, Vector3 to, float t) {
    // The last step of a glide usually carries t past 1, so it is clamped to avoid overshooting.
    float c = std::clamp(t, 0.0f, 1.0f);
    // from + (to - from) can miss `to` by a rounding step; the end of a glide is exactly its target.
    if (c >= 1.0f) {
        m_transform->SetPosition(to);
        return;
    }
    m_transform->SetPosition(
        {from.x + (to.x - from.x) * c, from.y + (to.y - from.y) * c, from.z + (to.z - from.z) * c});
}

// CatHandler calls this before ScorePoints, so the score read here does not yet include the cat
// that just landed. The goal rises on every call, even when no glide starts, so the first glide
// makes up all the height gathered until then.
void CameraMovement::OnCatCollided() {
    actualPosition += moveSteps;
    // The climbing target sits one unit below the top landing; it moves once that is above the floor.
    float y = WorldGeometry::LandingHeight(gameHandler->GetScore()) - 1.0f;
    if (y > -3.0f) {
        target->transform().SetPosition({WorldGeometry::kGameplayX, y, m_transform->position().z});
        StartRoutine(Transition());
    }
}

Routine CameraMovement::Transition() {
    ++m_transitions;
    Vector3 from = m_transform->position();
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * Time::timeScale() / transitionDurationUp;
        // The target is read afresh each frame: when another cat lands mid-glide, overlapping
        // transitions all end at the newest height.
        Place(from, actualPosition, t);
        co_await NextFrame{};
    }
    --m_transitions;
}

void CameraMovement::StartGameOverLook() {
    if (gameOverLookRoutine) StopRoutine(gameOverLookRoutine);
    gameOverLookRoutine = StartRoutine(GameOverLook());
}

Routine CameraMovement::GameOverLook() {
    // Stays true through the descent, the pause and the GameOver call; CatHandler checks it so
    // that a second falling cat does not restart the look.
    GameOverLookState = true;
    float t = 0;
    // Starts from wherever the camera is, which may be partway through a climb.
    Vector3 from = m_transform->position();
    transitionDurationDown = GameOverLookDuration(gameHandler->GetScore());
    while (t < 1) {
        t += Time::deltaTime() / transitionDurationDown;
        Place(from, gameplayPosition, t);
        co_await Yielders::EndOfFrame();
    }
    m_transform->SetPosition(gameplayPosition);
    cameraMain->orthographicSize = WorldGeometry::kViewHalfHeight;
    co_await Yielders::WaitForSeconds(0.7f);
    gameOverHandler->GameOver();
    GameOverLookState = false;
    // Drops the handle of the finished look, so the next StartGameOverLook has nothing to stop.
    gameOverLookRoutine = {};
}

void CameraMovement::RestartCameraPosition() {
    // Without this the next run's first climb would continue from the last run's height.
    actualPosition = gameplayPosition;
    m_transform->SetPosition(gameplayPosition);
}

void CameraMovement::MoveToGameplayPosition() {
    if (m_viewGlides > 0) return; // one glide at a time: a second one would start the run twice
    StartRoutine(MoveToGameplayPositionRoutine());
}
void CameraMovement::MoveToLobbyPosition() {
    StartRoutine(MoveToLobbyPositionRoutine());
}
void CameraMovement::MoveToRoomPosition() {
    StartRoutine(MoveToRoomPositionRoutine());
}
void CameraMovement::ReturnFromRoomPosition() {
    StartRoutine(ReturnFromRoomPositionRoutine());
}

Routine CameraMovement::MoveToGameplayPositionRoutine() {
    GlideCount glide(m_viewGlides);
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * Time::timeScale() / transitionDurationUp;
        Place(lobbyPosition, gameplayPosition, t);
        co_await NextFrame{};
    }
    // Runs only on arrival, and the glide still counts as running during this call.
    gameHandler->GUI_StartGame();
}

Routine CameraMovement::MoveToLobbyPositionRoutine() {
    GlideCount glide(m_viewGlides);
    // The interface switches at the start of this glide, not on arrival.
    if (GUI_Handler::Instance) GUI_Handler::Instance->GoToLobby();
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * Time::timeScale() / transitionDurationUp;
        // Starts from the fixed gameplay view, so a camera standing elsewhere jumps there first.
        Place(gameplayPosition, lobbyPosition, t);
        co_await NextFrame{};
    }
}

Routine CameraMovement::MoveToRoomPositionRoutine() {
    GlideCount glide(m_viewGlides);
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * Time::timeScale() / transitionDurationUp;
        Place(lobbyPosition, roomPosition, t);
        co_await NextFrame{};
    }
    gameHandler->OnEnteredRoom();
}

Routine CameraMovement::ReturnFromRoomPositionRoutine() {
    GlideCount glide(m_viewGlides);
    // Unlike the glide into the room, this one starts from the camera's current position.
    Vector3 from = m_transform->position();
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * Time::timeScale() / transitionDurationUp;
        Place(from, lobbyPosition, t);
        co_await NextFrame{};
    }
}
