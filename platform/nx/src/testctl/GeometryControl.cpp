// Test controls and inspectors of the geometry layer: a block made as a builder would make it,
// and the bodies and features of a part as tests measure them.
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "geom/geomPayloads.h"
#include "geom/patternFeature.h"
#include "geom/threadFeature.h"
#include "geom/topologyQueries.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"
#include "testctl/internal/controlCall.h"

#include <nlohmann/json.hpp>

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Vertex.hxx>

namespace nxstandin {

namespace {

// Builds a block extrusion, a bare feature and a linear pattern in the session model, plants
// messages on a feature, and copies bodies, sections, features, threads and the last JT and import
// settings out as plain structs. The makers fill a featureDataC with parameters and hand it to
// commitFeature or commitPattern. Numbers go in through this helper, which adds an expression
// under the next system name and gives back its local id, because parameters and rules refer to
// objects by local id while callers hold tags. Input that does not fit, such as an unknown feature
// type or a base that is no feature, ends in fail().
uint32_t expressionOf(sessionC& session, tag_t part, double value) {
    tag_t tag =
        addExpression(session, part, "Number", nextSystemExpressionName(*session.part(part).state),
                      formatNumber(value), true);
    return session.tagEntry(tag)->localId;
}

} // namespace

namespace testctl {

// The block is an extrusion of four line curves in the plane z = origin[2], drawn along +Z by lz.
// The tag returned is the one commitFeature gives for the feature, not the tag of a body.
tag_t makeBlock(tag_t part, double lx, double ly, double lz, const std::array<double, 3>& origin) {
    return control([&](sessionC& session) {
        const double x0 = origin[0];
        const double y0 = origin[1];
        const double z0 = origin[2];
        // The corners go round the rectangle, so neighbours in the array share a side. Origin (1,
        // 2, 3) with lx 10 and ly 20 gives (1, 2, 3), (11, 2, 3), (11, 22, 3) and (1, 22, 3).
        const vec3T corners[4] = {
            {x0, y0, z0}, {x0 + lx, y0, z0}, {x0 + lx, y0 + ly, z0}, {x0, y0 + ly, z0}};
        ruleC lines;
        lines.kind = ruleC::kindE::CurveDumb;
        for (int i = 0; i < 4; ++i) {
            curveDataC line;
            line.shape = curveDataC::shapeE::Line;
            line.start = corners[i];
            // The remainder closes the loop: for i = 3 the end is corners[4 % 4], the first corner
            // again.
            line.end = corners[(i + 1) % 4];
            lines.ids.push_back(session.tagEntry(makeCurve(session, part, line))->localId);
        }
        featureDataC feature;
        feature.type = "EXTRUDE";
        feature.params["section"] = paramC::ofRules({lines});
        feature.params["direction"] = paramC::ofVector({0, 0, 1});
        // The limits are expressions, not plain numbers; with lz = 5 the two hold 0 and 5.
        feature.params["start"] = paramC::ofExpression(expressionOf(session, part, 0.0));
        feature.params["end"] = paramC::ofExpression(expressionOf(session, part, lz));
        // Goes with the empty target list below: no body is named for the extrusion to combine
        // with.
        feature.params["boolean"] = paramC::ofInteger(0);
        feature.params["targets"] = paramC::ofIds({});
        // Both expressions were made for this feature alone, so it lists them as its own. The ids
        // are read back from the parameters, which therefore have to be set first.
        feature.owned = {feature.params["start"].expression, feature.params["end"].expression};
        return commitFeature(session, part, feature);
    });
}

// Commits a feature that has a type and no parameters. The name is put on after the commit, and an
// empty one leaves the record's name as the commit made it.
tag_t makeFeature(tag_t part, const std::string& typeText, const std::string& name) {
    return control([&](sessionC& session) {
        // An unknown type is refused before anything is added to the part.
        if (!featureKind(typeText)) {
            fail(NX_ERR_INVALID_ARGUMENT, "feature type '" + typeText + "'");
        }
        featureDataC feature;
        feature.type = typeText;
        tag_t tag = commitFeature(session, part, feature);
        if (!name.empty()) {
            checkObjectName(name);
            session.editObject(tag).name = name;
        }
        return tag;
    });
}

// Commits a pattern of one base feature along one direction, with count and pitch held as two new
// expressions. Only the x parameters are filled in.
tag_t makeLinearPattern(tag_t part, tag_t base, int count, double pitch,
                        const std::array<double, 3>& direction) {
    return control([&](sessionC& session) {
        const uint32_t baseId = localIdIn(session, part, base, "the base of a pattern");
        // Tested before the expressions are made, so a base of the wrong kind adds none to the
        // part.
        if (!session.object(base).as<featureDataC>()) {
            fail(NX_ERR_INVALID_ARGUMENT, "the base of a pattern is no feature");
        }
        featureDataC pattern;
        pattern.type = "Pattern Feature";
        pattern.params["bases"] = paramC::ofIds({baseId});
        pattern.params["patternType"] = paramC::ofInteger(kRectangularPattern);
        pattern.params["method"] = paramC::ofInteger(0);
        pattern.params["xDirection"] = paramC::ofVector({direction[0], direction[1], direction[2]});
        pattern.params["xCount"] = paramC::ofExpression(expressionOf(session, part, count));
        pattern.params["xPitch"] = paramC::ofExpression(expressionOf(session, part, pitch));
        // The two lists differ: the pattern owns the expressions it has just made, while the base
        // existed before and is only a parent.
        pattern.owned = {pattern.params["xCount"].expression, pattern.params["xPitch"].expression};
        pattern.parents = {baseId};
        return commitPattern(session, part, pattern, false);
    });
}

// Adds the text to the errors, or with warning set to the warnings, of the first matching feature
// in the order of orderedFeatures. Later features of the same name stay as they are.
void failFeature(tag_t part, const std::string& featureName, const std::string& text,
                 bool warning) {
    control([&](sessionC& session) {
        for (const objectRecordC* record : orderedFeatures(*session.part(part).state)) {
            // A feature is passed over only if both names differ, so callers may give either the
            // record's own name or the display name.
            if (record->name != featureName && featureDisplayName(*record) != featureName) {
                continue;
            }
            // The record is const here, so the change is made by tag through changePayload.
            changePayload<featureDataC>(
                session, record->tag, "a feature", [&](featureDataC& feature) {
                    (warning ? feature.warnings : feature.errors).push_back(text);
                });
            // Leaving at the first match keeps the fail() below for the case that no feature
            // matched.
            return;
        }
        fail(NX_ERR_INVALID_ARGUMENT, "no feature '" + featureName + "'");
    });
}

} // namespace testctl

namespace inspect {

// Gives one entry for each object with a body payload, in the order of the part's object list. The
// measures are worked out from the shape at the time of the call, so they follow later changes of
// the body.
std::vector<bodyInfoC> bodies(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<bodyInfoC> infos;
        for (const auto& record : session.part(part).state->objects) {
            const auto* body = record->as<bodyDataC>();
            if (!body) {
                continue;
            }
            bodyInfoC info;
            info.tag = record->tag;
            massPropertiesC props = massPropertiesOf({{body->shape, body->density, 1.0}});
            info.volume = props.volume;
            info.area = props.area;
            info.box = boundingBoxOf(body->shape);
            info.faceCount = static_cast<int>(body->faces.size());
            for (const faceEntryC& face : body->faces) {
                // Faces of one type add up in one entry: the six planar faces of a plain box give
                // a single count of 6.
                ++info.faceTypes[faceTypeOf(face.face)];
            }
            info.edgeCount = static_cast<int>(body->edges.size());
            // Edges meet in shared vertices, and the indexed map keeps each of them once. A box
            // has 12 edges with 24 ends, but the map ends up with 8 entries. A vertex that lies on
            // no edge is not counted.
            TopTools_IndexedMapOfShape vertices;
            for (size_t i = 0; i < body->edges.size(); ++i) {
                ++info.edgeTypes[edgeTypeOf(*body, static_cast<int>(i))];
                TopExp::MapShapes(body->edges[i].edge, TopAbs_VERTEX, vertices);
            }
            info.vertexCount = vertices.Extent();
            info.layer = record->layer;
            info.color = record->color;
            info.density = body->density;
            infos.push_back(std::move(info));
        }
        return infos;
    });
}

