// The registry rows of the title, the level-select pages and their buttons.
#include "scripts/frontend/Design_166_166.h"
#include "scripts/frontend/Design_181_181.h"
#include "scripts/frontend/Design_260_260.h"
#include "scripts/frontend/Design_58_58.h"
#include "scripts/frontend/Design_59_59.h"
#include "scripts/frontend/Design_60_60.h"
#include "scripts/frontend/Design_62_62_LevelSelectSceneBehavior.h"
#include "scripts/frontend/PageScript.h"
#include "scripts/frontend/SceneEvents_16.h"
#include "scripts/frontend/SceneEvents_17.h"
#include "scripts/frontend/SceneEvents_28.h"
#include "scripts/frontend/SceneEvents_33.h"
#include "scripts/frontend/SceneEvents_34.h"
#include "scripts/ScriptClasses.h"

namespace scripts {

namespace {

// Enters a page that has no class of its own. The scene number serves twice, as the template
// argument and as the suffix of the script name, so registerCommonPage<15> enters CommonPage<15>
// as "SceneEvents_15" with `_RandomNumber` as its field.
template <int Scene>
void registerCommonPage()
{
    auto builder = sceneClass<CommonPage<Scene>>("SceneEvents_" + std::to_string(Scene));
    builder ZV_FIELD(CommonPage<Scene>, _RandomNumber);
    finishClass(builder);
}

} // namespace

// Rows are added by these explicit calls when the function runs, not by static objects, so a new
// page or button needs a line of its own here. A page with its own class brings a registerClass;
// one that needs nothing beyond CommonPage takes a registerCommonPage line with its number.
void registerFrontEndScripts()
{
    Design_62_62_LevelSelectSceneBehavior::registerClass();
    Design_58_58::registerClass();
    Design_59_59::registerClass();
    Design_60_60::registerClass();
    Design_166_166::registerClass();
    Design_181_181::registerClass();
    Design_260_260::registerClass();
    SceneEvents_28::registerClass();
    SceneEvents_17::registerClass();
    SceneEvents_16::registerClass();
    SceneEvents_33::registerClass();
    SceneEvents_34::registerClass();
    registerCommonPage<15>();
    registerCommonPage<19>();
    registerCommonPage<45>();
    registerCommonPage<52>();
    registerCommonPage<53>();
    registerCommonPage<57>();
}

} // namespace scripts
