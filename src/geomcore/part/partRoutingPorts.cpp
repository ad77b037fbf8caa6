// Routing ports from a part's connection points: a fitting port or a multi-port per piping or
// anchor point (only the points the catalogue classifies as pipe connectors, when it classifies
// any), pointing away from the centre of the selected points, with flow direction, names, typed
// piping characteristics and the point's attributes on the port's feature; then the anchors.
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/part/mapAttributes.h"
#include "geomcore/part/partClassification.h"
#include "geomcore/part/partRoutingAnchors.h"
#include "geomcore/part/partRunS.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/mUGPartC.h"
#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mDocClassifyVarInfoC.h"
#include "model/doc/mExtAttrBaseC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaObjStrC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Routing/RouteManager.h"
#include "NXOpen/Session.h"
#include "NXOpen/Update.h"

#include <cmath>
#include <vector>

namespace {

const char* const kPipeConnectorClass = "QTRPIPECONNECTOR_ROUND";
// Matrix entries this small are taken as 0, so a port's direction has no rounding noise.
constexpr double kZeroMatrixEntry = 1e-6;
// The longest characteristic name and value NX's routing takes.
constexpr int32_t kCharacteristicNameLimit = 396;
constexpr int32_t kCharacteristicValueLimit = 3468;

// The "Create Port" undo mark of one call: deleted on every exit, also when a port call throws.
class portUndoMarkC {
public:
    portUndoMarkC()
        : m_session(NXOpen::Session::GetSession()),
          m_mark(m_session->SetUndoMark(NXOpen::Session::MarkVisibilityInvisible, "Create Port")) {}
    portUndoMarkC(const portUndoMarkC&) = delete;
    portUndoMarkC& operator=(const portUndoMarkC&) = delete;
    ~portUndoMarkC() {
        try {
            m_session->DeleteUndoMark(m_mark, "");
        } catch (...) {
            // A mark NX no longer knows needs no deleting; a destructor must not throw.
        }
    }
    /// Updates NX up to the mark; answers NX's result.
    int update() { return m_session->UpdateManager()->DoUpdate(m_mark); }

private:
    NXOpen::Session* m_session;
    NXOpen::Session::UndoMarkId m_mark;
};

// A point chosen for a port, with its pipe-connector entry (no node when unclassified).
struct selectedPointS {
    m3dConnPointC point;
    mDocClassifyIdInfoC entry;
};

struct pointSelectionS {
    std::vector<selectedPointS> points;
    vec3d centre;
};

// What the point's creation options and its classification entry ask of its port.
struct portRequestS {
    bool anchor = false;
    bool piping = false;
    mzComStringC portName;
    mzComStringC featureName;
    mzComStringC portType;
    mzComStringC flow;
    bool alignment = false;
};

mzComStringC pointName(m3dConnPointC& point) {
    mzComStringC name;
    (void)point.getName(name);
    return name;
}

mDocClassifyIdInfoC pipeConnectorEntry(mDocClassifyInfoC& qtr, m3dConnPointC& point) {
    if (qtr.hasNode() == 0) {
        return mDocClassifyIdInfoC();
    }
    return qtr.findIdInfo(mzComStringC(kPipeConnectorClass), mDocClassifyVarInfoC::varNameKeyword(),
                          mzComStringC("QTR_3DID"), "PNT," + pointName(point));
}

mat4x4d portPlacementOf(m3dConnPointC& point) {
    mat4x4d placement = mat4x4d::identity();
    getMatrix4x4Value(point.getMatrixNode(), &placement, nullptr);
    return placement;
}

// The classified points when any point is classified, else all; and their centre.
pointSelectionS selectPoints(m3dConnectionsC& connPoints, mDocClassifyInfoC& qtr) {
    std::vector<selectedPointS> all;
    bool anyClassified = false;
    for (int32_t i = 0; i < connPoints.countConnPoints(); ++i) {
        m3dConnPointC point = connPoints.getConnPoint(i);
        mDocClassifyIdInfoC entry = pipeConnectorEntry(qtr, point);
        anyClassified = anyClassified || entry.hasNode() != 0;
        all.push_back({point, entry});
    }
    pointSelectionS selection;
    vec3d sum;
    for (selectedPointS& candidate : all) {
        if (anyClassified && candidate.entry.hasNode() == 0) {
            continue;
        }
        sum = addVectors(sum, originOf(portPlacementOf(candidate.point)));
        selection.points.push_back(candidate);
    }
    const size_t count = selection.points.empty() ? 1 : selection.points.size();
    selection.centre = scaledVector(sum, 1.0 / static_cast<double>(count));
    return selection;
}

mzComStringC settingText(mDocumentCreationOptionSettingsC& settings, const char* key,
                         const mzComStringC& defaultValue) {
    return settings.getSetting(mzComStringC(key), 0).getValueOr(defaultValue);
}

portRequestS readPortRequest(selectedPointS& selected, mDocumentCreationOptionsC& options) {
    mDocumentCreationOptionSettingsC settings = options.getSettings();
    portRequestS request;
    request.anchor = settings.getSetting(mzComStringC("AnchorConnPoint"), 0).getValueInt(0) == 1;
    request.piping = settings.getSetting(mzComStringC("PipingConnPoint"), 0).getValueInt(0) == 1;
    const mzComStringC defaultName = makeConnPointName(selected.point);
    request.portName = settingText(settings, "PortName", defaultName).trimmed();
    request.featureName = settingText(settings, "FeatureName", defaultName).trimmed();
    request.portType = settingText(settings, "PortType", mzComStringC("FittingPort")).toLower();
    request.flow = settingText(settings, "PortFlowDirection", mzComStringC("Either")).toLower();
    const mzComStringC connectorName =
        selected.entry.getVariableValue(mzComStringC("QTR_PIPE_CONNECTOR_NAME"), mzComStringC());
    if (!connectorName.isEmpty()) {
        request.portName = connectorName;
        request.featureName = connectorName;
    }
    request.alignment =
        selected.entry.getVariableValue(mzComStringC("QTR_PIPE_CONNECTOR_AXIS_ALIGNMENT"),
                                        mzComStringC()) == mzComStringC("1");
    const mzComStringC function = selected.entry.getVariableValue(
        mzComStringC("QTR_PIPE_CONNECTOR_FUNCTION"), mzComStringC());
    // The catalogue's connector functions: inlet, outlet, both (exact letters).
    const struct {
        const char* function;
        const char* flow;
    } functions[] = {{"E", "in"}, {"A", "out"}, {"B", "either"}};
    for (const auto& row : functions) {
        if (function == mzComStringC(row.function)) {
            request.flow = mzComStringC(row.flow);
        }
    }
    return request;
}

int flowCode(const mzComStringC& flow) {
    const struct {
        const char* text;
        int code;
    } flows[] = {{"either", NXOpen::Routing::Port::FlowDirectionTypeEither},
                 {"in", NXOpen::Routing::Port::FlowDirectionTypeIn},
                 {"out", NXOpen::Routing::Port::FlowDirectionTypeOut}};
    for (const auto& row : flows) {
        if (flow == mzComStringC(row.text)) {
            return row.code;
        }
    }
    return NXOpen::Routing::Port::FlowDirectionTypeOther;
}

// The port's origin and direction: along −Z of the point (its Z with alignment), turned to point
// away from the centre of the selected points.
routingAnchorAxisS portAxis(m3dConnPointC& point, bool alignment, const vec3d& centre) {
    mat4x4d placement = portPlacementOf(point);
    for (auto& row : placement.m) {
        for (double& entry : row) {
            entry = std::abs(entry) < kZeroMatrixEntry ? 0.0 : entry;
        }
    }
    const vec3d origin = originOf(placement);
    const vec3d zAxis{placement.m[2][0], placement.m[2][1], placement.m[2][2]};
    vec3d direction = alignment ? zAxis : negatedVector(zAxis);
    if (dot3(origin - centre, direction) < 0.0) {
        direction = negatedVector(direction);
    }
    return {origin, direction};
}

NXOpen::Routing::Port* createPort(NXOpen::Part* work, const mzComStringC& portType,
                                  const routingAnchorAxisS& axis) {
    const NXOpen::Point3d origin{axis.origin.x, axis.origin.y, axis.origin.z};
    const NXOpen::Vector3d direction{axis.direction.x, axis.direction.y, axis.direction.z};
    NXOpen::Routing::RouteManager* routing = work->RouteManager();
    if (portType == mzComStringC("fittingport")) {
        return routing->FittingPorts()->CreateFittingPort(origin, direction);
    }
    return routing->MultiPorts()->CreateMultiPort(origin, direction);
}

mzComStringC customType(const metaObjectC& attribute) {
    const metaTreePtrT custom = attribute.childNamedAt(mzComStringC("CUSTOM"));
    const mzComStringC type =
        custom != 0 ? metaObjStrC(custom, 0).getString().toLower() : mzComStringC();
    return type.indexOf(mzComStringC("type.")) < 0 ? mzComStringC("type.string") : type;
}

void warnNotANumber(const mzComStringC& name, const mzComStringC& value, const mzComStringC& point,
                    metaTreePtrT node) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                        "Geometry engine; document '" + partSteps::workPartLeaf() + "'",
                        mzComStringC("Piping characteristic \"%1\" of connection point \"%2\": "
                                     "\"%3\" is not a number; 0 is set.")
                                .arg(name)
                                .arg(point)
                                .arg(value) +
                            "\n" + build3dSteps::currentModelPlace(node));
}

