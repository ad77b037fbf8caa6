// Building patterns: each base feature's build is captured (its tool is recorded, not
// combined), and the tool is moved to every place and combined as the base would, in the name
// of the member feature that stands for that place.
#include "geom/patternFeature.h"

#include "geom/occtConvert.h"
#include "geom/selectionRules.h"

#include "session/nxErrorC.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace nxstandin {

namespace {

// A symbolic thread changes no geometry: a pattern repeats it as a record and does not depend
// on it, so the thread may move after the pattern that repeats it (as NX lets it).
bool isRecordOnlyBase(const featureDataC& base) {
    return base.type == "SYMBOLIC_THREAD";
}

int count(const featureBuildC& build, const char* key) {
    double value = build.number(key);
    if (!(value >= 1) || value > 10000 || std::fabs(value - std::round(value)) > 1e-9) {
        fail(NX_ERR_FEATURE_PARAMETER, std::string("the pattern's ") + key + " is not a count");
    }
    return static_cast<int>(std::lround(value));
}

std::set<std::pair<int, int>> deletedPlaces(const featureBuildC& build) {
    std::set<std::pair<int, int>> deleted;
    if (!build.has("deleted")) {
        return deleted;
    }
    for (const std::string& line : build.lines("deleted")) {
        int x = 0;
        int y = 0;
        if (std::sscanf(line.c_str(), "%d,%d", &x, &y) == 2) {
            deleted.emplace(x, y);
        }
    }
    return deleted;
}

gp_Trsf translation(const gp_Vec& by) {
    gp_Trsf move;
    move.SetTranslation(by);
    return move;
}

} // namespace

std::vector<patternPlaceC> patternPlaces(const featureBuildC& build, bool withBase) {
    const int64_t type = build.integer("patternType");
    std::set<std::pair<int, int>> deleted = deletedPlaces(build);
    std::vector<patternPlaceC> places;
    auto add = [&](int x, int y, const gp_Trsf& move) {
        if ((x != 0 || y != 0 || withBase) && !deleted.count({x, y})) {
            places.push_back({x, y, move});
        }
    };
    if (type == kRectangularPattern) {
        gp_Vec xStep = gp_Vec(toDir(build.vector("xDirection"), NX_ERR_FEATURE_PARAMETER,
                                    "the pattern's x direction")) *
                       build.number("xPitch");
        int xCount = count(build, "xCount");
        bool useY = build.has("useY") && build.integer("useY") != 0;
        int yCount = useY ? count(build, "yCount") : 1;
        gp_Vec yStep;
        if (useY) {
            yStep = gp_Vec(toDir(build.vector("yDirection"), NX_ERR_FEATURE_PARAMETER,
                                 "the pattern's y direction")) *
                    build.number("yPitch");
            if (build.has("yFlip") && build.integer("yFlip") != 0) {
                yStep.Reverse();
            }
        }
        for (int x = 0; x < xCount; ++x) {
            for (int y = 0; y < yCount; ++y) {
                add(x, y, translation(xStep * x + yStep * y));
            }
        }
    } else if (type == kCircularPattern) {
        gp_Ax1 axis(toPnt(build.vector("axisPoint")),
                    toDir(build.vector("axisDirection"), NX_ERR_FEATURE_PARAMETER,
                          "the pattern's rotation axis"));
        const double step = build.number("angle") * M_PI / 180.0;
        const int n = count(build, "count");
        for (int k = 0; k < n; ++k) {
            gp_Trsf turn;
            turn.SetRotation(axis, step * k);
            add(k, 0, turn);
        }
    } else if (type == kGeneralPattern) {
        gp_Pnt from = toPnt(build.vector("from"));
        add(0, 0, gp_Trsf());
        std::vector<uint32_t> points = selectPoints(build.state(), build.rules("to"));
        for (size_t k = 0; k < points.size(); ++k) {
            const auto* point = build.state().find(points[k])->as<curveDataC>();
            if (point) {
                add(static_cast<int>(k) + 1, 0, translation(gp_Vec(from, toPnt(point->start))));
            }
        }
    } else {
        fail(NX_ERR_FEATURE_PARAMETER, "pattern type " + std::to_string(type));
    }
    return places;
}

