/*
 * Turns raw finger events into one press and one release for a button. Touch handlers record which
 * fingers are on it and where each one was last seen, in lists and maps shared through the
 * "touchMap" game attribute; the per-step update drops stale fingers and compares what remains
 * with the animation on show. Carriers supply the reactions through `onPress` and `onRelease`. The
 * registry entries must be created before they are bound, and both must be done before touches can
 * be tracked.
 */
#include "scripts/frontend/MenuButton.h"

#include "platform/display/TouchEvent.h"
#include "zorvane/Engine.h"
#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/utils/motion/Easing.h"

#include <algorithm>

namespace scripts {

using zorvane::lang::Value;
using zorvane::utils::motion::Easing;

namespace {

// The finger of a touch event value, or none.
std::shared_ptr<platform::display::TouchEvent> touchOf(const Value& event)
{
    return event.as<platform::display::TouchEvent>();
}

// A missing list holds nothing. The search runs from the back, where new fingers are appended.
bool listHolds(const zorvane::lang::ListPtr& list, int id)
{
    return list && std::find(list->rbegin(), list->rend(), Value(id)) != list->rend();
}

void removeId(const zorvane::lang::ListPtr& list, int id)
{
    if (list) std::erase(*list, Value(id));
}

} // namespace

// Fills the map from display name to field name, so that an attribute set as "Touching IDs"
// reaches `_TouchingIDs`. The button name and the frame have display names that differ between
// carriers, which is why they are parameters.
void nameTouchModel(MenuButton& button, const char* nameDisplay, const char* nameField, const char* frameDisplay)
{
    auto& names = button.nameMap;
    names["Normal Animation"] = "_NormalAnimation";
    names["Pressed Animation"] = "_PressedAnimation";
    names[nameDisplay] = nameField;
    names["ButtonNameX"] = "_ButtonNameX";
    names["ButtonNameY"] = "_ButtonNameY";
    names["Touching IDs"] = "_TouchingIDs";
    names["XtouchMap"] = "_XtouchMap";
    names["YtouchMap"] = "_YtouchMap";
    names["On Self"] = "_OnSelf";
    names["Was Touching"] = "_WasTouching";
    names["Allow Slide"] = "_AllowSlide";
    names["Enable Multi-Touch"] = "_EnableMultiTouch";
    names["TouchBuffer"] = "_TouchBuffer";
    names["RandomNumber"] = "_RandomNumber";
    names["PressAnimation"] = "_PressAnimation";
    names[frameDisplay] = "_frame";
    names["FrameScaleWidth"] = "_FrameScaleWidth";
    names["FrameScaleHeight"] = "_FrameScaleHeight";
    names["Down"] = "_Down";
    names["OnScreen"] = "_OnScreen";
    names["TileWidth"] = "_TileWidth";
}

// With an offset of 40, a screen scale of 2 and an asset scale of 2, stage x 240 becomes (240 -
// 40) / 4 = 50. Both scales must be nonzero.
double MenuButton::gameX(double stageX)
{
    return (stageX - zorvane::Engine::screenOffsetX) / (zorvane::Engine::screenScaleX * zorvane::Engine::SCALE);
}

double MenuButton::gameY(double stageY)
{
    return (stageY - zorvane::Engine::screenOffsetY) / (zorvane::Engine::screenScaleY * zorvane::Engine::SCALE);
}

menu::ActorRef MenuButton::self() const { return ownActor(); }

// Looks the list up again at each touch instead of relying on `_TouchingIDs`, so the finger goes
// into the list the registry holds now. Without a registry the result is null, which the callers
// test for.
zorvane::lang::ListPtr MenuButton::freshList()
{
    zorvane::lang::MapPtr registry = getGameAttribute("touchMap").map();
    return registry ? registry->get(buttonName).list() : nullptr;
}

void MenuButton::setUpRegistry(bool deriveNames)
{
    auto a = self();
    const bool named = !buttonName.empty();
    // An unnamed button takes its actor's id as its name: id 37 gives the entries "37", "37x" and
    // "37y".
    if (!named && a) buttonName = std::to_string(a->getID());
    // An unnamed button derives its X and Y names even when `deriveNames` is false, because names
    // that came without a button name would not belong to the id chosen above.
    if (deriveNames || !named) {
        _ButtonNameX = buttonName + "x";
        _ButtonNameY = buttonName + "y";
    }
    zorvane::lang::MapPtr registry = getGameAttribute("touchMap").map();
    if (!registry) {
        // The page's scene behaviour makes the registry; without one the button keeps its own.
        registry = zorvane::lang::makeMap();
        setGameAttribute("touchMap", Value(registry));
    }
    // Entries already present are kept, so setting up again loses no fingers, and two buttons with
    // the same name share one list and one pair of maps.
    if (!registry->has(buttonName)) registry->set(buttonName, Value(zorvane::lang::makeList()));
    if (!registry->has(_ButtonNameX)) registry->set(_ButtonNameX, Value(zorvane::lang::makeMap()));
    if (!registry->has(_ButtonNameY)) registry->set(_ButtonNameY, Value(zorvane::lang::makeMap()));
}

// Copies references, not contents: a later change made through the registry shows up here as well.
// It relies on `setUpRegistry` having made the entries; with multi-touch off the three members
// stay as they were.
void MenuButton::bindRegistry()
{
    if (!_EnableMultiTouch) return;
    zorvane::lang::MapPtr registry = getGameAttribute("touchMap").map();
    if (!registry) return;
    _TouchingIDs = registry->get(buttonName).list();
    _XtouchMap = registry->get(_ButtonNameX).map();
    _YtouchMap = registry->get(_ButtonNameY).map();
}

void MenuButton::startTemplate(const std::optional<std::string>& shown)
{
    setUpRegistry();
    if (auto a = self(); a && shown) a->setAnimation(*shown);
    bindRegistry();
}

// The handlers are fetched by name, so a carrier has to register them, as registerTouchModel does.
// The step handler hangs on the actor and the touch handlers on the engine, and without either of
// these nothing is attached.
void MenuButton::registerListeners()
{
    auto a = self();
    auto engine = zorvane::Engine::engine;
    if (!a || !engine) return;
    auto me = shared_from_this();
    addListener(a->whenUpdated, zorvane::lang::getMember(me, "_event_Updating"));
    addListener(engine->whenMTStarted, zorvane::lang::getMember(me, "_event_MultiTouch"));
    addListener(engine->whenMTDragged, zorvane::lang::getMember(me, "_event_MultiTouch2"));
    addListener(engine->whenMTEnded, zorvane::lang::getMember(me, "_event_MultiTouch3"));
}

bool MenuButton::inHitBox(double x, double y) const
{
    auto a = self();
    if (!a) return false;
    // An actor at screen x 100, 50 wide, with a buffer of 10 accepts 90 < x < 160; a finger at
    // exactly 90 is outside.
    const double left = a->getScreenX() - _TouchBuffer;
    const double top = a->getScreenY() - _TouchBuffer;
    const double right = a->getScreenX() + a->getWidth() + _TouchBuffer;
    const double bottom = a->getScreenY() + a->getHeight() + _TouchBuffer;
    return left < x && x < right && top < y && y < bottom;
}

bool MenuButton::onScreen(double x, double y) const
{
    return x >= 0 && x <= getScreenWidth() && y >= 0 && y <= getScreenHeight();
}

void MenuButton::_event_MultiTouch(const Value& event)
{
    auto touch = touchOf(event);
    if (!touch || !behaviorEnabled() || !_EnableMultiTouch || !touchGate()) return;
    _TouchingIDs = freshList();
    const int id = touch->touchPointID;
    // An id left by an earlier finger with the same number is forgotten first.
    removeId(_TouchingIDs, id);
    if (_XtouchMap) _XtouchMap->remove(idText(id));
    if (_YtouchMap) _YtouchMap->remove(idText(id));
    const double x = gameX(touch->stageX);
    const double y = gameY(touch->stageY);
    _OnSelf = onScreen(x, y) && inTouchBox(x, y);
    if (_OnSelf) fingerDown();
    if (_OnSelf && _TouchingIDs) _TouchingIDs->push_back(Value(id));
    // The position is stored even for a finger off the button. Being in the list is what counts as
    // a press; the maps merely say where a finger is.
    if (_XtouchMap) _XtouchMap->set(idText(id), Value(x));
    if (_YtouchMap) _YtouchMap->set(idText(id), Value(y));
}

// A drag changes the list in two cases: a finger now inside but not listed may join, and a listed
// one now outside leaves. Otherwise the position alone is updated, which `prune` needs to judge
// the finger at the next step.
void MenuButton::_event_MultiTouch2(const Value& event)
{
    auto touch = touchOf(event);
    if (!touch || !behaviorEnabled() || !_EnableMultiTouch || !touchGate()) return;
    _TouchingIDs = freshList();
    const int id = touch->touchPointID;
    const double x = gameX(touch->stageX);
    const double y = gameY(touch->stageY);
    _OnSelf = onScreen(x, y) && inTouchBox(x, y);
    // Read before the list is changed below, since the comparison of before and now decides
    // between joining and leaving.
    _WasTouching = listHolds(_TouchingIDs, id);
    // A finger that leaves always lets go; one that slides on joins only with "Allow Slide".
    if (_OnSelf && !_WasTouching && _AllowSlide) {
        fingerSlidOn();
        if (_TouchingIDs) _TouchingIDs->push_back(Value(id));
    } else if (!_OnSelf && _WasTouching) {
        fingerSlidOff();
        removeId(_TouchingIDs, id);
    }
    if (_XtouchMap) _XtouchMap->set(idText(id), Value(x));
    if (_YtouchMap) _YtouchMap->set(idText(id), Value(y));
}

void MenuButton::_event_MultiTouch3(const Value& event)
{
    auto touch = touchOf(event);
    if (!touch || !behaviorEnabled() || !_EnableMultiTouch || !touchGate()) return;
    _TouchingIDs = freshList();
    const int id = touch->touchPointID;
    _OnSelf = inTouchBox(gameX(touch->stageX), gameY(touch->stageY));
    _WasTouching = listHolds(_TouchingIDs, id);
    // A listed finger that ends outside without "Allow Slide" stays until the next prune.
    if (_WasTouching && (_OnSelf || _AllowSlide) && fingerLifts()) removeId(_TouchingIDs, id);
    // The position is forgotten whatever happened to the list. An id that stayed listed therefore
    // has no position at the next `prune` and is dropped there.
    if (_XtouchMap) _XtouchMap->remove(idText(id));
    if (_YtouchMap) _YtouchMap->remove(idText(id));
}

void MenuButton::prune()
{
    if (!_TouchingIDs) return;
    auto recorded = [](const zorvane::lang::MapPtr& map, const std::string& key) {
        return map && map->has(key) ? map->get(key).asDouble() : 0.0;
    };
    // One pass over every entry: erasing while walking by index would skip the next one.
    std::erase_if(*_TouchingIDs, [&](const Value& id) {
        // Must be the same text that `idText` gives when positions are stored: finger 3 is found
        // under "3".
        const std::string key = id.toString();
        // A finger whose position is gone has lifted: read as (0, 0) it would stay on a button
        // whose widened box holds that point.
        if (!(_XtouchMap && _XtouchMap->has(key)) || !(_YtouchMap && _YtouchMap->has(key))) return true;
        // The box comes from where the actor is now, so a button that moves away from under a
        // resting finger loses it without any touch event.
        return !inHitBox(recorded(_XtouchMap, key), recorded(_YtouchMap, key));
    });
}

void MenuButton::_event_Updating(double)
{
    if (behaviorEnabled()) update();
}

void MenuButton::update()
{
    if (_EnableMultiTouch && updateGate()) step();
}

void MenuButton::step()
{
    auto a = self();
    if (!a) return;
    // Pruning comes before the gate and the edges, so stale fingers are cleared even in a step
    // that takes no edge, and a release is seen in the same step its last finger is dropped.
    prune();
    if (!edgesOpen()) return;
    // The animation doubles as the record of whether the button is down. `onPress` and `onRelease`
    // have to change it: if `onPress` left the normal animation showing, it would be called again
    // at each step while a finger rests there. An animation that is neither normal nor pressed
    // gives no edge.
    const std::string shown = a->getAnimation();
    const bool empty = !_TouchingIDs || _TouchingIDs->empty();
    if (showsPressed(shown) && empty) onRelease();
    else if (!empty && showsNormal(shown)) onPress();
}

void MenuButton::framePulse(double percent, const char* guardBehavior)
{
    // The frame is looked up only when the pulse runs: one that is dropped changes nothing.
    if (getValueForScene(guardBehavior, "_FrameIsScaling").asBool()) return;
    // When no live frame is found, the one already held in `_frame` is used.
    if (auto frame = menu::lastLiveActorOfType(menu::FRAME_TYPE)) _frame = frame;
    // The shared pulse hands back the frame's scale in percent from before the growth; when it
    // declines to run, the stored width and height keep their last values.
    const auto from = menu::framePulse(guardBehavior, _frame, percent);
    if (!from) return;
    _FrameScaleWidth = from->first;
    _FrameScaleHeight = from->second;
}

void MenuButton::pressClick()
{
    _RandomNumber = randomInt(0, 1);
    menu::playEffect(_RandomNumber == 1 ? 532 : 531);
}

void MenuButton::releaseClick(bool fourChoices)
{
    if (fourChoices) {
        _RandomNumber = randomInt(0, 3);
        const int sounds[] = {533, 624, 534, 625};
        // The mask keeps the index within the four entries; draws of 0 to 3 pass through
        // unchanged.
        menu::playEffect(sounds[static_cast<int>(_RandomNumber) & 3]);
        return;
    }
    _RandomNumber = randomInt(0, 1);
    menu::playEffect(_RandomNumber == 1 ? 534 : 533);
}

void MenuButton::popIn(const std::string& start, std::function<std::string(const MenuButton&)> end)
{
    auto a = self();
    if (!a) return;
    a->setAnimation(start);
    // Both timers hold their targets weakly and test them again on firing, because the button or
    // its actor may be gone before 400 or 700 ms have passed.
    std::weak_ptr<MenuButton> me = std::static_pointer_cast<MenuButton>(shared_from_this());
    menu::after(400, a, [me, end = std::move(end)] {
        auto button = me.lock();
        auto b = button ? button->self() : nullptr;
        if (!b) return;
        b->growTo(1.0, 1.1, 0.3, Easing::elasticOut);
        b->setAnimation(end(*button));
        std::weak_ptr<zorvane::models::Actor> weak = b;
        menu::after(300, b, [weak] {
            if (auto c = weak.lock()) c->growTo(1.0, 1.0, 0.2, Easing::elasticOut);
        });
    });
}

void MenuButton::createBubble(int32_t bubbleType, double above)
{
    auto a = self();
    if (!a) return;
    _PressAnimation = menu::createOnLayerOf(bubbleType, *a);
    if (!_PressAnimation) return;
    _PressAnimation->moveToTop();
    menu::placeBubble(_PressAnimation, *a, above);
    // The bubble stays invisible until something raises its alpha, as `menu::bubbleFlash` does.
    // Until then it is kept in `_PressAnimation`, which is null if it could not be created.
    _PressAnimation->alpha = 0;
}

// The button's position is read when the timer fires, not now, so the bubble lands over a button
// that has moved in the meantime.
void MenuButton::placeBubbleLater(double delay, double above)
{
    std::weak_ptr<MenuButton> me = std::static_pointer_cast<MenuButton>(shared_from_this());
    menu::after(delay, actor.lock(), [me, above] {
        auto button = me.lock();
        auto a = button ? button->self() : nullptr;
        if (a && button->_PressAnimation) menu::placeBubble(button->_PressAnimation, *a, above);
    });
}

} // namespace scripts