void setCharacteristic(NXOpen::Routing::Port* port, mExtAttrBaseC& attribute,
                       const mzComStringC& point) {
    const mzComStringC name = attribute.getName().left(kCharacteristicNameLimit).trimmed();
    const mzComStringC value = attribute.valueString().left(kCharacteristicValueLimit).trimmed();
    const mzComStringC type = customType(attribute);
    if (name.isEmpty()) {
        return;
    }
    const mzComStringC kind = type.mid(type.indexOf(mzComStringC("type.")) + 5);
    bool parsed = true;
    if (kind.startsWith(mzComStringC("number"))) {
        port->SetCharacteristic(Str2NXStr(name), value.toDouble(&parsed));
    } else if (kind.startsWith(mzComStringC("integer"))) {
        port->SetCharacteristic(Str2NXStr(name), static_cast<int>(value.toInt(&parsed)));
    } else {
        port->SetCharacteristic(Str2NXStr(name), Str2NXStr(value));
    }
    if (!parsed) {
        warnNotANumber(name, value, point, attribute.getNodeHandle());
    }
}

void setCharacteristics(NXOpen::Routing::Port* port, mDocumentCreationOptionsC& options,
                        const mzComStringC& point) {
    mExtAttrListC list =
        options.getAttributeMap().findPair(mzComStringC("PIPINGCHARACTERISTICS")).getValue();
    for (int32_t i = 0; i < list.childCount(); ++i) {
        mExtAttrBaseC attribute(list.childAtPosition(static_cast<uint32_t>(i)), 0);
        setCharacteristic(port, attribute, point);
    }
}