namespace {

struct memberC {
    uint32_t id = 0;
    featureDataC data;
};

// The live, unsuppressed members of a feature by their place, and each one's copies by base.
struct membersC {
    std::map<std::pair<int, int>, memberC> places;
    std::map<std::pair<int, int>, std::map<uint32_t, memberC>> copies;
    std::set<std::pair<int, int>> suppressed;
};

membersC membersOf(const featureBuildC& build) {
    membersC members;
    const partStateC& state = build.state();
    for (uint32_t id : build.feature().owned) {
        const objectRecordC* record = state.find(id);
        const auto* member = record ? record->as<featureDataC>() : nullptr;
        if (!member || !member->param("x")) {
            continue;
        }
        std::pair<int, int> place{static_cast<int>(member->param("x")->integer),
                                  static_cast<int>(member->param("y")->integer)};
        if (member->suppressed) {
            members.suppressed.insert(place);
            continue;
        }
        members.places[place] = {id, *member};
        for (uint32_t copyId : member->owned) {
            const objectRecordC* copyRecord = state.find(copyId);
            const auto* copy = copyRecord ? copyRecord->as<featureDataC>() : nullptr;
            if (!copy || !copy->param("base")) {
                continue;
            }
            if (copy->suppressed) {
                members.copies[place][static_cast<uint32_t>(copy->param("base")->integer)] = {};
                continue;
            }
            members.copies[place][static_cast<uint32_t>(copy->param("base")->integer)] = {copyId,
                                                                                          *copy};
        }
    }
    return members;
}

// The tools the base feature would have combined, recorded by a captured build of it; none
// for a symbolic thread, whose copies are records.
std::vector<capturedToolC> toolsOf(featureBuildC& build, uint32_t base) {
    const objectRecordC* record = build.state().find(base);
    const auto* data = record ? record->as<featureDataC>() : nullptr;
    if (data && isRecordOnlyBase(*data)) {
        return {};
    }
    const featureKindC* kind = data ? featureKind(data->type) : nullptr;
    if (!kind || !kind->build || containerOf(*data) != 0) {
        fail(NX_ERR_FEATURE_PARAMETER,
             "feature " + std::to_string(base) + " cannot be patterned (it makes no tool)");
    }
    featureDataC copy = *data;
    featureBuildC baseBuild = build.member(base, copy);
    std::vector<capturedToolC> tools;
    baseBuild.capture(&tools);
    kind->build(baseBuild);
    return tools;
}

// The tool moved, its faces renamed from the base's names to the copy's ("F<base>.<role>"
// becomes "F<copy>.<prefix><role>"). The geometry itself is moved: a copy placed by a location
// would make the boolean that combines the copies compose and compare locations on every edge
// and face it looks at, which costs more the more copies there are.
capturedToolC moved(const capturedToolC& tool, const gp_Trsf& move, uint32_t copy,
                    const std::string& prefix) {
    BRepBuilderAPI_Transform transform(tool.shape, move, true);
    capturedToolC out;
    out.shape = transform.Shape();
    out.boolean = tool.boolean;
    out.targets = tool.targets;
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(tool.shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i) {
        const std::string* name = tool.names.Seek(faces(i));
        std::string role = name ? name->substr(std::min(name->find('.') + 1, name->size()))
                                : "n" + std::to_string(i);
        out.names.Bind(transform.ModifiedShape(faces(i)),
                       "F" + std::to_string(copy) + "." + prefix + role);
    }
    return out;
}

// One base's tools moved to one place, and the feature they are combined in the name of.
struct placedCopyC {
    uint32_t owner = 0;
    uint32_t instance = 0; // the place's instance feature, 0 when it has none
    const featureDataC* ownerData = nullptr;
    std::vector<capturedToolC> tools;
};

// The copies of every base in every place: each base's tools moved there, combined in the name
// of the place's member (an instance set's INSTANCE, or the pattern's copy of that base), or of
// the pattern itself for a place that has no member; suppressed places and copies left out.
std::vector<placedCopyC> placedCopies(featureBuildC& build, bool instanceSet,
                                      const std::vector<std::vector<capturedToolC>>& tools,
                                      const membersC& members) {
    const std::vector<uint32_t>& bases = build.ids("bases");
    std::vector<placedCopyC> copies;
    for (const patternPlaceC& place : patternPlaces(build, false)) {
        std::pair<int, int> at{place.x, place.y};
        if (members.suppressed.count(at)) {
            continue;
        }
        auto member = members.places.find(at);
        for (size_t b = 0; b < bases.size(); ++b) {
            placedCopyC copy{build.featureId(), 0, &build.feature(), {}};
            if (member != members.places.end()) {
                copy.instance = member->second.id;
            }
            std::string prefix = "i" + std::to_string(place.x) + "_" + std::to_string(place.y) +
                                 "b" + std::to_string(b) + "/";
            if (member != members.places.end() && instanceSet) {
                copy.owner = member->second.id;
                copy.ownerData = &member->second.data;
                prefix = bases.size() > 1 ? "b" + std::to_string(b) + "/" : "";
            } else if (member != members.places.end() && members.copies.count(at)) {
                const std::map<uint32_t, memberC>& placeCopies = members.copies.at(at);
                auto found = placeCopies.find(bases[b]);
                if (found != placeCopies.end()) {
                    if (found->second.id == 0) {
                        continue; // that copy is suppressed
                    }
                    copy.owner = found->second.id;
                    copy.ownerData = &found->second.data;
                    prefix.clear();
                }
            }
            for (size_t k = 0; k < tools[b].size(); ++k) {
                copy.tools.push_back(
                    moved(tools[b][k], place.move, copy.owner,
                          tools[b].size() > 1 ? prefix + "t" + std::to_string(k) + "/" : prefix));
            }
            copies.push_back(std::move(copy));
        }
    }
    return copies;
}

// Whether every tool of every copy is a unite, or every one a subtract, on the same targets: then
// one boolean combines them all.
bool combinableAtOnce(const std::vector<placedCopyC>& copies) {
    const capturedToolC* first = nullptr;
    for (const placedCopyC& copy : copies) {
        for (const capturedToolC& tool : copy.tools) {
            if (tool.boolean != 1 && tool.boolean != 2) {
                return false;
            }
            if (first == nullptr) {
                first = &tool;
            } else if (tool.boolean != first->boolean || tool.targets != first->targets) {
                return false;
            }
        }
    }
    return true;
}

// Whether a copy's tools change nothing of their targets as they are before the pattern: a
// subtract whose tool removes no volume, a unite whose tool lies apart from the target or
// wholly inside it. Boxes apart decide at once; a tool whose box lies inside the target's box is
// taken to act (a copy inside the body's outline cuts or adds in practice), others are measured.
bool copyChangesNothing(featureBuildC& build, const placedCopyC& copy) {
    for (const capturedToolC& tool : copy.tools) {
        Bnd_Box toolBox;
        BRepBndLib::Add(tool.shape, toolBox);
        for (uint32_t id : build.targetsOf(tool.targets)) {
            const TopoDS_Shape& target = build.target(id).shape;
            Bnd_Box targetBox;
            BRepBndLib::Add(target, targetBox);
            if (toolBox.IsOut(targetBox)) {
                continue;
            }
            Bnd_Box inner = targetBox;
            if (!inner.IsOut(toolBox.CornerMin()) && !inner.IsOut(toolBox.CornerMax()) &&
                tool.boolean == 2) {
                return false;
            }
            GProp_GProps common;
            BRepGProp::VolumeProperties(BRepAlgoAPI_Common(target, tool.shape).Shape(), common);
            GProp_GProps whole;
            BRepGProp::VolumeProperties(tool.shape, whole);
            const double tiny = 1e-9 * std::max(whole.Mass(), 1.0);
            if (tool.boolean == 2 ? common.Mass() > tiny
                                  : std::fabs(whole.Mass() - common.Mass()) > tiny) {
                return false;
            }
        }
    }
    return true;
}

// The bounding box of every tool of the copies, in the copies' order.
std::vector<Bnd_Box> toolBoxes(const std::vector<placedCopyC>& copies) {
    std::vector<Bnd_Box> boxes;
    for (const placedCopyC& copy : copies) {
        for (const capturedToolC& tool : copy.tools) {
            Bnd_Box box;
            BRepBndLib::Add(tool.shape, box, false);
            boxes.push_back(box);
        }
    }
    return boxes;
}

// For every box, the boxes it overlaps or touches, found by a sweep along x.
std::vector<std::vector<size_t>> overlapsOf(const std::vector<Bnd_Box>& boxes) {
    auto lowX = [&](size_t i) { return boxes[i].IsVoid() ? 0.0 : boxes[i].CornerMin().X(); };
    std::vector<size_t> order(boxes.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lowX(a) < lowX(b); });
    std::vector<std::vector<size_t>> overlaps(boxes.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const Bnd_Box& box = boxes[order[i]];
        if (box.IsVoid()) {
            continue;
        }
        const double highX = box.CornerMax().X();
        for (size_t j = i + 1; j < order.size() && lowX(order[j]) <= highX; ++j) {
            if (!boxes[order[j]].IsVoid() && !box.IsOut(boxes[order[j]])) {
                overlaps[order[i]].push_back(order[j]);
                overlaps[order[j]].push_back(order[i]);
            }
        }
    }
    return overlaps;
}

