#!/usr/bin/env python3
"""Generates the MBS record view classes, the engine schema and the round-trip test from one table.

Run from the repository root: python3 tools/mbs/views.py
Edit RECORDS below, never the generated files. Field offsets are not listed: the type descriptors
compute them at start-up, and the generated test checks each record size against SIZE.
"""
import os
import re

# typecode name package parent size: field:type ...   (own fields only, in declaration order)
# types: bool int float string dynamic ints (list of int) dyns (list of dynamic)
#        [Mbs...] (list of records) @MbsPoint (inline point)
RECORDS = """
7 MbsHeader mbs.core.header - 24: version:int typeTableHash:int typeTablePointer:int stringTablePointer:int root:dynamic
8 MbsTypeInfo mbs.core.header - 16: name:string parent:string fieldsPointer:int size:int
9 MbsFieldInfo mbs.core.header - 12: name:string type:string fieldAddress:int
10 MbsResource . - 16: atlasID:int description:string id:int name:string
11 MbsBackground . MbsResource 51: readableImages:bool durations:ints height:int numFrames:int repeats:bool resized:bool width:int xParallaxFactor:float xVelocity:float yParallaxFactor:float yVelocity:float
12 MbsCustomBlock . MbsResource 49: blocktag:string blocktype:string code:string global:bool gui:string message:string returnType:string snippetID:int blanks:[MbsBlank]
13 MbsBlank . - 8: name:string type:string
14 MbsFont . MbsResource 34: alphabet:string readableImages:bool height:int offsets:string prerendered:bool rowHeight:int
15 MbsMusic . MbsResource 30: loop:bool pan:int stream:bool type:string volume:int
16 MbsActorType actortype MbsResource 70: angularDamping:float autoScale:bool bodyType:int continuous:bool eventSnippetID:int fixedRotation:bool friction:float groupID:int ignoreGravity:bool inertia:float linearDamping:float mass:float pausable:bool physicsMode:int restitution:float sprite:int isStatic:bool snippets:[MbsSnippet]
17 MbsSprite actortype MbsResource 33: defaultAnimation:int readableImages:bool height:int width:int animations:[MbsAnimation]
18 MbsAnimation actortype - 50: across:int down:int durations:ints height:int id:int loop:bool name:string numFrames:int originX:int originY:int sync:bool version:int width:int shapes:[MbsAnimShape]
19 MbsAnimShape actortype - 33: shape:dynamic density:float friction:float groupID:int id:int name:string restitution:float sensor:bool
20 MbsGame game - 24: shapes:[MbsCollisionShape] atlases:[MbsAtlas] autotileFormats:[MbsAutotileFormat] groups:[MbsCollisionGroup] cgroups:[MbsCollisionPair] gameAttributes:[MbsMapElement]
21 MbsAtlas game - 13: id:int name:string members:ints allScenes:bool
22 MbsCollisionShape game - 8: id:int points:[MbsPoint]
23 MbsCollisionGroup game - 8: id:int name:string
24 MbsCollisionPair game - 8: group1:int group2:int
25 MbsSceneHeader scene - 12: id:int name:string description:string
26 MbsTileset scene MbsResource 37: across:int down:int readableImages:bool tileWidth:int tileHeight:int tiles:[MbsTile]
27 MbsTile scene - 32: collision:int metadata:string durations:ints frames:int id:int order:int autotile:int autotileMerge:ints
28 MbsScene scene - 113: retainAtlases:bool depth:int description:string eventSnippetID:int extendedHeight:int extendedWidth:int extendedX:int extendedY:int format:string gravityX:float gravityY:float height:int id:int name:string revision:string savecount:int tileDepth:int tileHeight:int tileWidth:int type:string width:int actorInstances:[MbsActorInstance] atlasMembers:ints layers:dyns joints:dyns regions:[MbsRegion] snippets:[MbsSnippet] terrain:[MbsWireframe] terrainRegions:[MbsTerrainRegion]
29 MbsActorInstance scene - 49: angle:float aid:int customized:bool groupID:int id:int name:string scaleX:float scaleY:float x:int y:int z:int orderInLayer:int snippets:[MbsSnippet]
30 MbsColorBackground scene.layers - 4: color:int
31 MbsGradientBackground scene.layers - 8: color1:int color2:int
32 MbsLayer scene.layers - 30: id:int name:string order:int opacity:int blendmode:string scrollFactorX:float scrollFactorY:float visible:bool locked:bool
33 MbsInteractiveLayer scene.layers MbsLayer 34: color:int
34 MbsImageBackground scene.layers MbsLayer 35: resourceID:int customScroll:bool
35 MbsJoint scene.physics - 17: id:int name:string actor1:int actor2:int collide:bool
36 MbsStickJoint scene.physics MbsJoint 25: damping:float frequency:float
37 MbsHingeJoint scene.physics MbsJoint 35: limit:bool motor:bool lower:float upper:float torque:float speed:float
38 MbsSlidingJoint scene.physics MbsJoint 43: limit:bool motor:bool lower:float upper:float force:float speed:float x:float y:float
39 MbsRegion scene.physics - 28: color:int id:int name:string shape:dynamic x:int y:int
40 MbsTerrainRegion scene.physics MbsRegion 32: groupID:int
41 MbsPoint shape - 8: x:float y:float
42 MbsShape shape - 0:
43 MbsCircle shape MbsShape 12: position:@MbsPoint radius:float
44 MbsPolygon shape MbsShape 4: points:[MbsPoint]
45 MbsPolyRegion shape MbsPolygon 12: width:int height:int
46 MbsWireframe shape MbsPolygon 12: position:@MbsPoint
47 MbsSnippetDef snippet - 50: attachedEvent:bool actorID:int classname:string description:string design:bool drawOrder:int id:int name:string packageName:string sceneID:int type:string attributes:[MbsAttributeDef] blocks:[MbsBlock] events:[MbsEvent]
48 MbsAttributeDef snippet - 37: type:string defaultValue:dynamic description:string dropdown:string fullname:string hidden:bool id:int name:string order:int
49 MbsBlock snippet - 12: type:string id:int blockID:int
50 MbsEvent snippet - 18: displayName:string enabled:bool id:int name:string order:int repeats:bool
51 MbsSnippet snippet - 9: enabled:bool id:int properties:[MbsAttribute]
52 MbsAttribute snippet - 16: id:int type:string value:dynamic
53 MbsMapElement snippet - 12: key:string value:dynamic
54 MbsAutotileFormat game.autotile - 24: id:int name:string across:int down:int corners:[MbsCorners] flags:ints
55 MbsCorners game.autotile - 32: topLeft:@MbsPoint topRight:@MbsPoint bottomLeft:@MbsPoint bottomRight:@MbsPoint
"""

