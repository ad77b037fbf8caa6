// Writing and reading the assembly payloads. Child files are written as the assembly layer
// gives them (relative to the assembly's folder); objects of other parts are occurrence paths.
#include "partfile/assemblyCodecs.h"

#include "partfile/internal/jsonValues.h"

#include "assembly/assemblyPayloads.h"

namespace nxstandin {

namespace {

jsonT pathJson(const occurrencePathC& path) {
    return {{"instances", idList(path.instances)}, {"object", path.object}};
}

occurrencePathC readPath(const jsonT& data, const char* key, const jsonReaderC& reader,
                         const std::string& where) {
    const jsonT& member = reader.member(data, key, where);
    std::string item = keyPath(where, key);
    occurrencePathC path;
    path.instances = ids(member, "instances", reader, item);
    path.object = localId(member, "object", reader, item);
    return path;
}

placementC readPlacement(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    placementC placement;
    placement.origin = numbers<3>(data, "origin", reader, where);
    placement.matrix = numbers<9>(data, "matrix", reader, where);
    if (!isOrthonormal(placement.matrix, 1e-6)) {
        reader.bad(keyPath(where, "matrix"), "is not an orthonormal right-handed matrix");
    }
    return placement;
}

} // namespace

void writeInstance(const objectPayloadC& payload, jsonT& data) {
    const auto& instance = static_cast<const instanceDataC&>(payload);
    data["file"] = instance.file;
    data["refset"] = instance.refset;
    data["origin"] = triple(instance.placement.origin);
    data["matrix"] = nine(instance.placement.matrix);
    data["suppressed"] = instance.suppressed;
    data["positionOverride"] = instance.positionOverride;
}

assemblyReadT readInstance(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto instance = std::make_shared<instanceDataC>();
    instance->file = reader.text(data, "file", where);
    if (instance->file.empty()) {
        reader.bad(keyPath(where, "file"), "is empty");
    }
    instance->refset = reader.text(data, "refset", where);
    instance->placement = readPlacement(data, reader, where);
    instance->suppressed = reader.boolean(data, "suppressed", where);
    instance->positionOverride = reader.boolean(data, "positionOverride", where);
    return instance;
}

void writeRefset(const objectPayloadC& payload, jsonT& data) {
    const auto& set = static_cast<const refsetDataC&>(payload);
    data["origin"] = triple(set.origin);
    data["matrix"] = nine(set.matrix);
    data["members"] = idList(set.members);
}

assemblyReadT readRefset(const jsonT& data, const jsonReaderC& reader, const std::string& where) {
    auto set = std::make_shared<refsetDataC>();
    set->origin = numbers<3>(data, "origin", reader, where);
    set->matrix = numbers<9>(data, "matrix", reader, where);
    set->members = ids(data, "members", reader, where);
    return set;
}

void writeConstraint(const objectPayloadC& payload, jsonT& data) {
    const auto& constraint = static_cast<const constraintDataC&>(payload);
    data["type"] = constraint.type;
    data["alignment"] = constraint.alignment;
    data["expression"] = constraint.expression;
    data["lowerEnabled"] = constraint.lowerEnabled;
    data["lower"] = constraint.lower;
    data["upperEnabled"] = constraint.upperEnabled;
    data["upper"] = constraint.upper;
    data["expressionDriven"] = constraint.expressionDriven;
    data["suppressed"] = constraint.suppressed;
    data["persistent"] = constraint.persistent;
    data["references"] = idList(constraint.references);
}

assemblyReadT readConstraint(const jsonT& data, const jsonReaderC& reader,
                             const std::string& where) {
    auto constraint = std::make_shared<constraintDataC>();
    constraint->type = reader.integer(data, "type", where);
    constraint->alignment = reader.integer(data, "alignment", where);
    if (constraint->alignment < 0 || constraint->alignment > 2) {
        reader.bad(keyPath(where, "alignment"), "is not 0, 1 or 2");
    }
    constraint->expression = localId(data, "expression", reader, where);
    constraint->lowerEnabled = reader.boolean(data, "lowerEnabled", where);
    constraint->lower = localId(data, "lower", reader, where);
    constraint->upperEnabled = reader.boolean(data, "upperEnabled", where);
    constraint->upper = localId(data, "upper", reader, where);
    constraint->expressionDriven = reader.boolean(data, "expressionDriven", where);
    constraint->suppressed = reader.boolean(data, "suppressed", where);
    constraint->persistent = reader.boolean(data, "persistent", where);
    constraint->references = ids(data, "references", reader, where);
    return constraint;
}

void writeConstraintReference(const objectPayloadC& payload, jsonT& data) {
    const auto& reference = static_cast<const constraintReferenceDataC&>(payload);
    data["constraint"] = reference.constraint;
    data["movable"] = pathJson(reference.movable);
    data["geometry"] = pathJson(reference.geometry);
    data["usesAxis"] = reference.usesAxis;
    data["isIndirect"] = reference.isIndirect;
    data["useGeometryPort"] = reference.useGeometryPort;
    data["fixHint"] = reference.fixHint;
    data["helpPoint"] = reference.hasHelpPoint ? triple(reference.helpPoint) : jsonT(nullptr);
}

assemblyReadT readConstraintReference(const jsonT& data, const jsonReaderC& reader,
                                      const std::string& where) {
    auto reference = std::make_shared<constraintReferenceDataC>();
    reference->constraint = localId(data, "constraint", reader, where);
    reference->movable = readPath(data, "movable", reader, where);
    reference->geometry = readPath(data, "geometry", reader, where);
    reference->usesAxis = reader.boolean(data, "usesAxis", where);
    reference->isIndirect = reader.boolean(data, "isIndirect", where);
    reference->useGeometryPort = reader.boolean(data, "useGeometryPort", where);
    reference->fixHint = reader.boolean(data, "fixHint", where);
    reference->hasHelpPoint = !reader.member(data, "helpPoint", where).is_null();
    if (reference->hasHelpPoint) {
        reference->helpPoint = numbers<3>(data, "helpPoint", reader, where);
    }
    return reference;
}

void writeComponentPattern(const objectPayloadC& payload, jsonT& data) {
    const auto& pattern = static_cast<const componentPatternDataC&>(payload);
    data["base"] = pattern.base;
    data["members"] = idList(pattern.members);
    data["referenced"] = pathJson(pattern.referenced);
    data["baseRow"] = pattern.baseRow;
    data["baseColumn"] = pattern.baseColumn;
}

assemblyReadT readComponentPattern(const jsonT& data, const jsonReaderC& reader,
                                   const std::string& where) {
    auto pattern = std::make_shared<componentPatternDataC>();
    pattern->base = localId(data, "base", reader, where);
    pattern->members = ids(data, "members", reader, where);
    pattern->referenced = readPath(data, "referenced", reader, where);
    pattern->baseRow = reader.integer(data, "baseRow", where);
    pattern->baseColumn = reader.integer(data, "baseColumn", where);
    return pattern;
}

void writeDataset(const objectPayloadC&, jsonT&) {}

assemblyReadT readDataset(const jsonT&, const jsonReaderC&, const std::string&) {
    return std::make_shared<datasetDataC>();
}

} // namespace nxstandin
