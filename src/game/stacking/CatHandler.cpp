#include "game/stacking/CatHandler.h"

#include "game/core/WorldGeometry.h"
#include "game/presentation/SFXHandler.h"
#include "game/stacking/CameraMovement.h"
#include "game/stacking/Cat.h"
#include "game/stacking/GameHandler.h"
#include "game/stacking/GameOverHandler.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/routine/Yielders.h"

#include <cmath>

using namespace mew;

void CatHandler::OnGameStarted() {
    initPositions();
    ActivateCat();
}

void CatHandler::ActivateCat() {
    // Looked up at run time: without a camera tagged main the last bounds stay.
    Camera* cam = Camera::main();
    if (cam) {
        ext_Min = cam->ViewportToWorldPoint({0, 0, 0}).x;
        ext_Max = cam->ViewportToWorldPoint({1, 1, 1}).x;
    }
    initialPosition_x = Random::Range(ext_Min, ext_Max);
    Cat* cat = catInPlay();
    cat->gameObject().SetActive(true);
    float rigY = cameraMovement->Position().y;
    cat->transform().SetPosition({initialPosition_x, rigY + initialPosition_y, 0});
    cat->changeActive();
    canDropCat = true;
}

void CatHandler::GUI_DropCat() {
    if (!canDropCat) return;
    gameHandler->OnGameplayStarted();
    Cat* cat = catInPlay();
    cat->wasLaunched = true;
    // The score counts the cats landed so far, so it must be read before this cat adds its own
    // point.
    cat->currentLandingHeight = WorldGeometry::LandingHeight(gameHandler->GetScore());
    // Taps are ignored from here until ActivateCat() has brought in the next cat.
    canDropCat = false;
}

Cat* CatHandler::catBelow() const {
    if (gameHandler->GetScore() == 0) return nullptr;
    return catArray[static_cast<size_t>(PreviousIndex(currentCatsIndex))];
}

void CatHandler::FallingSim() {
    Cat* landed = catArray[static_cast<size_t>(currentCatsIndex)];
    Cat* below = catArray[static_cast<size_t>(PreviousIndex(currentCatsIndex))];
    // Only the sideways gap counts: 0.1 is under 0.25 and pays PERFECT, 0.8 pays NORMAL, and 1.5
    // is past 1.4 and topples the tower.
    float d = std::fabs(landed->transform().position().x - below->transform().position().x);
    if (d >= kToppleDistance) {
        // The sway places its cats every frame; left running it would pin the released cats in mid-air
        // until the run's end stops it.
        StopSwingRoutine();
        for (Cat* c : catArray) {
            c->TowerFalling();
            c->SetRigidbody();
        }
        gameOverHandler->SetGameOverState();
        // Restarted rather than added, so only one delayed end is pending.
        StopRoutine(m_delayGameOver);
        m_delayGameOver = StartRoutine(DelayGameOver());
    } else if (d < kPerfectDistance) {
        gameHandler->IncreaseCoins(GameHandler::COIN_VALUE::PERFECT);
    } else {
        gameHandler->IncreaseCoins(GameHandler::COIN_VALUE::NORMAL);
    }
}

void CatHandler::Advance() {
    // After cat 49 comes cat 0 again, which is why the cat is reset before it is reused.
    currentCatsIndex = NextIndex(currentCatsIndex);
    catInPlay()->ResetActive();
}

void CatHandler::OnCatCollided(bool floorCollision) {
    // A toppling tower does not sway again (its cats belong to the physics now).
    if (!hasSwingingBegun && !gameOverHandler->GetGameOverState()) {
        hasSwingingBegun = true;
        towerSwingRoutine = StartRoutine(BalanceTower());
    }
    Cat* landed = catInPlay();
    if (floorCollision) {
        if (SFXHandler::Instance) SFXHandler::Instance->CatOverCatPlay();
        landed->ReactToCollision();
        landed->ShowParticles();
        Advance();
        ActivateCat();
        gameHandler->ScorePoints();
        return;
    }
    cameraMovement->OnCatCollided();
    gameHandler->ScorePoints();
    // The run is over if the tower toppled or if ScorePoints() has just completed the level;
    // either way no new cat comes in.
    if (gameOverHandler->GetGameOverState()) return;
    if (SFXHandler::Instance) SFXHandler::Instance->CatOverCatPlay();
    landed->ReactToCollision();
    landed->ShowParticles();
    // Has to come before Advance(), while the previous index still means the cat under the landed
    // one.
    catArray[static_cast<size_t>(PreviousIndex(currentCatsIndex))]->ReactToCollision();
    Advance();
    ActivateCat();
}

Routine CatHandler::BalanceTower() {
    Vector3 direction{1, 0, 0};
    double start = Time::time();
    const double halfPeriod = 2.0;
    while (true) {
        double now = Time::time();
        // The cat in play and cat 0 are left out: with currentCatsIndex at 4, cats 1 to 3 sway.
        for (int k = 1; k <= currentCatsIndex - 1; ++k) {
            Cat* c = catArray[static_cast<size_t>(k)];
            if (c->wasCollision && c->isActive)
                c->Swing(direction, static_cast<float>((now - start) / halfPeriod), k);
        }
        // Progress runs from 0 to about 1 in two seconds, then starts again with the direction
        // reversed.
        if (now - start > halfPeriod) {
            start = now;
            direction = -direction;
        }
        co_await NextFrame{};
    }
}

void CatHandler::StopSwingRoutine() {
    if (towerSwingRoutine) StopRoutine(towerSwingRoutine);
    towerSwingRoutine = {};
    // Clearing the flag lets OnCatCollided() start a new sway in the next run.
    hasSwingingBegun = false;
}

void CatHandler::catFellOffScreen() {
    // A settled run has cleared its cats; a late contact must not end the next run.
    if (gameOverHandler->settled()) return;
    StopSwingRoutine();
    gameOverHandler->SetGameOverState();
    if (!cameraMovement->GameOverLookState) cameraMovement->StartGameOverLook();
    gameHandler->FinalScore();
}

Routine CatHandler::DelayGameOver() {
    co_await Yielders::WaitForSeconds(2.0f);
    StopSwingRoutine();
    // The look may already have ended and settled the run (a cat reached the fall-off zone first).
    if (!gameOverHandler->settled() && !cameraMovement->GameOverLookState)
        cameraMovement->StartGameOverLook();
    gameHandler->FinalScore();
}

void CatHandler::initPositions() {
    for (Cat* c : catArray)
        c->transform().SetPosition(initialPosition);
}

void CatHandler::ResetCurrentCatsIndex() {
    currentCatsIndex = 0;
    canDropCat = false; // no cat in play until the next one is brought in
    // A pending end of the last run must not reach into the next one.
    StopRoutine(m_delayGameOver);
    for (Cat* c : catArray) {
        c->ResetActive();
        c->gameObject().SetActive(false);
    }
    initialPosition_y = WorldGeometry::kBringInHeight;
}