bool boxInside(const Bnd_Box& inner, const Bnd_Box& outer) {
    return !outer.IsOut(inner.CornerMin()) && !outer.IsOut(inner.CornerMax());
}

// Whether a subtracting tool removes nothing that an earlier tool has not removed already: its
// box lies inside an earlier tool's box and nothing of it is left outside that tool.
bool coveredByEarlierTool(const std::vector<capturedToolC>& tools,
                          const std::vector<Bnd_Box>& boxes,
                          const std::vector<std::vector<size_t>>& overlaps, size_t index) {
    for (size_t earlier : overlaps[index]) {
        if (earlier >= index || !boxInside(boxes[index], boxes[earlier])) {
            continue;
        }
        GProp_GProps left;
        BRepGProp::VolumeProperties(
            BRepAlgoAPI_Cut(tools[index].shape, tools[earlier].shape).Shape(), left);
        GProp_GProps whole;
        BRepGProp::VolumeProperties(tools[index].shape, whole);
        if (left.Mass() <= 1e-9 * std::max(whole.Mass(), 1.0)) {
            return true;
        }
    }
    return false;
}

// The tools in groups of which no two overlap or touch, each tool in the first group that holds
// none it overlaps: the kernel's boolean of many mutually overlapping tools does not end, while
// one boolean per group of apart tools does, and a grid of touching holes makes four groups.
std::vector<std::vector<capturedToolC>>
apartGroups(const std::vector<capturedToolC>& tools,
            const std::vector<std::vector<size_t>>& overlaps) {
    std::vector<size_t> groupOf(tools.size(), 0);
    std::vector<std::vector<capturedToolC>> groups;
    for (size_t i = 0; i < tools.size(); ++i) {
        std::set<size_t> taken;
        for (size_t other : overlaps[i]) {
            if (other < i) {
                taken.insert(groupOf[other]);
            }
        }
        size_t group = 0;
        while (taken.count(group)) {
            ++group;
        }
        groupOf[i] = group;
        if (group == groups.size()) {
            groups.emplace_back();
        }
        groups[group].push_back(tools[i]);
    }
    return groups;
}

