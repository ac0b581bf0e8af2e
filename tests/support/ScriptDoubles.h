/*
 * Stands in for the game side that scripts talk to, with answers taken straight from public fields
 * and fixed numbers, so a test arranges a situation by assigning members. The engine looks owners
 * up in one table per sort and resources in a single table shared by the kinds; an id it does not
 * hold gives an empty lang::Value, not an error.
 */
#pragma once

// Small stand-ins for the actor and the engine, as behaviours and scripts see them.

#include "zorvane/behavior/ScriptActor.h"
#include "zorvane/behavior/ScriptEngine.h"

#include <map>
#include <memory>

namespace zorvane::doubles {

class FakeActor : public behavior::ScriptActor {
public:
    bool alive = true;
    bool paused = false;
    double width = 32, height = 32, x = 0, y = 0, screenX = 0, screenY = 0;

    bool isAlive() const override { return alive; }
    bool isPaused() const override { return paused; }
    double getWidth() const override { return width; }
    double getHeight() const override { return height; }
    // The flag is ignored here and in getY, so both of its values give the same position.
    double getX(bool) const override { return x; }
    double getY(bool) const override { return y; }
    double getScreenX() const override { return screenX; }
    double getScreenY() const override { return screenY; }

    // What death does to the records: the callbacks go, the lists stay.
    void die()
    {
        // Set before the listeners go, so code that asks during the removal already sees a dead
        // actor.
        alive = false;
        removeAllListeners();
    }
};

class FakeRegion : public behavior::ScriptRegion {
public:
    bool isAlive() const override { return true; }
    bool isPaused() const override { return false; }
    double getWidth() const override { return 10; }
    double getHeight() const override { return 10; }
    double getX(bool) const override { return 0; }
    double getY(bool) const override { return 0; }
    double getScreenX() const override { return 0; }
    double getScreenY() const override { return 0; }
};

// A resource of the game data, or a scene, a group: anything looked up by id.
class FakeResource : public lang::Object {
public:
    explicit FakeResource(behavior::ResourceKind kind, int id = 0) : kind(kind), id(id) {}
    behavior::ResourceKind kind;
    int id;
};

class FakeEngine : public behavior::ScriptEngine {
public:
    bool paused = false;
    std::map<int, lang::Value> actors, regions, groups, scenes;
    std::map<int, std::shared_ptr<FakeResource>> resources;

    bool isPaused() const override { return paused; }
    lang::Value findActor(int32_t id) override { return find(actors, id); }
    lang::Value findRegion(int32_t id) override { return find(regions, id); }
    lang::Value findGroup(int32_t id) override { return find(groups, id); }
    lang::Value findScene(int32_t id) override { return find(scenes, id); }
    lang::Value findResource(int32_t id, behavior::ResourceKind kind) override
    {
        // The kind must match as well as the id: with a Sound stored under 5, asking for 5 as
        // another kind finds nothing. One id holds one resource, so two kinds cannot share it.
        auto found = resources.find(id);
        return found != resources.end() && found->second->kind == kind ? lang::Value(found->second) : lang::Value();
    }
    bool isSound(const lang::Value& value) const override
    {
        // A value that yields no FakeResource has no kind to read, hence the null test first.
        auto resource = value.as<FakeResource>();
        return resource && resource->kind == behavior::ResourceKind::Sound;
    }

private:
    // Looks up with find, so asking for a missing id adds no entry.
    static lang::Value find(const std::map<int, lang::Value>& table, int id)
    {
        auto found = table.find(id);
        return found == table.end() ? lang::Value() : found->second;
    }
};

} // namespace zorvane::doubles