SCALARS = {
    "bool": ("bool", "readBool", "writeBool", "BOOLEAN"),
    "int": ("int32_t", "readInt", "writeInt", "INTEGER"),
    "float": ("double", "readFloat", "writeFloat", "FLOAT"),
    "string": ("std::string", "readString", "writeString", "STRING"),
}
BANNER = "// Generated by tools/mbs/views.py from its record table; edit the table there, not this file.\n"


class Record:
    def __init__(self, line):
        head, _, fields = line.partition(":")
        code, self.name, package, self.parent, size = head.split()
        self.code, self.size = int(code), int(size)
        self.parent = None if self.parent == "-" else self.parent
        if package.startswith("mbs."):
            self.namespace, self.folder = package.replace(".", "::"), package.replace(".", "/")
        else:
            sub = "" if package == "." else package
            self.namespace = "zorvane::io::mbs" + ("::" + sub.replace(".", "::") if sub else "")
            self.folder = "zorvane/io/mbs" + ("/" + sub.replace(".", "/") if sub else "")
        self.fields = [tuple(f.split(":", 1)) for f in fields.split()]

    @property
    def qualified(self):
        return "::" + self.namespace + "::" + self.name

    @property
    def descriptor(self):
        return "MBS_" + re.sub(r"(?<!^)(?=[A-Z])", "_", self.name[3:]).upper()

    @property
    def header(self):
        return f"{self.folder}/{self.name}.h"


RECS = {r.name: r for r in (Record(l) for l in RECORDS.strip().splitlines())}


def cap(name):
    return name[0].upper() + name[1:]


def list_type(kind):
    if kind == "ints":
        return "::mbs::io::MbsIntList"
    if kind == "dyns":
        return "::mbs::io::MbsDynamicList"
    return f"::mbs::io::MbsListOf<{RECS[kind[1:-1]].qualified}>"


def referenced(rec):
    names = [k[1:-1] for _, k in rec.fields if k.startswith("[")]
    names += [k[1:] for _, k in rec.fields if k.startswith("@")]
    return sorted(set(names))


