/*
 * Runs the static resets of the engine's classes one after another, so that a restart within the
 * same process does not begin with values from the previous run. Each class clears its own statics
 * and this function decides only which classes take part and in what order. A class that gains
 * static state therefore needs a reset of its own and a call in this list, or its old values carry
 * over into the restarted game.
 */
#include "zorvane/EngineReset.h"

#include "physics/World.h"
#include "zorvane/Data.h"
#include "zorvane/Engine.h"
#include "zorvane/Input.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/graphics/G.h"
#include "zorvane/models/Actor.h"
#include "zorvane/models/Font.h"
#include "zorvane/models/GameModel.h"
#include "zorvane/models/Joystick.h"
#include "zorvane/models/SoundChannel.h"
#include "zorvane/models/actor/Animation.h"
#include "zorvane/models/actor/Collision.h"
#include "zorvane/models/actor/CollisionPoint.h"
#include "zorvane/models/collision/CollisionInfo.h"
#include "zorvane/models/scene/TileLayer.h"
#include "zorvane/utils/Random.h"
#include "zorvane/utils/Utils.h"
#include "zorvane/utils/motion/TweenManager.h"

namespace zorvane {

void resetEngineStatics()
{
    behavior::Script::resetStatics();
    graphics::G::resetStatics();
    models::Actor::resetStatics();
    models::Font::resetStatics();
    models::GameModel::resetStatics();
    models::Joystick::resetStatics();
    models::SoundChannel::resetStatics();
    models::actor::Animation::resetStatics();
    models::actor::Collision::resetStatics();
    models::actor::CollisionPoint::resetStatics();
    models::collision::CollisionInfo::resetStatics();
    models::scene::TileLayer::resetStatics();
    utils::motion::TweenManager::resetStatics();
    utils::Utils::resetStatics();
    utils::Random::reset();
    Data::resetStatics();
    Input::resetStatics();
    physics::World::resetStatics();
    Engine::resetStatics();
}

} // namespace zorvane