// One port for the point when its options ask for one; its anchor axis when it is an anchor.
void buildPort(NXOpen::Part* work, selectedPointS& selected, const vec3d& centre,
               std::vector<routingAnchorAxisS>& anchorAxes) {
    mDocumentCreationOptionsC options = getMemberCreationOptions(selected.point);
    const portRequestS request = readPortRequest(selected, options);
    if (!request.anchor && !request.piping) {
        return;
    }
    routingAnchorAxisS axis = portAxis(selected.point, request.alignment, centre);
    NXOpen::Routing::Port* port = createPort(work, request.portType, axis);
    port->SetFlowDirection(flowCode(request.flow));
    if (!request.portName.isEmpty()) {
        port->SetName(makeNXObjectName(request.portName));
        port->AskFeature()->SetName(makeNXObjectName(request.featureName));
    }
    setCharacteristics(port, options, pointName(selected.point));
    uint32_t feature = port->AskFeature()->Tag();
    (void)mapAttributes(options.getAttributeList(), feature);
    if (request.anchor) {
        setVectorLength(axis.direction, 1.0);
        anchorAxes.push_back(axis);
    }
}

int32_t createFittingPortsBody(m3dConnectionsC& connPoints,
                               mDocumentCreationOptionSettingsC& creationSettingsOwner,
                               mUGPartC& part) {
    ugSaveLayerC layer(mzComStringC("ports"), creationSettingsOwner);
    portUndoMarkC mark;
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    if (work == nullptr) {
        // Without a work part there is nowhere to put a port.
        return mark.update();
    }
    partClassificationC classification(part);
    pointSelectionS selection = selectPoints(connPoints, classification.qtr());
    std::vector<routingAnchorAxisS> anchorAxes;
    for (selectedPointS& selected : selection.points) {
        buildPort(work, selected, selection.centre, anchorAxes);
    }
    createRoutingAnchors(work->Tag(), anchorAxes, selection.centre);
    return mark.update();
}

} // namespace

int32_t meta3dComPartC::createFittingPortsFromConnectionPoints(
    m3dConnectionsC& connPoints, mDocumentCreationOptionSettingsC& creationSettingsOwner,
    mUGPartC part) {
    return UG_PUBLIC_FUNCTION(
        "createFittingPortsFromConnectionPoints(connPoints, creationSettingsOwner, part)",
        createFittingPortsBody(connPoints, creationSettingsOwner, part));
}