// Lists what the rules name, rule by rule. An object named by two rules appears twice.
std::vector<tag_t> sectionObjects(tag_t section) {
    return control([&](sessionC& session) {
        const auto* data = session.object(section).as<ruleSetDataC>();
        if (!data) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "not a section");
        }
        std::vector<tag_t> objects;
        for (const ruleC& rule : data->rules) {
            for (uint32_t id : rule.ids) {
                // Local ids are resolved in the part that owns the section.
                objects.push_back(tagOfLocal(session, session.owningPart(section), id));
            }
        }
        return objects;
    });
}

// Entries follow orderedFeatures. They carry the errors of a feature but not its warnings, so a
// text planted by failFeature with warning set does not show here.
std::vector<featureInfoC> features(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<featureInfoC> infos;
        for (const objectRecordC* record : orderedFeatures(*session.part(part).state)) {
            const featureDataC& feature = featureData(record);
            infos.push_back({record->tag,
                             feature.type,
                             featureDisplayName(*record),
                             feature.timestamp,
                             feature.suppressed,
                             feature.errors,
                             {}});
            // The entry was pushed with an empty member list; infos.back() is that entry, filled
            // here with the members as tags.
            for (uint32_t member : feature.ids("members")) {
                infos.back().members.push_back(tagOfLocal(session, part, member));
            }
        }
        return infos;
    });
}

