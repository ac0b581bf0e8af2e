#pragma once

#include "scripts/ScriptFrame.h"

#include <cstddef>
#include <string>
#include <utility>

namespace scripts::terrain {

// One registered class per row of a constant table of script variants: each row is a C++ type
// of its own, so an object's class, and so its class name, is its row's. `Base` takes the row as
// its constructor's last argument.
template <class Base, const auto& Rows, std::size_t Row>
class RowScript : public Base {
public:
    RowScript(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine)
        : Base(placeholder, actor, engine, Rows[Row])
    {
    }
};

// Registers "ActorEvents_<type>" for every row of `Rows`; `members` adds a row's members to its
// builder.
template <class Base, const auto& Rows, class Members, std::size_t... Row>
void registerEventRows(Members members, std::index_sequence<Row...>)
{
    auto one = [&]<std::size_t R>(std::integral_constant<std::size_t, R>) {
        using T = RowScript<Base, Rows, R>;
        auto builder = actorClass<T>("ActorEvents_" + std::to_string(Rows[R].type));
        members(builder, Rows[R]);
        finishClass(builder);
    };
    (one(std::integral_constant<std::size_t, Row>{}), ...);
}

template <class Base, const auto& Rows, class Members>
void registerEventRows(Members members)
{
    registerEventRows<Base, Rows>(members, std::make_index_sequence<std::size(Rows)>{});
}

} // namespace scripts::terrain