bool anyOverlap(const std::vector<std::vector<size_t>>& overlaps) {
    return std::any_of(overlaps.begin(), overlaps.end(),
                       [](const std::vector<size_t>& with) { return !with.empty(); });
}

// Warns that a copy is left out, on its member (or on the pattern when the place has none), as
// NX warns about an instance that fails.
void warnCopyLeftOut(featureBuildC& build, const placedCopyC& copy) {
    if (copy.owner == build.featureId()) {
        build.addWarning(kToolMissesWarning);
    } else {
        build.addMemberWarning(copy.owner, kToolMissesWarning);
    }
    if (copy.instance != 0 && copy.instance != copy.owner) {
        build.addMemberWarning(copy.instance, kToolMissesWarning);
    }
}

// Combines copies that share their boolean in few booleans: combining them one by one would
// make each boolean work on a body holding all copies before it (quadratic in the number of
// places). Tools that do not overlap go in one boolean; overlapping subtracting tools in one
// boolean per group of apart tools. A copy that would change nothing is left out with a warning.
// False, having changed nothing, for overlapping unites: a copy may then reach the target only
// through another copy, and they are combined one after another.
bool combineCopiesAtOnce(featureBuildC& build, const std::vector<placedCopyC>& copies) {
    const std::vector<Bnd_Box> boxes = toolBoxes(copies);
    const std::vector<std::vector<size_t>> overlaps = overlapsOf(boxes);
    const bool overlapping = anyOverlap(overlaps);
    std::vector<capturedToolC> all;
    for (const placedCopyC& copy : copies) {
        all.insert(all.end(), copy.tools.begin(), copy.tools.end());
    }
    if (overlapping && !all.empty() && all.front().boolean != 2) {
        return false;
    }
    std::vector<capturedToolC> kept;
    std::vector<std::vector<size_t>> keptOverlaps;
    std::vector<size_t> keptIndex(all.size(), all.size());
    size_t first = 0;
    for (const placedCopyC& copy : copies) {
        bool changesNothing = !copy.tools.empty() && copyChangesNothing(build, copy);
        for (size_t k = 0; overlapping && !changesNothing && k < copy.tools.size(); ++k) {
            changesNothing = coveredByEarlierTool(all, boxes, overlaps, first + k);
        }
        if (changesNothing) {
            warnCopyLeftOut(build, copy);
        } else {
            for (size_t k = 0; k < copy.tools.size(); ++k) {
                keptIndex[first + k] = kept.size();
                kept.push_back(copy.tools[k]);
            }
        }
        first += copy.tools.size();
    }
    for (size_t i = 0; i < all.size(); ++i) {
        if (keptIndex[i] == all.size()) {
            continue;
        }
        keptOverlaps.emplace_back();
        for (size_t other : overlaps[i]) {
            if (keptIndex[other] != all.size()) {
                keptOverlaps.back().push_back(keptIndex[other]);
            }
        }
    }
    for (const std::vector<capturedToolC>& group : apartGroups(kept, keptOverlaps)) {
        build.combineAll(group);
    }
    for (const placedCopyC& copy : copies) {
        if (!copy.tools.empty()) {
            build.recordMemberBody(copy.owner);
        }
    }
    return true;
}

