/*
 * Turns the behavior, field and attach lines of the sample texts into records of a Game, and
 * throws SourceError at the first line that breaks a rule. A behaviour has to be defined before
 * its fields, and its fields before an attach line gives them values, since each step looks up
 * what the earlier ones stored. Values from defaults and attach lines pass through one conversion
 * chosen by the field's type. The SourceLog of the text carries what outlives a line: ids to check
 * later and the values already given.
 */
#include "tools/builder/BehaviorSource.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "tools/builder/SourceValue.h"

namespace tools::builder::source {

namespace {

std::string scriptClass(const std::string& name) { return "scripts." + name; }

// The reference points into game.behaviors, so it holds only until readBehaviorDef adds another
// behaviour to that vector.
BehaviorDef& definition(Game& game, const std::string& name)
{
    auto found = std::find_if(game.behaviors.begin(), game.behaviors.end(),
                              [&](const BehaviorDef& b) { return b.classname == scriptClass(name); });
    if (found == game.behaviors.end()) throw SourceError("unknown behaviour \"" + name + "\"");
    return *found;
}

// Used for messages: "scripts.Jump" gives "Jump". A class without a dot comes back whole, because
// npos + 1 wraps to 0, and an id with no definition comes back as its number.
std::string classOf(const Game& game, int32_t id)
{
    for (const BehaviorDef& b : game.behaviors) {
        if (b.id == id) return b.classname.substr(b.classname.find('.') + 1);
    }
    return std::to_string(id);
}

// A resource of one kind by id (-1 for none) or by name.
template <class Kind>
int32_t resourceOf(const std::vector<Kind>& items, const std::string& kind, const std::string& text)
{
    // Text that starts with a digit or a minus sign is read as an id, so a resource whose name
    // starts that way can be reached by its id only. The cast is needed because isdigit is
    // undefined for negative char values.
    const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
    if (number) {
        const int32_t id = integer(text, kind);
        if (id == -1) return id;
        if (std::none_of(items.begin(), items.end(), [&](const Kind& r) { return r.id == id; })) {
            throw SourceError("no " + kind + " " + std::to_string(id));
        }
        return id;
    }
    auto found = std::find_if(items.begin(), items.end(), [&](const Kind& r) { return r.name == text; });
    if (found == items.end()) throw SourceError("no " + kind + " named \"" + text + "\"");
    return found->id;
}

// Names are looked up as in resourceOf, but a number is returned as it stands, without a search in
// game.groups.
int32_t groupOf(const Game& game, const std::string& text)
{
    const bool number = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
    if (number) return integer(text, "group");
    auto found = std::find_if(game.groups.begin(), game.groups.end(), [&](const CollisionGroup& g) { return g.name == text; });
    if (found == game.groups.end()) throw SourceError("no group named \"" + text + "\"");
    return found->id;
}

bool isOneOf(const std::string& type, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return type == n; });
}

// The value as the attribute's type keeps it in the data.
Value fieldValue(const Game& game, const AttributeDef& field, const std::string& raw, SourceLog& log)
{
    const std::string what = "value for " + field.name;
    const std::string& type = field.type;
    // Lists and maps are parsed from the raw text and return before unquoted is applied to it; the
    // remaining types work on the unquoted text.
    if (type == "list" || type == "map") {
        Value value = literal(raw, what);
        if (type == "list" && !value.isList()) throw SourceError(field.name + " is a list: write [ ... ]");
        if (type == "map" && !value.isMap()) throw SourceError(field.name + " is a map: write { ... }");
        return value;
    }
    const std::string text = unquoted(raw);
    if (isOneOf(type, {"text", "control", "animation", "game-attribute"})) return Value(text);
    if (type == "int") return Value(integer(text, what));
    if (type == "float" || type == "number") return Value(real(text, what));
    if (type == "bool" || type == "boolean") {
        if (text != "true" && text != "false") throw SourceError("bad " + what + " \"" + text + "\" (true or false)");
        return Value(text == "true");
    }
    if (type == "color") {
        // The cast keeps the 32 bits, so a colour with its top bit set is stored as a negative
        // number: 0xFF000000 becomes -16777216.
        if (text.starts_with("#")) return Value(static_cast<int32_t>(colourOf(text)));
        return Value(integer(text, what));
    }
    if (type == "actorgroup") return Value(groupOf(game, text));
    if (type == "sound") return Value(resourceOf(game.sounds, "sound", text));
    if (type == "actortype") return Value(resourceOf(game.actorTypes, "actor type", text));
    if (type == "font") return Value(resourceOf(game.fonts, "font", text));
    // actor, joint, region, scene: ids checked once the scene or every scene is read
    const int32_t id = integer(text, what);
    // -1 names nothing and needs no later check. Any other id is logged with the current line, so
    // log.line must be set before the entry is read.
    if (id != -1) log.references.push_back({type, id, log.line});
    return Value(id);
}

