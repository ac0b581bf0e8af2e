#pragma once
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tools/builder/GameDescription.h"
#include "tools/builder/SampleSource.h"
#include "tools/builder/SourceLine.h"

// The behaviour entries of the sample sources:
//   behavior <id> <class> name= kind=actor|scene event=true|false    (game text)
//   field    <class> <field name> <type> [<default>] label= hidden=   (game text)
//   attach   <target> <class> <field>=<value> ...                    (game and scene texts)
// A behaviour is named by its class everywhere after its definition; its script class is
// "scripts.<class>". Fields get the attribute ids 0, 1, 2 ... in the order they are listed.
namespace tools::builder::source {

// The attribute type names the engine converts values by; any other reads as null.
const std::vector<std::string>& attributeTypes();

// What one source file has read so far beyond the game itself.
struct SourceLog {
    int line = 0;
    std::string file;
    // The line read now, for an entry that a later one may have to point back at.
    SourcePlace place() const { return {file, line}; }
    // Values that name something checked once more is known: placed actors, regions and
    // joints at the end of a scene text, scenes once every text is read.
    struct Reference {
        std::string type; // "actor", "region", "joint" or "scene"
        int32_t id = 0;
        int line = 0;
    };
    std::vector<Reference> references;
    // (target, behaviour id, attribute id) of every value an attach line gave, so that a value
    // given twice is refused while a later line may add values to the same behaviour.
    std::set<std::tuple<std::string, int32_t, int32_t>> given;
};

// Where an attach line puts its behaviour.
struct AttachTarget {
    std::string what;                // "actor type 3", "the scene", "actor 5": for messages and the log
    std::string kind;                // "actor" or "scene": a behaviour of the other kind is refused
    std::vector<Snippet>* snippets;  // not owned; the target's list
    int32_t* eventSnippetID;         // not owned; null where no event script may go
    bool ordered;                    // the list must be in the order the engine starts it
};

void readBehaviorDef(Game& game, const Line& line);
void readFieldDef(Game& game, const Line& line, SourceLog& log);
// `line.words[2]` is the class; the values follow as options.
void attach(Game& game, const AttachTarget& target, const Line& line, SourceLog& log);
// Gives a placed actor its own copy of its type's behaviours, event script included, once:
// the engine uses a customised placement's list in place of the type's, so values of its own
// must come with everything else the type has.
void customise(ActorInstance& actor, const ActorType& type);
// The log's scenes as references for readSampleSources.
void keepSceneReferences(const SourceLog& log, std::vector<SceneReference>* out);

} // namespace tools::builder::source
