// Classes without logic of their own: the event scripts that do nothing and the two that only
// carry flags. The rows of a table share one C++ type; each script knows the class it was made as.
#include "scripts/ScriptClasses.h"
#include "scripts/ScriptFrame.h"

#include <cstddef>
#include <string>

namespace scripts {
namespace {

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

using FrameActorScript = RowOf<GameActorScript>;

// The flags that the coin's behaviour and the event scripts of the two coin types carry. Nothing
// reads them through the event scripts; the coin behaviour's logic uses them.
class CoinFlagsScript : public GameActorScript {
public:
    CoinFlagsScript(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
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
using CoinFlags = RowOf<CoinFlagsScript>;

template <class T>
std::shared_ptr<T> makeActorRow(const zorvane::lang::Args& args)
{
    return std::make_shared<T>(0, scriptActorArg(args), zorvane::lang::Value());
}

void registerActorRow(const std::string& className)
{
    auto builder = rowClass<FrameActorScript>(className, false, makeActorRow<FrameActorScript>);
    finishClass(builder);
}

void registerCoinFlags(const std::string& className)
{
    auto builder = rowClass<CoinFlags>(className, false, makeActorRow<CoinFlags>);
    builder ZV_FIELD(CoinFlags, _SlideDown) ZV_FIELD(CoinFlags, _Started) ZV_FIELD(CoinFlags, _InBox);
    finishClass(builder);
}

} // namespace

void registerPendingScripts()
{
    for (int type : EMPTY_EVENT_SCRIPTS) registerActorRow("ActorEvents_" + std::to_string(type));
    registerCoinFlags("ActorEvents_167");
    registerCoinFlags("ActorEvents_267");
}

} // namespace scripts
