// The persistence operations of the script API: the game attributes and single values in named
// stores, through the save-file layer.
#include "zorvane/behavior/Script.h"

#include "zorvane/Engine.h"
#include "zorvane/behavior/ApiArguments.h"
#include "zorvane/event/EventDispatcher.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/utils/SharedObject.h"
#include "zorvane/utils/Utils.h"

#include <string_view>

namespace zorvane::behavior {

using lang::Value;
using utils::SharedObject;

namespace {

// The script's completion callback; anything that is not a function counts as none.
// A callback that fails is traced like a listener, naming the operation (a static text): the
// save or load it reports on stands.
utils::Utils::SaveCallback completion(const Value& onComplete, std::string_view operation)
{
    if (!onComplete.isFunction()) return {};
    return [onComplete, operation](bool outcome) {
        event::callListener(onComplete, {Value(outcome)}, {"com.zorvane.behavior.Script", operation});
    };
}

void report(const Value& onComplete, bool outcome, std::string_view operation)
{
    if (auto callback = completion(onComplete, operation)) callback(outcome);
}

// The store of that name, opened anew. A refused name ("my save": blanks and a few other
// characters cannot be file names on every device) raises a text error inside the save layer;
// it is traced here and the caller reports the failure, so no save ever looks as if it worked.
std::shared_ptr<SharedObject> openStore(const std::string& fileName)
{
    try {
        return SharedObject::getLocal(fileName, utils::Utils::localSavePath());
    } catch (const lang::TextError& error) {
        lang::trace(error.text());
        return nullptr;
    }
}

} // namespace

void Script::saveGame(const std::string& fileName, const Value& onComplete)
{
    Engine* engine = api::runningEngine();
    auto store = openStore(fileName);
    if (!store || !engine) {
        report(onComplete, false, "saveGame");
        return;
    }
    if (engine->gameAttributes) {
        for (const auto& [name, value] : *engine->gameAttributes) {
            auto flag = engine->savableAttributes.find(name);
            if (flag != engine->savableAttributes.end() && !flag->second) continue;
            utils::Utils::saveToSharedObject(*store, name, value);
        }
    }
    // A field the store holds from an earlier save stays there even when it was skipped now.
    utils::Utils::flushSharedObject(*store, completion(onComplete, "saveGame"));
}

void Script::loadGame(const std::string& fileName, const Value& onComplete)
{
    Engine* engine = api::runningEngine();
    auto store = openStore(fileName);
    if (!store || !engine) {
        report(onComplete, false, "loadGame");
        return;
    }
    // Savable flags are not consulted: whatever the store holds comes back.
    for (const auto& [name, value] : *store->data()) {
        engine->setGameAttribute(name, utils::Utils::loadFromSharedObject(*store, name));
    }
    report(onComplete, true, "loadGame");
}

void Script::saveData(const std::string& fileName, const std::string& tag, const Value& value, const Value& onComplete)
{
    auto store = openStore(fileName);
    if (!store) {
        report(onComplete, false, "saveData");
        return;
    }
    utils::Utils::saveToSharedObject(*store, tag, value);
    utils::Utils::flushSharedObject(*store, completion(onComplete, "saveData"));
}

Value Script::loadData(const std::string& fileName, const std::string& tag, const Value& onComplete)
{
    auto store = openStore(fileName);
    if (!store) {
        report(onComplete, false, "loadData");
        return Value();
    }
    Value copy = utils::Utils::loadFromSharedObject(*store, tag);
    report(onComplete, true, "loadData");
    return copy;
}

bool Script::checkData(const std::string& fileName, const std::string& tag)
{
    auto store = openStore(fileName);
    return store && !store->data()->get(tag).isNull();
}

void Script::registerSaveApi(lang::ClassBuilder<Script>& b)
{
    using api::addStatic;
    addStatic(b, "saveGame", &Script::saveGame);
    addStatic(b, "loadGame", &Script::loadGame);
    addStatic(b, "saveData", &Script::saveData);
    addStatic(b, "loadData", &Script::loadData);
    addStatic(b, "checkData", &Script::checkData);
}

} // namespace zorvane::behavior