// The engine starts the behaviours of an actor type or a scene in the text order of their ids
// ("11" before "3"), whatever order the data lists them in.
void checkStartOrder(const Game& game, const AttachTarget& target, const BehaviorDef& added)
{
    // The new id is compared as text with each id already there, which keeps the list sorted one
    // addition at a time. With 11 present, adding 3 passes because "3" is not before "11"; with 3
    // present, adding 11 is refused. Ids have to be attached as 11, then 3.
    std::vector<int32_t> ids;
    for (const Snippet& s : *target.snippets) ids.push_back(s.id);
    // The event script is started among the behaviours, so its id takes part in the comparison
    // too. A negative id means there is none.
    if (target.eventSnippetID && *target.eventSnippetID >= 0) ids.push_back(*target.eventSnippetID);
    for (int32_t id : ids) {
        if (std::to_string(added.id) < std::to_string(id)) {
            throw SourceError(classOf(game, added.id) + " (id " + std::to_string(added.id) + ") would start before " +
                              classOf(game, id) + " (id " + std::to_string(id) +
                              "): behaviours start in the text order of their ids");
        }
    }
}

// An event script fills a single slot instead of joining the snippet list. A null pointer means
// the target has no such slot, and a negative id means the slot is free. Attaching the same event
// script a second time is therefore refused, while an ordinary behaviour may be named by several
// attach lines.
void attachEvent(Game& game, const AttachTarget& target, const Line& line, const BehaviorDef& def)
{
    if (!target.eventSnippetID) throw SourceError("an event script belongs to an actor type or a scene, not to " + target.what);
    if (!line.fields.empty()) throw SourceError("an event script takes no values");
    if (*target.eventSnippetID >= 0) {
        throw SourceError(target.what + " already has the event script " + classOf(game, *target.eventSnippetID));
    }
    // Checked before the slot is written, so a refused line leaves the target as it was.
    if (target.ordered) checkStartOrder(game, target, def);
    *target.eventSnippetID = def.id;
}

} // namespace

// readFieldDef accepts these names and no others. A name added here also needs its branch in
// fieldValue; without one its values are read as integer ids and logged as references.
const std::vector<std::string>& attributeTypes()
{
    static const std::vector<std::string> types = {"int",   "float",      "number",  "bool",      "boolean", "text",
                                                   "color", "actorgroup", "sound",   "actortype", "font",    "scene",
                                                   "actor", "joint",      "region",  "control",   "animation",
                                                   "game-attribute",      "list",    "map"};
    return types;
}

void readBehaviorDef(Game& game, const Line& line)
{
    const int32_t id = integer(line.word(1, "id"), "id");
    freshId(game.behaviors, id, "behaviour");
    const std::string& name = line.word(2, "class");
    if (std::any_of(game.behaviors.begin(), game.behaviors.end(), [&](const BehaviorDef& b) { return b.classname == scriptClass(name); })) {
        throw SourceError("duplicate behaviour class \"" + name + "\"");
    }
    // The definition is filled apart and added last, so an option that throws leaves no half-read
    // behaviour in the game.
    BehaviorDef def;
    def.id = id;
    def.classname = scriptClass(name);
    def.name = textOption(line, "name", name);
    def.type = choiceOption(line, "kind", {"actor", "scene"}, "actor");
    def.attachedEvent = flag(line, "event", false);
    game.behaviors.push_back(std::move(def));
}