// Builds the copies: those that share their boolean at once where they can, others one member
// build after another.
void buildCopies(featureBuildC& build, bool instanceSet) {
    const std::vector<uint32_t>& bases = build.ids("bases");
    if (bases.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the pattern has no base feature");
    }
    std::vector<std::vector<capturedToolC>> tools;
    for (uint32_t base : bases) {
        tools.push_back(toolsOf(build, base));
    }
    const membersC members = membersOf(build);
    const std::vector<placedCopyC> copies = placedCopies(build, instanceSet, tools, members);
    if (!build.capturing() && combinableAtOnce(copies) && combineCopiesAtOnce(build, copies)) {
        return;
    }
    for (const placedCopyC& copy : copies) {
        featureBuildC copyBuild = build.member(copy.owner, *copy.ownerData);
        for (const capturedToolC& tool : copy.tools) {
            copyBuild.combine(tool.shape, tool.names, tool.boolean, tool.targets, true);
        }
        if (copy.instance != 0 && copy.instance != copy.owner) {
            for (const std::string& text : copyBuild.warnings()) {
                build.addMemberWarning(copy.instance, text);
            }
        }
        build.absorb(copyBuild);
    }
}

} // namespace

namespace {

void setOwned(sessionC& session, tag_t part, uint32_t id, std::vector<uint32_t> owned) {
    partStateC& state = session.editPart(part);
    auto data = std::make_shared<featureDataC>(featureData(state.find(id)));
    data->owned = std::move(owned);
    state.edit(id)->payload = std::move(data);
}

featureDataC memberAt(const char* type, const patternPlaceC& place) {
    featureDataC member;
    member.type = type;
    member.params["x"] = paramC::ofInteger(place.x);
    member.params["y"] = paramC::ofInteger(place.y);
    return member;
}

} // namespace

