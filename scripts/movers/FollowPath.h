#pragma once

#include "scripts/ScriptFrame.h"

#include "zorvane/lang/Value.h"

#include <string>
#include <vector>

namespace scripts::movers {

struct FollowPathRow;

// The numbers of a node text "x,y[,speed]": split at every ",", each part read as a decimal
// number from its start (blanks skipped, the rest ignored; a part that begins with no number
// is NaN). An element that is not a text is read in its text form.
std::vector<double> nodeParts(const zorvane::lang::Value& element);

// Drives its actor from node to node of `_Coordinates` (scene pixels, the speed toward each
// node in velocity units: 10 moves a pixel per logic step), steering the row's reference point,
// the centre or the top-left corner, straight at the node being approached. Within `speed`
// pixels of a node the speed follows the remaining distance, so the actor slows down onto it;
// it rests one step on every node it reaches, then heads for the next, starting over at the
// first when `_Loop` is on. Nodes can be appended and the path cleared at run time. A node
// whose place is no usable number counts as reached at once; a speed that is none (NaN, an
// infinity, negative, huge) is traced and taken as 0. The three behaviours are rows of one
// class; each script answers the class of its row.
class FollowPath : public GameActorScript {
public:
    FollowPath(int placeholder, const zorvane::behavior::ScriptActorPtr& actor, const zorvane::lang::Value& engine,
               const FollowPathRow& row);

    zorvane::lang::ListPtr _Coordinates;
    double _XVar = 0;
    double _YVar = 0;
    zorvane::lang::ListPtr _XY;
    double _PreviousX = 0;
    double _PreviousY = 0;
    bool _First = false;
    bool _Loop = true;
    double _FirstX = 0;
    double _FirstY = 0;
    double _DistanceX = 0;
    double _DistanceY = 0;
    double _Distance = 0;
    double _Direction = 0;
    double _DefaultSpeed = 10;
    double _CurrentNode = 0;
    double _CurrentSpeed = 0;
    bool _JumptoStart = true;

    void init() override;
    void _event_Updated(double elapsed);
    // The path for debugging, when the scene's "Game Debugger" asks for it: the FollowPath row.
    void _event_Drawing(const zorvane::lang::Value& g, double x, double y);
    void _customBlock_AddNode(const zorvane::lang::Value& x, const zorvane::lang::Value& y);
    void _customBlock_AddNodeWithCustomSpeed(const zorvane::lang::Value& x, const zorvane::lang::Value& y,
                                             const zorvane::lang::Value& speed);
    void _customBlock_ClearPath();

    const FollowPathRow& row; // an entry of the constant table

private:
    double referenceX() const;
    double referenceY() const;
    // Parses a node into `_XY`; false when it has fewer than two parts.
    bool parse(const zorvane::lang::Value& node);
    std::size_t nodeCount() const { return _Coordinates ? _Coordinates->size() : 0; }
    // `_CurrentNode` as an index; a value written by name that is none is traced and reads 0.
    std::size_t currentIndex();
    void stand();
    // Appends "x,y" or "x,y,speed" for the custom block `block`; a place that is no usable
    // number is refused, a speed that is none goes in as 0, both traced.
    void addNode(const char* block, const zorvane::lang::Value& x, const zorvane::lang::Value& y,
                 const zorvane::lang::Value* speed);
    void tell(const std::string& what) const;
    // Traces `what` unless it was the refusal traced last.
    void refuse(const std::string& what);

    std::string lastRefusal; // the refusal traced last, so a node refused every step is told once
};

void registerFollowPaths();

} // namespace scripts::movers
