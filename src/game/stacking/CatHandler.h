#pragma once
// The tower of a run: the pool of 50 cats reused in turn, the bring-in above the tower, the drop on a
// tap, the judging of each landing (coin, or the tower topples), the sway of the landed cats and the
// start of the end of the run after a topple or a fall-off. One per game scene.
#include "game/core/WorldGeometry.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <array>

class CameraMovement;
class GameHandler;
class GameOverHandler;
class Cat;

struct CatHandlerLinks {
    CameraMovement* cameraMovement = nullptr;
    GameHandler* gameHandler = nullptr;
    GameOverHandler* gameOverHandler = nullptr;
    MEW_REFS("GameScene::BuildObjects", cameraMovement, gameHandler, gameOverHandler)
};
struct CatHandlerPoolRefs {
    static constexpr int kCats = 50;
    std::array<Cat*, kCats> catArray{};
    MEW_REFS("GameScene::BuildGameplayWorld", catArray)
};

class CatHandler : public mew::Component, public CatHandlerLinks, public CatHandlerPoolRefs {
public:
    static constexpr int MAX_CATS = kCats;
    static constexpr float kToppleDistance = 1.4f;
    static constexpr float kPerfectDistance = 0.25f;

    mew::Vector3 initialPosition = WorldGeometry::kCatStart;
    int currentCatsIndex = 0;
    float initialPosition_x = 0;
    float initialPosition_y = WorldGeometry::kBringInHeight;
    float ext_Min = 0, ext_Max = 0;
    bool hasSwingingBegun = false;
    bool canDropCat = false; // a cat hangs in play, waiting for the tap
    mew::RoutineHandle towerSwingRoutine;

    static int NextIndex(int i) { return (i + 1) % MAX_CATS; }
    static int PreviousIndex(int i) { return (i + MAX_CATS - 1) % MAX_CATS; }

    void CheckWiring() const override {
        mew::CheckRefs(static_cast<const CatHandlerLinks&>(*this), "CatHandler");
        mew::CheckRefs(static_cast<const CatHandlerPoolRefs&>(*this), "CatHandler");
    }
    void OnGameStarted();
    void GUI_DropCat();
    void OnCatCollided(bool floorCollision);
    void FallingSim();
    void catFellOffScreen();
    void ActivateCat();
    void initPositions();
    void ResetCurrentCatsIndex();
    void StopSwingRoutine();

    Cat* catInPlay() const { return catArray[static_cast<size_t>(currentCatsIndex)]; }
    // The cat the next landing is judged against; null while the next landing is on the floor.
    Cat* catBelow() const;

private:
    mew::Routine BalanceTower();
    mew::Routine DelayGameOver();
    void Advance();
    mew::RoutineHandle m_delayGameOver;
};