tag_t commitPattern(sessionC& session, tag_t part, featureDataC pattern, bool instanceSet) {
    const partStateC& state = *session.part(part).state;
    std::vector<featureDataC> bases;
    for (uint32_t base : pattern.ids("bases")) {
        const objectRecordC* record = state.find(base);
        const auto* data = record ? record->as<featureDataC>() : nullptr;
        if (!data) {
            fail(NX_ERR_FEATURE_PARAMETER, "a base of the pattern is not a feature of the part");
        }
        bases.push_back(*data);
    }
    if (bases.empty()) {
        fail(NX_ERR_FEATURE_PARAMETER, "the pattern has no base feature");
    }
    if (const paramC* boolean = bases.front().param("boolean")) {
        pattern.params["boolean"] = *boolean;
    }
    const std::vector<uint32_t> baseIds = pattern.ids("bases");
    for (size_t b = 0; b < bases.size(); ++b) {
        if (isRecordOnlyBase(bases[b])) {
            pattern.parents.erase(
                std::remove(pattern.parents.begin(), pattern.parents.end(), baseIds[b]),
                pattern.parents.end());
        }
    }
    return commitFeature(session, part, pattern, [&](uint32_t id) {
        workingBodiesT none;
        featureBuildC probe(session, part, id, pattern, none);
        std::vector<uint32_t> members;
        for (const patternPlaceC& place : patternPlaces(probe, instanceSet)) {
            std::string at = std::to_string(place.x);
            if (instanceSet) {
                featureDataC instance = memberAt("INSTANCE", place);
                instance.params["boolean"] = paramC::ofInteger(UF_INSTANCE_BOOLEAN);
                std::string name = place.y == 0 && probe.integer("patternType") != 0
                                       ? "Instance[" + at + "]"
                                       : "Instance[" + at + "," + std::to_string(place.y) + "]";
                members.push_back(addMemberFeature(session, part, id, instance, name));
                continue;
            }
            uint32_t instance =
                addMemberFeature(session, part, id, memberAt("Instance Feature", place),
                                 "Instance[" + at + "][" + std::to_string(place.y) + "]");
            std::vector<uint32_t> copies;
            for (size_t b = 0; b < baseIds.size(); ++b) {
                featureDataC copy;
                copy.type = bases[b].type;
                copy.params["base"] = paramC::ofInteger(baseIds[b]);
                if (const paramC* boolean = bases[b].param("boolean")) {
                    copy.params["boolean"] = *boolean;
                }
                copies.push_back(addMemberFeature(session, part, instance, copy, ""));
            }
            setOwned(session, part, instance, copies);
            members.push_back(instance);
        }
        return members;
    });
}

void buildPattern(featureBuildC& build) {
    buildCopies(build, false);
}

void buildInstanceSet(featureBuildC& build) {
    buildCopies(build, true);
}

} // namespace nxstandin
