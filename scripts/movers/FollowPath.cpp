/*
 * Steers an actor along a list of node texts by setting its velocity in its updates. An update
 * turns `_CurrentNode` into an index, parses that node into `_XY`, measures the way from the
 * reference point, and either heads for the node or stands and moves the index on. The custom
 * blocks store the same text form that the parsing reads, so nodes added while running are treated
 * like those already listed. One class serves every row of a constant table, which sets the class
 * name, the anchor and whether the path can be drawn.
 */
#include "scripts/movers/FollowPath.h"

#include "scripts/movers/MoverSupport.h"
#include "zorvane/graphics/G.h"
#include "zorvane/lang/Function.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/models/Actor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scripts::movers {

using zorvane::lang::Value;

enum class Anchor { Centre, Corner };

struct FollowPathRow {
    const char* className;
    Anchor anchor;
    bool drawsPath;
};

namespace {

// Objects and factories keep references to these entries, so the table needs static storage.
constexpr FollowPathRow FOLLOW_PATH_ROWS[] = {
    {"Design_105_105_FollowPath", Anchor::Centre, true},
    {"Design_117_117", Anchor::Centre, false},
    {"Design_106_106", Anchor::Corner, false},
};

constexpr double DEGREES = 57.29577951308402;

// A number a script passes to a custom block, read as an operation's argument is: null and
// kinds that are no number read 0.
double numberArgument(const Value& v) { return v.isNumber() || v.isString() || v.isBool() ? v.asDouble() : 0.0; }

} // namespace

std::vector<double> nodeParts(const Value& element)
{
    const std::string text = element.isString() ? element.string() : element.toString();
    std::vector<double> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = text.find(',', begin);
        // Added before the test for another comma, so the result is never empty: "40,60,5" gives
        // 40, 60 and 5. The drawing relies on this when it reads part 0 unchecked.
        parts.push_back(Value(text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin)).asDouble());
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    return parts;
}

FollowPath::FollowPath(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const Value& engine,
                       const FollowPathRow& row)
    : GameActorScript(placeholder, actor, engine), row(row)
{
    const char* names[][2] = {
        {"Actor", "actor"},         {"Coordinates", "_Coordinates"},   {"X", "_XVar"},
        {"Y", "_YVar"},             {"XY", "_XY"},                     {"Previous X", "_PreviousX"},
        {"Previous Y", "_PreviousY"}, {"First", "_First"},             {"Loop", "_Loop"},
        {"First X", "_FirstX"},     {"First Y", "_FirstY"},            {"Distance X", "_DistanceX"},
        {"Distance Y", "_DistanceY"}, {"Distance", "_Distance"},       {"Direction", "_Direction"},
        {"Default Speed", "_DefaultSpeed"}, {"Current Node", "_CurrentNode"}, {"Current Speed", "_CurrentSpeed"},
        {"Jump to Start", "_JumptoStart"},
    };
    for (const auto& [display, field] : names) nameMap[display] = field;
}

// The anchor must be the one `init` uses for its jump, or the actor would start beside the first
// node.
double FollowPath::referenceX() const
{
    auto a = ownActor();
    if (!a) return 0;
    return row.anchor == Anchor::Centre ? a->getXCenter() : a->getX();
}

double FollowPath::referenceY() const
{
    auto a = ownActor();
    if (!a) return 0;
    return row.anchor == Anchor::Centre ? a->getYCenter() : a->getY();
}

// `_XY` is replaced on each call and shared by the update and the drawing, so each parses again
// before reading it. A part that is NaN still counts toward the two.
bool FollowPath::parse(const Value& node)
{
    _XY = zorvane::lang::makeList();
    for (double part : nodeParts(node)) _XY->push_back(Value(part));
    return _XY->size() >= 2;
}

void FollowPath::tell(const std::string& what) const { zorvane::lang::trace(std::string(row.className) + ": " + what); }

void FollowPath::refuse(const std::string& what)
{
    if (what == lastRefusal) return;
    lastRefusal = what;
    tell(what);
}

std::size_t FollowPath::currentIndex()
{
    if (!std::isfinite(_CurrentNode) || _CurrentNode < 0) {
        refuse("the current node " + Value(_CurrentNode).toString() + " is no index; the path starts over");
        _CurrentNode = 0;
    }
    const std::size_t count = nodeCount();
    // Compared as a double before the cast, which a huge value would overflow; such a value reads
    // as `count`, past the end. With 5 nodes, 2.7 reads as index 2.
    return _CurrentNode >= static_cast<double>(count) ? count : static_cast<std::size_t>(_CurrentNode);
}