void readFieldDef(Game& game, const Line& line, SourceLog& log)
{
    BehaviorDef& def = definition(game, line.word(1, "behaviour class"));
    AttributeDef field;
    field.name = line.word(2, "field name");
    if (std::any_of(def.attributes.begin(), def.attributes.end(), [&](const AttributeDef& a) { return a.name == field.name; })) {
        throw SourceError("duplicate field \"" + field.name + "\"");
    }
    field.type = line.word(3, "type");
    const auto& types = attributeTypes();
    if (std::find(types.begin(), types.end(), field.type) == types.end()) {
        throw SourceError("unknown attribute type \"" + field.type + "\"");
    }
    // The words are the entry name, class, field, type and default, so a sixth word has no
    // meaning.
    if (line.words.size() > 5) throw SourceError("unexpected \"" + line.words[5] + "\" after the default value");
    // The count before the insertion is the next id: with two fields present the new one gets 2.
    // Values refer to fields by this id, so reordering the field lines changes what each id means.
    field.id = static_cast<int32_t>(def.attributes.size());
    field.order = field.id;
    field.fullname = textOption(line, "label", field.name);
    field.hidden = flag(line, "hidden", false);
    // The default is converted like an attached value: a sound or font it names must already be in
    // the game, and a scene id is logged for the later check.
    if (line.words.size() == 5) field.defaultValue = fieldValue(game, field, line.words[4], log);
    def.attributes.push_back(std::move(field));
}

void attach(Game& game, const AttachTarget& target, const Line& line, SourceLog& log)
{
    const std::string& name = line.word(2, "behaviour class");
    const BehaviorDef& def = definition(game, name);
    if (line.words.size() > 3) throw SourceError("unexpected \"" + line.words[3] + "\" (values are <field>=<value>)");
    if (def.type != target.kind) throw SourceError(name + " is " + (def.type == "scene" ? "a scene" : "an actor") + " behaviour");
    if (def.attachedEvent) return attachEvent(game, target, line, def);

    std::vector<Snippet>& snippets = *target.snippets;
    auto placed = findId(snippets, def.id);
    // A behaviour already in the list keeps its place and takes further values, so only a new one
    // is checked for order. The iterator is taken again after push_back, which may have moved the
    // vector's storage.
    if (placed == snippets.end()) {
        if (target.ordered) checkStartOrder(game, target, def);
        snippets.push_back({.id = def.id});
        placed = snippets.end() - 1;
    }
    for (const auto& entry : line.fields) {
        const std::string& fieldName = entry.first;
        const std::string& raw = entry.second;
        auto field = std::find_if(def.attributes.begin(), def.attributes.end(), [&](const AttributeDef& a) { return a.name == fieldName; });
        if (field == def.attributes.end()) throw SourceError(name + " has no field \"" + fieldName + "\"");
        // The log outlives the line, so a repeat is caught across attach lines as well. The
        // target's text is part of the key: the same field may be given once for an actor type and
        // once for a placed actor.
        if (!log.given.insert({target.what, def.id, field->id}).second) throw SourceError("the value of " + fieldName + " is given twice");
        Property value{.id = field->id, .type = field->type, .value = fieldValue(game, *field, raw, log)};
        auto earlier = findId(placed->properties, field->id);
        if (earlier != placed->properties.end()) *earlier = std::move(value); // the type's value, in a placed actor's copy
        else placed->properties.push_back(std::move(value));
    }
}

void customise(ActorInstance& actor, const ActorType& type)
{
    // A second copy would overwrite the values that attach lines have since put into the actor's
    // own list.
    if (actor.customized) return;
    actor.customized = true;
    actor.snippets = type.snippets;
    // The event script joins the copy as an ordinary snippet without values, unless the list
    // already holds that id.
    if (type.eventSnippetID >= 0 && findId(actor.snippets, type.eventSnippetID) == actor.snippets.end()) {
        actor.snippets.push_back({.id = type.eventSnippetID});
    }
}

// A null `out` means the caller does not collect scene references. References of the other types
// are passed over here.
void keepSceneReferences(const SourceLog& log, std::vector<SceneReference>* out)
{
    if (!out) return;
    for (const SourceLog::Reference& r : log.references) {
        if (r.type == "scene") out->push_back({log.file, r.line, r.id});
    }
}

} // namespace tools::builder::source