def gen_header(rec):
    base = RECS[rec.parent].qualified if rec.parent else "::mbs::core::MbsObject"
    includes = ["mbs/core/ComposedType.h", "mbs/core/MbsObject.h", "mbs/io/MbsDynamic.h",
                "mbs/io/MbsDynamicHelper.h", "mbs/io/MbsIO.h", "mbs/io/MbsListBase.h"]
    if rec.parent:
        includes.append(RECS[rec.parent].header)
    includes += [RECS[n].header for n in referenced(rec)]
    out = [BANNER, "#pragma once\n#include <cstdint>\n#include <memory>\n#include <string>\n\n"]
    out += [f'#include "{i}"\n' for i in includes]
    out.append(f"\nnamespace {rec.namespace} {{\n\n")
    out.append(f"// View of one {rec.name} record ({rec.size} bytes); getters read in place at each call.\n")
    out.append(f"class {rec.name} : public {base} {{\npublic:\n")
    out.append(f"    // Descriptors live in the type store for the whole run; set by initializeType.\n")
    out.append(f"    static inline ::mbs::core::ComposedType* {rec.descriptor} = nullptr;\n")
    for fname, _ in rec.fields:
        out.append(f"    static inline ::mbs::core::MbsField* {fname} = nullptr;\n")
    out.append(f"\n    explicit {rec.name}(::mbs::io::MbsIO& data);\n")
    out.append("    static void initializeType();\n")
    out.append(f"    static ::mbs::core::ComposedType* staticType()\n    {{\n        initializeType();\n"
               f"        return {rec.descriptor};\n    }}\n")
    out.append(f"    static std::unique_ptr<::mbs::io::MbsList> new_{rec.name}_list(::mbs::io::MbsIO& data);\n")
    out.append(f"    const ::mbs::core::MbsType* getMbsType() const override {{ return {rec.descriptor}; }}\n")
    virt = "void allocateNew() override" if rec.parent else "virtual void allocateNew()"
    out.append(f"    {virt} {{ setAddress(data->allocate({rec.descriptor}->getSize())); }}\n")
    for fname, kind in rec.fields:
        at = f"::mbs::io::addressPlus(address, {fname}->getAddress())"
        c = cap(fname)
        if kind in SCALARS:
            ctype, rd, wr, _ = SCALARS[kind]
            arg = "const std::string&" if kind == "string" else ctype
            # A string comes back by reference: the source keeps its text while it lives.
            rtype = "const std::string&" if kind == "string" else ctype
            out.append(f"\n    {rtype} get{c}() const {{ return data->{rd}({at}); }}\n")
            out.append(f"    void set{c}({arg} fieldValue) {{ data->{wr}({at}, fieldValue); }}\n")
        elif kind == "dynamic":
            out.append(f"\n    ::mbs::io::MbsDynamic get{c}() const\n    {{\n"
                       f"        return ::mbs::io::MbsDynamicHelper::readDynamic(*data, {at});\n    }}\n")
            out.append(f"    void set{c}(const ::mbs::io::MbsDynamic& fieldValue)\n    {{\n"
                       f"        ::mbs::io::MbsDynamicHelper::writeDynamic(*data, {at}, fieldValue);\n    }}\n")
        elif kind.startswith("@"):
            pt = RECS[kind[1:]].qualified
            out.append(f"\n    // The one cached point view, re-pointed at this record's point.\n")
            out.append(f"    {pt}& get{c}()\n    {{\n        _{fname}.setAddress({at});\n        return _{fname};\n    }}\n")
        else:
            lt = list_type(kind)
            out.append(f"\n    // The one cached list view, re-pointed and rewound.\n")
            out.append(f"    {lt}& get{c}()\n    {{\n        _{fname}.setAddress(data->readInt({at}));\n"
                       f"        return _{fname};\n    }}\n")
            out.append(f"    {lt}& create{c}(int32_t length)\n    {{\n"
                       f"        int32_t list = _{fname}.allocateNew(length);\n"
                       f"        data->writeInt({at}, list);\n        return _{fname};\n    }}\n")
    cached = [(f, k) for f, k in rec.fields if k.startswith("[") or k.startswith("@") or k in ("ints", "dyns")]
    if cached:
        out.append("\nprivate:\n")
        for fname, kind in cached:
            t = RECS[kind[1:]].qualified if kind.startswith("@") else list_type(kind)
            out.append(f"    {t} _{fname};\n")
    out.append(f"}};\n\n}} // namespace {rec.namespace}\n")
    return "".join(out)


