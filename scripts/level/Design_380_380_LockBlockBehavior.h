#pragma once

#include "scripts/frontend/LevelButton.h"

namespace scripts {

// A lock block: two solid tiles side by side that close the hero's way until the first press
// after its key was taken (`_HaveKey`, set by the key's behaviour). A press before that plays
// the locked sound; the opening press removes the tiles for good and shows "In".
class Design_380_380_LockBlockBehavior : public LevelButton {
public:
    Design_380_380_LockBlockBehavior(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine);

    bool _HaveKey = false;
    bool _Out = true;

    void init() override;
    void _customEvent_OpenLockEvent();

    static void registerClass();

protected:
    void onPress() override;
    void onRelease() override;

private:
    // Row of the top + 10, the column of the left edge and the next one.
    std::vector<std::pair<int, int>> cells() const;
};

} // namespace scripts
