// The game-attribute store and the scene's behaviours addressed by name.

#include "zorvane/Engine.h"

#include "zorvane/Data.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/GameModel.h"

namespace zorvane {

// Overwrites matching names only; attributes the model does not know keep their current values.
void Engine::fillGameAttributes()
{
    // Deep copies: scripts change lists and maps in place ("LevelsCompleted"), and the game
    // model's values must stay the initial ones.
    const lang::MapPtr initial = models::GameModel::get().gameAttributes;
    if (!initial) return;
    for (const auto& [name, value] : *initial) gameAttributes->set(name, value.deepCopy());
}

// Creates the store on first use. The value is stored as passed, without the deep copy
// fillGameAttributes makes.
void Engine::setGameAttribute(const std::string& name, const lang::Value& value)
{
    if (!gameAttributes) gameAttributes = lang::makeMap();
    gameAttributes->set(name, value);
}

lang::Value Engine::getGameAttribute(const std::string& name) const
{
    return gameAttributes ? gameAttributes->get(name) : lang::Value();
}

// Rereads the initial values from the game file instead of the model, so they need no deep copy.
// The map is cleared and refilled in place, which keeps pointers to it valid; without game data it
// ends up empty.
void Engine::restoreGameAttributes()
{
    const Data::GameFile file = Data::readGameMbs();
    lang::MapPtr fresh = file.game ? models::GameModel::readGameAttributes(*file.game) : lang::makeMap();
    if (!gameAttributes) gameAttributes = lang::makeMap();
    gameAttributes->clear();
    if (!fresh) return;
    for (const auto& [name, value] : *fresh) gameAttributes->set(name, value);
}

// Gives an empty Value when the scene has no behaviours, as say and shout do.
lang::Value Engine::getValue(const std::string& behaviorName, const std::string& attributeName)
{
    return behaviors ? behaviors->getAttribute(behaviorName, attributeName) : lang::Value();
}

void Engine::setValue(const std::string& behaviorName, const std::string& attributeName, const lang::Value& value)
{
    if (behaviors) behaviors->setAttribute(behaviorName, attributeName, value);
}

lang::Value Engine::say(const std::string& behaviorName, const std::string& message, const lang::Args& args)
{
    return behaviors ? behaviors->call2(behaviorName, message, args) : lang::Value();
}

// Unlike say, this names no behaviour and leaves the choice of receivers to the manager.
lang::Value Engine::shout(const std::string& message, const lang::Args& args)
{
    return behaviors ? behaviors->call(message, args) : lang::Value();
}

} // namespace zorvane
