#pragma once

#include "scripts/ScriptFrame.h"

#include <memory>
#include <string>

namespace scripts::terrain {

// Registers "ActorEvents_<type>" for every row of `Rows`, a constant table of script variants.
// All rows share the one type RowOf<Base>, whose constructor takes the row as its last argument;
// each script answers the class of its row. `members` adds a row's members to its builder.
template <class Base, const auto& Rows, class Members>
void registerEventRows(Members members)
{
    using T = RowOf<Base>;
    for (const auto& row : Rows) {
        auto builder = rowClass<T>("ActorEvents_" + std::to_string(row.type), false, [&row](const zorvane::lang::Args& args) {
            return std::make_shared<T>(0, scriptActorArg(args), zorvane::lang::Value(), row);
        });
        members(builder, row);
        finishClass(builder);
    }
}

} // namespace scripts::terrain