void FollowPath::stand()
{
    if (auto a = ownActor()) a->setVelocity(0, 0);
}

void FollowPath::init()
{
    auto a = ownActor();
    if (!a) return;
    a->makeAlwaysSimulate();
    _CurrentNode = 0;
    if (_JumptoStart && nodeCount() > 0 && parse(_Coordinates->front())) {
        const double x = (*_XY)[0].asDouble(), y = (*_XY)[1].asDouble();
        if (!usable(x) || !usable(y)) {
            refuse("the first node " + _Coordinates->front().toString() + " is no place; the actor starts where it stands");
        } else if (row.anchor == Anchor::Centre) {
            // `setX` places the left edge, so half the width comes off: a node at x 100 and a
            // width of 32 give 84, which puts the centre on 100.
            a->setX(x - a->getWidth() / 2);
            a->setY(y - a->getHeight() / 2);
        } else {
            a->setX(x);
            a->setY(y);
        }
    }
    addListener(a->whenUpdated, zorvane::lang::getMember(shared_from_this(), "_event_Updated"));
    if (row.drawsPath) addListener(a->whenDrawing, zorvane::lang::getMember(shared_from_this(), "_event_Drawing"));
}

void FollowPath::_event_Updated(double)
{
    auto a = ownActor();
    if (!behaviorEnabled() || !a) return;
    const std::size_t count = nodeCount();
    // The velocity from an earlier step would carry the actor on after the path is cleared, so it
    // is stopped here.
    if (count == 0) return stand();
    std::size_t index = currentIndex();
    // Wraps within the same update: after the last of 3 nodes `_CurrentNode` is 3, becomes 0, and
    // node 0 is approached at once.
    if (_Loop && index >= count) {
        _CurrentNode = 0;
        index = 0;
    }
    // Without a loop the index stays at the end, and reaching the last node has already stopped
    // the actor. A node appended later is still picked up: after 3 nodes, the fourth has index 3.
    if (index >= count) return;
    const Value node = (*_Coordinates)[index];
    if (!parse(node)) return;
    _XVar = (*_XY)[0].asDouble();
    _YVar = (*_XY)[1].asDouble();
    // A third part overrides the default even when it is 0. `_DefaultSpeed` is read in each step,
    // so a change to it acts on the node being approached.
    _CurrentSpeed = _XY->size() >= 3 ? (*_XY)[2].asDouble() : _DefaultSpeed;
    if (!usableSpeed(_CurrentSpeed)) {
        refuse("the speed " + Value(_CurrentSpeed).toString() + " toward node " + node.toString() + " is none; it stands");
        _CurrentSpeed = 0;
    }
    _DistanceX = _XVar - referenceX();
    _DistanceY = _YVar - referenceY();
    // A node 30 pixels across and 40 along y from the reference point gives a distance of 50 and a
    // direction of about 53.13 degrees.
    _Distance = std::sqrt(_DistanceX * _DistanceX + _DistanceY * _DistanceY);
    _Direction = std::atan2(_DistanceY, _DistanceX) * DEGREES;
    // A place that is no number, or lies beyond the world, counts as reached at once.
    const bool reachable = usable(_XVar) && usable(_YVar);
    if (!reachable) refuse("the node " + node.toString() + " is no place; it is passed by");
    if (reachable && _Distance > 0) {
        // At speed 10, a node 50 pixels away gives 10 and one 4 pixels away gives 4, or 0.4 pixels
        // per logic step. Speed 0 holds the actor short of the node, and the index does not move
        // on.
        a->setVelocity(_Direction, std::min(_CurrentSpeed, _Distance));
        return;
    }
    stand();
    _CurrentNode = _CurrentNode + 1;
}