def gen_source(rec):
    base = RECS[rec.parent].qualified if rec.parent else "::mbs::core::MbsObject"
    out = [BANNER, f'#include "{rec.header}"\n\n#include "mbs/core/MbsType.h"\n\n', f"namespace {rec.namespace} {{\n\n"]
    cached = [f for f, k in rec.fields if k.startswith("[") or k.startswith("@") or k in ("ints", "dyns")]
    inits = [f"{base}(data)"] + [f"_{f}(data)" for f in cached]
    out.append(f"{rec.name}::{rec.name}(::mbs::io::MbsIO& data)\n    : " + ", ".join(inits) + "\n{\n"
               "    // Getters read offsets from the descriptors, so a view made before the schema needs them now.\n"
               "    initializeType();\n}\n\n")
    out.append(f"void {rec.name}::initializeType()\n{{\n    if ({rec.descriptor}) return;\n")
    if rec.parent:
        out.append(f"    {RECS[rec.parent].qualified}::initializeType();\n")
    for n in sorted({k[1:] for _, k in rec.fields if k.startswith("@")}):
        out.append(f"    {RECS[n].qualified}::initializeType(); // held inline, so its size must be known\n")
    out.append(f'    {rec.descriptor} = ::mbs::core::ComposedType::make("{rec.name}");\n')
    out.append(f"    {rec.descriptor}->setInstantiator([](::mbs::io::MbsIO& data) {{ return std::make_unique<{rec.name}>(data); }});\n")
    if rec.parent:
        out.append(f"    {rec.descriptor}->inherit({RECS[rec.parent].qualified}::{RECS[rec.parent].descriptor});\n")
    for fname, kind in rec.fields:
        if kind in SCALARS:
            t = "::mbs::core::MbsTypes::" + SCALARS[kind][3]
        elif kind == "dynamic":
            t = "::mbs::core::MbsTypes::DYNAMIC"
        elif kind.startswith("@"):
            t = f"{RECS[kind[1:]].qualified}::{RECS[kind[1:]].descriptor}"
        else:
            t = "::mbs::core::MbsTypes::LIST"
        out.append(f'    {fname} = {rec.descriptor}->createField("{fname}", {t});\n')
    out.append("}\n\n")
    out.append(f"std::unique_ptr<::mbs::io::MbsList> {rec.name}::new_{rec.name}_list(::mbs::io::MbsIO& data)\n{{\n"
               f"    return std::make_unique<::mbs::io::MbsListOf<{rec.name}>>(data);\n}}\n\n")
    out.append(f"}} // namespace {rec.namespace}\n")
    return "".join(out)


def gen_typedefs():
    engine = [r for r in RECS.values() if r.code >= 10]
    h = BANNER + """#pragma once
#include "mbs/core/MbsTypedefSet.h"

namespace zorvane::io::mbs {

// The engine's schema: the ten basic and header types, then the 46 record types (typecodes 10 to
// 55). Built once on the first get(); read-only afterwards, so it needs no reset.
class Typedefs : public ::mbs::core::MbsTypedefSet {
public:
    static constexpr int32_t HASH = static_cast<int32_t>(0xAF9290C0u);

    static const Typedefs& get();
    int32_t getHash() const override { return HASH; }

protected:
    Typedefs();
    void addTypes() override;
};

} // namespace zorvane::io::mbs
"""
    c = BANNER + '#include "zorvane/io/mbs/Typedefs.h"\n\n#include <memory>\n\n'
    c += "".join(f'#include "{r.header}"\n' for r in engine)
    c += "\nnamespace zorvane::io::mbs {\n\nconst Typedefs& Typedefs::get()\n{\n"
    c += "    // The schema is a constant of the program: built on first use, never changed.\n"
    c += "    static const std::unique_ptr<Typedefs> instance(new Typedefs());\n    return *instance;\n}\n\n"
    c += "Typedefs::Typedefs()\n{\n    build();\n}\n\nvoid Typedefs::addTypes()\n{\n"
    for r in engine:
        c += f"    {r.qualified}::initializeType();\n    types.push_back({r.qualified}::{r.descriptor});\n"
    c += "}\n\n} // namespace zorvane::io::mbs\n"
    return h, c


def test_value(rec, i, fname, kind):
    if kind == "int":
        return str(rec.code * 100 + i + 1)
    if kind == "float":
        return f"{rec.code}.{i + 1}5"  # exact enough after the round trip through a single
    if kind == "bool":
        return "true" if i % 2 == 0 else "false"
    if kind == "string":
        return f'"{rec.name}.{fname}"'
    if kind == "dynamic":
        return f"int32_t{{{rec.code * 1000 + i}}}"


