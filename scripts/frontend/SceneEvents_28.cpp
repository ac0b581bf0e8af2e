#include "scripts/frontend/SceneEvents_28.h"

#include "scripts/GameIds.h"
#include "scripts/frontend/MenuSupport.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/Function.h"
#include "zorvane/native/IOSAudio.h"

namespace scripts {

namespace {


} // namespace

void SceneEvents_28::init()
{
    zorvane::native::IOSAudio::enableAmbient();
    zorvane::native::IOSAudio::fixInterrupt();
    // The load is done before it returns; whether a save was found does not matter: without one
    // the game data's initial values stand.
    loadGame(menu::SAVE_NAME, zorvane::lang::Value(zorvane::lang::Function::closure([](const zorvane::lang::Args&) {
                 menu::switchToScene(TITLE_SCENE, "the title scene");
                 return zorvane::lang::Value();
             })));
}

void SceneEvents_28::registerClass()
{
    auto builder = sceneClass<SceneEvents_28>("SceneEvents_28");
    finishClass(builder);
}

} // namespace scripts
