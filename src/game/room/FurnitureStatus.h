#pragma once
// One catalog page's view of one item: owned, and standing in the room.
struct FurnitureStatus {
    bool isUnlocked = false;
    bool isSelected = false;
};