std::vector<threadInfoC> threads(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<threadInfoC> infos;
        for (const threadRecordC& thread : threadsOf(session, part)) {
            const threadInputC& v = thread.values;
            // The values are matched to the fields of threadInfoC by position. Several neighbours
            // are numbers, so two swapped ones could still compile; keep this order in step with
            // the struct.
            infos.push_back({thread.feature, thread.cylinderFace, thread.startFace, v.axis,
                             v.rotation, v.lengthFlag, v.internal, v.starts, v.length, v.form,
                             v.method, v.majorDiameter, v.minorDiameter, v.tappedDiameter, v.pitch,
                             v.angle, thread.layer});
        }
        return infos;
    });
}

jtSettingsInfoC lastJtSettings() {
    return control([&](sessionC& session) {
        jtSettingsInfoC info;
        // With no settings kept, the default struct goes back and exported is not set. Parsing an
        // empty text would throw.
        if (session.lastJtSettings.empty()) {
            return info;
        }
        nlohmann::json settings = nlohmann::json::parse(session.lastJtSettings);
        info.exported = true;
        // at() throws on a missing key, and the conversion throws on a value of the wrong kind, so
        // the stored text must hold each name read below.
        info.part = settings.at("part");
        info.outputFile = settings.at("outputFile");
        info.configFile = settings.at("configFile");
        info.lightweightLabel = settings.at("lightweightLabel");
        info.appendRefset = settings.at("appendRefset");
        info.autoLowLod = settings.at("autoLowLod");
        info.mergeSolids = settings.at("mergeSolids");
        info.preciseGeometry = settings.at("preciseGeometry");
        info.fileStructure = settings.at("fileStructure");
        info.jtWrite = settings.at("jtWrite");
        info.includePmi = settings.at("includePmi");
        info.tessOption = settings.at("tessOption");
        for (const nlohmann::json& level : settings.at("lods")) {
            info.lods.push_back({level.at("tessOption"), level.at("chordal"), level.at("angular"),
                                 level.at("simplify"), level.at("advancedCompression")});
        }
        return info;
    });
}

// Copies the record as it stands. There is no test for whether an import has run, unlike the
// exported flag of lastJtSettings.
importSettingsInfoC lastImportSettings() {
    return control([&](sessionC& session) {
        const sessionC::importRecordC& record = session.lastImport;
        return importSettingsInfoC{record.kind, record.inputFile, record.outputFile,
                                   record.settingsFile, record.importTo};
    });
}

} // namespace inspect

} // namespace nxstandin