void FollowPath::_event_Drawing(const Value& g, double, double)
{
    auto graphics = g.as<zorvane::graphics::G>();
    if (!behaviorEnabled() || !graphics) return;
    const auto pen = debugPen();
    if (!pen) return;
    graphics->strokeColor = pen->colour;
    graphics->strokeSize = pen->size;
    graphics->translateToScreen();
    // Nodes are scene positions, so the view's origin is taken off each: x 500 with the view at
    // 300 is drawn at 200.
    const double left = getScreenX(), top = getScreenY();
    _First = true;
    const std::size_t count = nodeCount();
    for (std::size_t i = 0; i < count; ++i) {
        // The result is ignored on purpose of drawing: a node with a single part appears at y 0,
        // although the update does not steer toward it.
        parse((*_Coordinates)[i]);
        const double x = (*_XY)[0].asDouble();
        const double y = _XY->size() >= 2 ? (*_XY)[1].asDouble() : 0.0;
        if (_First) {
            _First = false;
            _FirstX = _PreviousX = x;
            _FirstY = _PreviousY = y;
        } else {
            _XVar = x;
            _YVar = y;
            graphics->drawLine(_PreviousX - left, _PreviousY - top, _XVar - left, _YVar - top);
            _PreviousX = _XVar;
            _PreviousY = _YVar;
        }
        graphics->fillCircle(x - left, y - top, pen->thickness);
    }
    if (_Loop && count > 0) graphics->drawLine(_PreviousX - left, _PreviousY - top, _FirstX - left, _FirstY - top);
}

void FollowPath::addNode(const char* block, const Value& x, const Value& y, const Value* speed)
{
    const double nx = numberArgument(x), ny = numberArgument(y);
    if (!usable(nx) || !usable(ny)) {
        // Uses `tell` and not `refuse`, so repeated identical calls are each traced.
        tell(std::string(block) + " refused: " + x.toString() + "," + y.toString() + " is no place");
        return;
    }
    // Built from the numbers read, not from the raw arguments, so a null x is stored as 0.
    std::string text = Value(nx).toString() + "," + Value(ny).toString();
    if (speed) {
        double s = numberArgument(*speed);
        if (!usableSpeed(s)) {
            tell(std::string(block) + ": the speed " + speed->toString() + " is none; the node takes 0");
            s = 0;
        }
        text += "," + Value(s).toString();
    }
    if (!_Coordinates) _Coordinates = zorvane::lang::makeList();
    _Coordinates->push_back(Value(std::move(text)));
}

void FollowPath::_customBlock_AddNode(const Value& x, const Value& y) { addNode("AddNode", x, y, nullptr); }

void FollowPath::_customBlock_AddNodeWithCustomSpeed(const Value& x, const Value& y, const Value& speed)
{
    addNode("AddNodeWithCustomSpeed", x, y, &speed);
}

void FollowPath::_customBlock_ClearPath()
{
    if (_Coordinates) _Coordinates->clear();
    // Without this reset, a path that does not loop would skip new nodes below the old index.
    _CurrentNode = 0;
}

void registerFollowPaths()
{
    using T = RowOf<FollowPath>;
    for (const FollowPathRow& row : FOLLOW_PATH_ROWS) {
        auto builder = rowClass<T>(row.className, false, [&row](const zorvane::lang::Args& args) {
            return std::make_shared<T>(0, scriptActorArg(args), Value(), row);
        });
        builder ZV_FIELD(T, _Coordinates) ZV_FIELD(T, _XVar) ZV_FIELD(T, _YVar) ZV_FIELD(T, _XY) ZV_FIELD(T, _PreviousX)
            ZV_FIELD(T, _PreviousY) ZV_FIELD(T, _First) ZV_FIELD(T, _Loop) ZV_FIELD(T, _FirstX) ZV_FIELD(T, _FirstY)
                ZV_FIELD(T, _DistanceX) ZV_FIELD(T, _DistanceY) ZV_FIELD(T, _Distance) ZV_FIELD(T, _Direction)
                    ZV_FIELD(T, _DefaultSpeed) ZV_FIELD(T, _CurrentNode) ZV_FIELD(T, _CurrentSpeed) ZV_FIELD(T, _JumptoStart)
                        ZV_METHOD(T, _event_Updated) ZV_METHOD(T, _customBlock_AddNode)
                            ZV_METHOD(T, _customBlock_AddNodeWithCustomSpeed) ZV_METHOD(T, _customBlock_ClearPath);
        // Matches `init`, which subscribes the drawing handler for the same rows.
        if (row.drawsPath) builder ZV_METHOD(T, _event_Drawing);
        finishClass(builder);
    }
}

} // namespace scripts::movers