def gen_test():
    engine = [r for r in RECS.values() if r.code >= 10]
    out = [BANNER, '#include <gtest/gtest.h>\n\n#include "mbs/io/MbsReader.h"\n#include "mbs/io/MbsWriter.h"\n'
           '#include "zorvane/io/mbs/AllViews.h"\n\nnamespace {\n\n'
           'using namespace zorvane::io::mbs;\n\n']
    out.append("TEST(RecordViews, RecordSizesFollowTheSchemaTable)\n{\n    const Typedefs& schema = Typedefs::get();\n")
    for r in engine:
        out.append(f'    EXPECT_EQ(schema.getTypecode({r.qualified}::{r.descriptor}), {r.code});\n')
        out.append(f'    EXPECT_EQ({r.qualified}::{r.descriptor}->getSize(), {r.size}) << "{r.name}";\n')
        out.append(f'    EXPECT_EQ({r.qualified}::{r.descriptor}->getName(), "{r.name}");\n')
    out.append("}\n\n")
    for r in engine:
        chain = []
        p = r
        while p:
            chain = [p] + chain
            p = RECS[p.parent] if p.parent else None
        fields = [(rr, i, f, k) for rr in chain for i, (f, k) in enumerate(rr.fields)]
        out.append(f"TEST(RecordViews, {r.name}ReadsBackEveryFieldItWasWritten)\n{{\n")
        out.append("    ::mbs::io::MbsWriter writer(Typedefs::get());\n")
        out.append(f"    {r.qualified} written(writer);\n    written.allocateNew();\n")
        out.append(f"    auto kept = std::make_shared<{r.qualified}>(writer);\n    kept->allocateNew();\n")
        for rr, i, f, k in fields:
            c = cap(f)
            v = test_value(rr, i, f, k)
            if v is not None:
                out.append(f"    kept->set{c}({v});\n")
            elif k.startswith("@"):
                out.append(f"    kept->get{c}().setX({rr.code}.25 + {i});\n    kept->get{c}().setY(-{i}.5);\n")
            else:
                out.append(f"    kept->create{c}({i % 3 + 1});\n")
        out.append("    writer.setRoot(std::shared_ptr<::mbs::core::MbsObject>(kept));\n\n")
        out.append("    ::mbs::io::MbsReader reader(Typedefs::get(), false, true);\n    reader.readData(writer.toBytes());\n")
        out.append(f"    auto view = ::mbs::io::viewOf<{r.qualified}>(reader.getRoot());\n    ASSERT_TRUE(view);\n")
        for rr, i, f, k in fields:
            c = cap(f)
            v = test_value(rr, i, f, k)
            if k == "float":
                out.append(f"    EXPECT_FLOAT_EQ(static_cast<float>(view->get{c}()), {v}f);\n")
            elif k == "dynamic":
                out.append(f"    EXPECT_EQ(std::get<int32_t>(view->get{c}()), {rec_code_value(rr, i)});\n")
            elif v is not None:
                out.append(f"    EXPECT_EQ(view->get{c}(), {v});\n")
            elif k.startswith("@"):
                out.append(f"    EXPECT_FLOAT_EQ(static_cast<float>(view->get{c}().getX()), {rr.code}.25f + {i});\n")
                out.append(f"    EXPECT_FLOAT_EQ(static_cast<float>(view->get{c}().getY()), -{i}.5f);\n")
            else:
                out.append(f"    EXPECT_EQ(view->get{c}().length(), {i % 3 + 1});\n")
        out.append("}\n\n")
    out.append("} // namespace\n")
    return "".join(out)


def rec_code_value(rec, i):
    return rec.code * 1000 + i


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    for rec in RECS.values():
        write(rec.header, gen_header(rec))
        write(f"{rec.folder}/{rec.name}.cpp", gen_source(rec))
    h, c = gen_typedefs()
    write("zorvane/io/mbs/Typedefs.h", h)
    write("zorvane/io/mbs/Typedefs.cpp", c)
    engine = [r for r in RECS.values() if r.code >= 10]
    write("zorvane/io/mbs/AllViews.h", BANNER + "#pragma once\n// Every record view of the engine's schema.\n"
          + "".join(f'#include "{r.header}"\n' for r in engine) + '#include "zorvane/io/mbs/Typedefs.h"\n')
    write("tests/zorvane/io/mbs/RecordViewsTest.cpp", gen_test())


if __name__ == "__main__":
    main()
