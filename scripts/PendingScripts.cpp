// Classes without logic of their own here: the event scripts that do nothing, the two that only
// carry flags, and the behaviours and scene scripts whose game logic is built elsewhere. Each
// row gets a C++ type of its own (a template instance per row) so that an object's class, and
// so its string form, is its own row's.
#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"

#include <cstddef>
#include <string>
#include <utility>

namespace scripts {
namespace {

// Behaviours whose game logic comes later: for now the shared frame with an empty body.

constexpr const char* LATER_ACTOR_BEHAVIORS[] = {
    "Design_79_79", "Design_352_352", "Design_348_348", "Design_316_316", "Design_295_295",
    "Design_35_35", "Design_305_305_EvilTwinBehavior", "Design_329_329_BabyDevilBehavior", "Design_272_272",
    "Design_269_269_KamikazeBehavior", "Design_267_267_KamikazeHoleBehavior", "Design_313_313_SpinnerBehavior",
    "Design_205_205_IceBlockBehavior", "Design_213_213_IceCanonBehavior", "Design_214_214_SnowBallBehavior",
    "Design_116_116_BackandForthHorizontally", "Design_298_298_BackandForthVertically", "Design_188_188",
    "Design_216_216_DieOnLeavingScreen", "Design_105_105_FollowPath", "Design_117_117", "Design_106_106",
    "Design_110_110_BossBehaviorHead", "Design_114_114_BossBehaviorArm", "Design_239_239_Boss02EyeBehavior",
    "Design_361_361", "Design_262_262_Boss03Behavior", "Design_274_274",
};

// The boss levels' scene scripts.
constexpr const char* LATER_SCENE_SCRIPTS[] = {
    "SceneEvents_27", "SceneEvents_36", "SceneEvents_37", "SceneEvents_38", "SceneEvents_48",
};

constexpr int LATER_EVENT_SCRIPTS[] = {
    47, 88, 263, 306, 313, 325, 349, 351, 398, 450, 456, 137, 139,
};

// Actor types whose event script does nothing.

constexpr int EMPTY_EVENT_SCRIPTS[] = {
    0, 2, 7, 19, 23, 25, 33, 37, 39, 51, 57, 59, 61, 63, 69, 71, 76, 80, 82, 84, 86, 92, 94, 96, 98, 102, 106, 108,
    112, 114, 116, 118, 120, 122, 124, 129, 131, 135, 141, 143, 145, 147, 149, 151, 153, 157, 159, 161, 163, 165,
    169, 171, 173, 175, 177, 179, 181, 183, 185, 187, 189, 191, 197, 199, 207, 209, 213, 215, 223, 225, 229, 231,
    233, 237, 243, 245, 247, 249, 251, 261, 269, 271, 273, 275, 279, 281, 283, 292, 294, 296, 308, 310, 315, 317,
    319, 321, 323, 327, 329, 333, 335, 337, 339, 341, 343, 345, 347, 353, 355, 357, 359, 361, 363, 371, 373, 375,
    377, 379, 384, 386, 388, 390, 392, 394, 396, 400, 404, 406, 408, 410, 412, 414, 416, 418, 420, 430, 432, 434,
    436, 438, 440, 442, 444, 446, 448, 452, 454, 458, 460, 462, 464, 466, 468, 472, 474, 476, 478, 480, 482, 484,
    488, 490, 492, 494, 496, 498, 500, 502, 504, 508, 510, 512, 514, 516, 518, 595, 652, 654, 656, 658, 668, 670,
    673, 675, 677, 679, 681, 683, 685, 688,
};

template <int Table, std::size_t Row>
class FrameActorScript : public GameActorScript {
public:
    using GameActorScript::GameActorScript;
};

template <int Table, std::size_t Row>
class FrameSceneScript : public GameSceneScript {
public:
    using GameSceneScript::GameSceneScript;
};

// The flags that the coin's behaviour and the event scripts of the two coin types carry. Nothing
// reads them through the event scripts; the coin behaviour's logic uses them.
template <int Type>
class CoinFlags : public GameActorScript {
public:
    CoinFlags(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
        : GameActorScript(placeholder, actor, engine)
    {
        nameMap["SlideDown"] = "_SlideDown";
        nameMap["Started"] = "_Started";
        nameMap["InBox"] = "_InBox";
    }
    bool _SlideDown = true;
    bool _Started = false;
    bool _InBox = false;
};

template <class T>
void registerFrame(zorvane::lang::ClassBuilder<T> builder)
{
    finishClass(builder);
}

template <int Table, const char* const* Names, std::size_t... Row>
void registerActorRows(std::index_sequence<Row...>)
{
    (registerFrame(actorClass<FrameActorScript<Table, Row>>(Names[Row])), ...);
}

template <int Table, std::size_t... Row>
void registerSceneRows(std::index_sequence<Row...>)
{
    (registerFrame(sceneClass<FrameSceneScript<Table, Row>>(LATER_SCENE_SCRIPTS[Row])), ...);
}

template <int Table, const int* Types, std::size_t... Row>
void registerEventRows(std::index_sequence<Row...>)
{
    (registerFrame(actorClass<FrameActorScript<Table, Row>>("ActorEvents_" + std::to_string(Types[Row]))), ...);
}

template <int Type>
void registerCoinFlags(const std::string& className)
{
    auto builder = actorClass<CoinFlags<Type>>(className);
    builder ZV_FIELD(CoinFlags<Type>, _SlideDown) ZV_FIELD(CoinFlags<Type>, _Started) ZV_FIELD(CoinFlags<Type>, _InBox);
    finishClass(builder);
}

} // namespace

void registerPendingScripts()
{
    registerActorRows<0, LATER_ACTOR_BEHAVIORS>(std::make_index_sequence<std::size(LATER_ACTOR_BEHAVIORS)>{});
    registerSceneRows<1>(std::make_index_sequence<std::size(LATER_SCENE_SCRIPTS)>{});
    registerEventRows<2, LATER_EVENT_SCRIPTS>(std::make_index_sequence<std::size(LATER_EVENT_SCRIPTS)>{});
    registerEventRows<3, EMPTY_EVENT_SCRIPTS>(std::make_index_sequence<std::size(EMPTY_EVENT_SCRIPTS)>{});
    registerCoinFlags<167>("ActorEvents_167");
    registerCoinFlags<267>("ActorEvents_267");
}

} // namespace scripts
