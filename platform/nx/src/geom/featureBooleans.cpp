// Combining a feature's tool solid with its target bodies: the boolean, the clean-up that merges
// faces a boolean split (as NX keeps them whole), and the face names carried through both.
#include "geom/featureEngine.h"
#include "geom/modelRange.h"
#include "geom/topologyNaming.h"
#include "geom/topologyQueries.h"

#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfOrientedShape.hxx>
#include <TopoDS_Compound.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace nxstandin {

namespace {

enum booleanE { kCreate = 0, kUnite = 1, kSubtract = 2, kIntersect = 3 };

std::unique_ptr<BRepAlgoAPI_BooleanOperation> makeOperation(int type) {
    switch (type) {
    case kUnite:
        return std::make_unique<BRepAlgoAPI_Fuse>();
    case kSubtract:
        return std::make_unique<BRepAlgoAPI_Cut>();
    case kIntersect:
        return std::make_unique<BRepAlgoAPI_Common>();
    default:
        fail(NX_ERR_FEATURE_PARAMETER, "boolean type " + std::to_string(type));
    }
}

struct namedShapeC {
    TopoDS_Shape shape;
    faceNamesT names;
};

// True when the operation cut a face or edge of its inputs into several pieces: only then can
// it leave faces (or edges) that NX would show as one. A unite can also leave two coplanar
// neighbours from different inputs, so it is always cleaned up.
bool splitSomething(const TopTools_ListOfShape& inputs, const BRepTools_History& history) {
    for (const TopoDS_Shape& input : inputs) {
        for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE}) {
            TopTools_IndexedMapOfShape parts;
            TopExp::MapShapes(input, kind, parts);
            for (int i = 1; i <= parts.Extent(); ++i) {
                if (history.Modified(parts(i)).Extent() > 1) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Runs the boolean of the arguments with the tools and merges the faces it split.
namedShapeC runBoolean(int type, const std::vector<const workingBodyC*>& arguments,
                       const std::vector<std::pair<const TopoDS_Shape*, const faceNamesT*>>& tools,
                       const std::string& fallback) {
    std::unique_ptr<BRepAlgoAPI_BooleanOperation> operation = makeOperation(type);
    TopTools_ListOfShape argumentList;
    TopTools_ListOfShape toolList;
    std::vector<const faceNamesT*> names;
    for (const workingBodyC* argument : arguments) {
        argumentList.Append(argument->shape);
        names.push_back(argument->names.get());
    }
    for (const auto& [shape, toolNames] : tools) {
        toolList.Append(*shape);
        names.push_back(toolNames);
    }
    operation->SetArguments(argumentList);
    operation->SetTools(toolList);
    operation->Build();
    if (!operation->IsDone() || operation->HasErrors()) {
        fail(NX_ERR_BOOLEAN_FAILED, "the kernel refused the boolean");
    }
    TopoDS_Shape result = operation->Shape();
    const BRepTools_History& history = *operation->History();
    faceNamesT named = namesThrough(names, history, result, fallback);
    TopTools_ListOfShape inputs = argumentList;
    inputs.Append(toolList);
    if (type != kUnite && !splitSomething(inputs, history)) {
        return {result, std::move(named)};
    }
    ShapeUpgrade_UnifySameDomain unify(result, true, true, false);
    unify.Build();
    TopoDS_Shape merged = unify.Shape();
    return {merged, namesThrough({&named}, *unify.History(), merged, fallback)};
}

int solidCount(const TopoDS_Shape& shape) {
    int count = 0;
    for (TopExp_Explorer solid(shape, TopAbs_SOLID); solid.More(); solid.Next()) {
        ++count;
    }
    return count;
}

// A unite that leaves more solids than its target had: the tool touches nothing, and NX makes
// no body of two lumps.
void refuseLumps(const TopoDS_Shape& target, const TopoDS_Shape& united) {
    if (solidCount(united) > std::max(solidCount(target), 1)) {
        fail(NX_ERR_BOOLEAN_FAILED,
             "the tool does not touch the target body: disjoint solids are not united");
    }
}

// The shape's bounding box (x, y, z low, then high) as BRepBndLib::Add finds it: quick and
// enlarged by the tolerances, unlike the tight box of boundingBoxOf; false for a shape without
// one (null, or nothing to bound).
bool quickBoxOf(const TopoDS_Shape& shape, std::array<double, 6>& out) {
    if (shape.IsNull()) {
        return false;
    }
    Bnd_Box box;
    BRepBndLib::Add(shape, box, false);
    if (box.IsVoid()) {
        return false;
    }
    box.Get(out[0], out[1], out[2], out[3], out[4], out[5]);
    return true;
}

void requireInsideModelRange(const TopoDS_Shape& shape, int units) {
    std::array<double, 6> box{};
    if (!quickBoxOf(shape, box)) {
        return;
    }
    const double limit = kModelRangeMillimetres / millimetresPerUnit(units);
    for (double value : box) {
        if (!(std::fabs(value) <= limit)) {
            fail(NX_ERR_OUTSIDE_MODEL_RANGE,
                 "a solid reaches " + std::to_string(value) + ", beyond +-" +
                     std::to_string(static_cast<long>(limit)) + " from the origin");
        }
    }
}

// The volume of the shape's bounding box: the scale a volume change is judged against.
double boxVolume(const TopoDS_Shape& shape) {
    std::array<double, 6> box{};
    if (!quickBoxOf(shape, box)) {
        return 0.0;
    }
    return (box[3] - box[0]) * (box[4] - box[1]) * (box[5] - box[2]);
}

// The faces of from that to does not hold as they are (same face, place and orientation), as
// one compound.
TopoDS_Compound facesNotIn(const TopoDS_Shape& from, const TopoDS_Shape& to) {
    TopTools_MapOfOrientedShape kept;
    for (TopExp_Explorer face(to, TopAbs_FACE); face.More(); face.Next()) {
        kept.Add(face.Current());
    }
    BRep_Builder builder;
    TopoDS_Compound rest;
    builder.MakeCompound(rest);
    for (TopExp_Explorer face(from, TopAbs_FACE); face.More(); face.Next()) {
        if (!kept.Contains(face.Current())) {
            builder.Add(rest, face.Current());
        }
    }
    return rest;
}

// How much the volume changed from before to after. A solid's volume is a sum over its faces,
// so the faces the two share cancel: only the faces an operation took away or made are
// integrated, and a cut through a body of many faces costs what its own faces cost.
double volumeChange(const TopoDS_Shape& before, const TopoDS_Shape& after) {
    return shapeVolume(facesNotIn(after, before)) - shapeVolume(facesNotIn(before, after));
}

bool hasFaces(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_FACE).More();
}

} // namespace

void featureBuildC::combine(const TopoDS_Shape& tool, const faceNamesT& names, int booleanType,
                            const std::vector<uint32_t>& targets, bool warnMisses) {
    if (m_capture && booleanType != kCreate) {
        m_capture->push_back({tool, names, booleanType, targets});
        return;
    }
    requireInsideModelRange(tool, state().units);
    if (booleanType == kCreate) {
        addBody(tool, names);
        return;
    }
    const bool watch = warnMisses && booleanType == kSubtract;
    std::vector<TopoDS_Shape> before;
    double scale = 0.0;
    if (watch) {
        for (uint32_t id : targetsOf(targets)) {
            before.push_back(target(id).shape);
            scale += boxVolume(before.back());
        }
    }
    combineTools({{&tool, &names}}, booleanType, targets);
    if (watch) {
        double change = 0.0;
        std::vector<uint32_t> ids = targetsOf(targets);
        for (size_t i = 0; i < ids.size() && i < before.size(); ++i) {
            change += volumeChange(before[i], target(ids[i]).shape);
        }
        if (std::fabs(change) <= 1e-9 * std::max(scale, 1.0)) {
            addWarning(kToolMissesWarning);
        }
    }
}

std::vector<uint32_t> featureBuildC::targetsOf(const std::vector<uint32_t>& targets) {
    if (!targets.empty()) {
        return targets;
    }
    if (m_bodies.empty()) {
        fail(NX_ERR_NO_TARGET_BODY, "the part has no body to combine with");
    }
    uint32_t active = state().activeBody;
    return {m_bodies.count(active) ? active : m_bodies.begin()->first};
}

void featureBuildC::combineAll(const std::vector<capturedToolC>& tools) {
    if (tools.empty()) {
        return;
    }
    toolRefsT refs;
    for (const capturedToolC& tool : tools) {
        if (tool.boolean != tools.front().boolean || tool.targets != tools.front().targets ||
            (tool.boolean != kUnite && tool.boolean != kSubtract)) {
            fail(NX_ERR_INTERNAL, "tools combined at once must share a unite or subtract");
        }
        requireInsideModelRange(tool.shape, state().units);
        refs.emplace_back(&tool.shape, &tool.names);
    }
    combineTools(std::move(refs), tools.front().boolean, tools.front().targets);
}

void featureBuildC::recordMemberBody(uint32_t member) {
    if (m_body != 0) {
        m_memberBodies[member] = m_body;
    }
}

void featureBuildC::combineTools(toolRefsT tools, int booleanType,
                                 const std::vector<uint32_t>& targets) {
    std::vector<uint32_t> ids = targetsOf(targets);
    std::string fallback = "F" + std::to_string(m_featureId);
    if (booleanType == kUnite) {
        // The tools and every further target are united into the first target.
        workingBodyC& first = target(ids.front());
        for (size_t i = 1; i < ids.size(); ++i) {
            workingBodyC& other = target(ids[i]);
            tools.emplace_back(&other.shape, other.names.get());
        }
        namedShapeC united = runBoolean(kUnite, {&first}, tools, fallback);
        refuseLumps(first.shape, united.shape);
        first.shape = united.shape;
        first.names = std::make_shared<faceNamesT>(std::move(united.names));
        for (size_t i = 1; i < ids.size(); ++i) {
            m_bodies.erase(ids[i]);
            touch(ids[i]);
        }
        touch(ids.front());
        m_body = ids.front();
        return;
    }
    // Every target is cut before any is changed, so a failure leaves all of them as they were.
    std::vector<namedShapeC> results;
    for (uint32_t id : ids) {
        namedShapeC cut = runBoolean(booleanType, {&target(id)}, tools, fallback);
        if (!hasFaces(cut.shape)) {
            fail(NX_ERR_EMPTY_RESULT, "body " + std::to_string(id) + " would be empty");
        }
        results.push_back(std::move(cut));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        workingBodyC& body = target(ids[i]);
        body.shape = results[i].shape;
        body.names = std::make_shared<faceNamesT>(std::move(results[i].names));
        touch(ids[i]);
    }
    m_body = ids.front();
}

void featureBuildC::combineBodies(int booleanType, uint32_t target,
                                  const std::vector<uint32_t>& tools) {
    if (tools.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the boolean has no tool body");
    }
    workingBodyC& body = this->target(target);
    std::vector<std::pair<const TopoDS_Shape*, const faceNamesT*>> toolShapes;
    for (uint32_t id : tools) {
        if (id == target) {
            fail(NX_ERR_FEATURE_PARAMETER, "a body cannot be its own tool");
        }
        workingBodyC& tool = this->target(id);
        toolShapes.emplace_back(&tool.shape, tool.names.get());
    }
    namedShapeC result =
        runBoolean(booleanType, {&body}, toolShapes, "F" + std::to_string(m_featureId));
    if (booleanType == kUnite) {
        refuseLumps(body.shape, result.shape);
    }
    if (!hasFaces(result.shape)) {
        fail(NX_ERR_EMPTY_RESULT, "body " + std::to_string(target) + " would be empty");
    }
    body.shape = result.shape;
    body.names = std::make_shared<faceNamesT>(std::move(result.names));
    for (uint32_t id : tools) {
        m_bodies.erase(id);
        touch(id);
    }
    touch(target);
    m_body = target;
}

} // namespace nxstandin
