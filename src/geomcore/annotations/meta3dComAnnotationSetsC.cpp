// ANNOTATIONSETS: the annotation sets of a part made into NX data: face annotations give their
// face a colour or a text note, custom-dimension sets become PMI dimensions; other sets are
// passed over.
#include "geomcore/meta3dCommands.h"

#include "geomcore/annotations/buildannotations.h"

#include "buildercommon/readCreationOptions.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugfinish.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugqueries.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/features/m3dFeatGenC.h"
#include "model/m3d/annotationPayload.h"
#include "model/m3d/m3dAnnotationSetFaceC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/rc/mRCClassInstancePropertyC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "uf_disp.h"
#include "uf_obj.h"

#include <vector>

namespace {

const char* const kFaceSetKind = "ANNOTATIONSETFACE";
const char* const kCustomDimSetKind = "ANNOTATIONSETCUSTOMDIM";
const char* const kColourInstance = "sys_faceattributecolor";
const char* const kTextInstance = "sys_faceattributetext";
const char* const kTextProperty = "text";
// The colour components by their property names (lower-cased).
const char* const kComponents[3] = {"r", "g", "b"};
const char* const kDimensionsLayer = "dimensions";

// The face search along the annotation's direction: hits at the point only (within NX's
// tolerance), one face, every hit whatever its normal.
constexpr double kRayMaxDistance = 0.0;
constexpr int32_t kRayMaxObjects = 1;
constexpr int32_t kRayFaces = 0;
constexpr int32_t kRayAllHits = 0;
// UF_DISP_ask_closest_color: RGB model, Euclidean distance.
constexpr int kRgbModel = 0;
constexpr int kEuclidean = 1;

// The two options of the part's creation options that steer this command.
struct annotationOptionsS {
    bool createAnnotations = false;
    bool createDimensions = false;
};

// What one face annotation asks for. Every annotation starts from black and an empty text: a
// component or text of an earlier annotation whose face was not found must not reach this one.
struct faceRequestS {
    vec3d point;
    bool pointValid = false;
    vec3d direction;
    bool colour = false;
    double rgb[3] = {0.0, 0.0, 0.0};
    bool text = false;
    mzComStringC noteText;
};

// Whether the option is 1 (each read through its own look at the creation options).
bool isOptionOne(ugPartC& part, const char* key) {
    mDocumentCreationOptionsC options = readCreationOptions(static_cast<mDocumentC&>(part));
    return options.getSettings().getSetting(mzComStringC(key), 0).getValueInt(0) == 1;
}

void readProperty(mRCClassInstancePropertyC& property, const mzComStringC& instanceName,
                  bool createAnnotations, faceRequestS& request) {
    const mzComStringC kind = property.typeName();
    const mzComStringC name = getObjectName(property).toLower();
    if (kind == mRCClassInstanceDoublePropertyC::keyword() &&
        instanceName == mzComStringC(kColourInstance)) {
        request.colour = true;
        for (int32_t i = 0; i < 3; ++i) {
            if (name == mzComStringC(kComponents[i])) {
                request.rgb[i] = readValueKey(property);
            }
        }
    } else if (kind == mRCClassInstanceStringPropertyC::keyword() &&
               instanceName == mzComStringC(kTextInstance)) {
        request.text = createAnnotations;
        if (name == mzComStringC(kTextProperty)) {
            request.noteText = getValueString(property);
        }
    }
}

faceRequestS readFaceRequest(m3dAnnotationC& annotation, bool createAnnotations) {
    faceRequestS request;
    int32_t found = 0;
    request.point =
        mObjPoint3dC(annotation.childNamedAt(mObjPoint3dC::keyword()), 0).getPoint(&found);
    request.pointValid = found != 0;
    request.direction = mObjVec3dC(annotation.childNamedAt(mObjVec3dC::keyword()), 0).getPoint();
    mRCClassInstanceC instance =
        parseAnnotationPayload(annotation.getFacdString(), annotation.getNodeHandle());
    const mzComStringC instanceName = getObjectName(instance).toLower();
    mRCClassInstancePropertiesC properties = instance.getProperties();
    const int32_t count = properties.count();
    for (int32_t i = 0; i < count; ++i) {
        mRCClassInstancePropertyC property = properties.propertyAt(i);
        readProperty(property, instanceName, createAnnotations, request);
    }
    return request;
}

mzComStringC pointText(const vec3d& point) {
    return mzComStringC::number(point.x, 'f', 3) + ", " + mzComStringC::number(point.y, 'f', 3) +
           ", " + mzComStringC::number(point.z, 'f', 3);
}

// The face at the point: hit by the ray along the direction, else found among all faces of
// the part (after saying so); 0 when neither finds one.
tag_t findFace(ugPartC& part, const faceRequestS& request, const mzComStringC& place) {
    const std::vector<tag_t> hits =
        getAllObjOccsAlongVector(part.ugActivePart, request.point, request.direction,
                                 kRayMaxDistance, kRayMaxObjects, kRayFaces, kRayAllHits);
    if (!hits.empty()) {
        return hits.front();
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, featureWarningSource(part),
                        "Failed to find face at (" + pointText(request.point) +
                            ") using raytrace, attempting to iterate through available faces...\n" +
                            place);
    const double point[3] = {request.point.x, request.point.y, request.point.z};
    return queryFaceFromPart(part.ugActivePart, point, kAnyFaceType, NULL_TAG);
}

void applyToFace(ugPartC& part, tag_t face, const faceRequestS& request) {
    if (request.colour) {
        int colour = 0;
        double rgb[3] = {};
        nxRgbOfModelColour(request.rgb, rgb); // the model's 0 to 255 in NX's 0 to 1
        const mzComStringC lost =
            "Unable to apply color to the face at (" + pointText(request.point) + ")";
        if (tellUfLoss(UF_CALL(UF_DISP_ask_closest_color(kRgbModel, rgb, kEuclidean, &colour)),
                       lost, __FILE__, __PRETTY_FUNCTION__, __LINE__) == 0) {
            (void)UF_CALL_LOSS(UF_OBJ_set_color(face, colour), lost);
        }
    }
    if (request.text) {
        mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
        ugSaveLayerC layer(mzComStringC(kDimensionsLayer), settings);
        (void)create3DTextAttribute(face, request.noteText, request.point, request.direction);
        (void)layer.cleanUp();
    }
}

void buildFaceAnnotation(const metaReaderC& reader, ugPartC& part, m3dAnnotationC& annotation,
                         bool createAnnotations) {
    const faceRequestS request = readFaceRequest(annotation, createAnnotations);
    if (!request.colour && !request.text) {
        return;
    }
    const mzComStringC place = modelPlaceText(reader, annotation.getNodeHandle());
    // A point that is not three numbers names no place on the part: searching at the origin
    // would colour or annotate whatever face happens to pass through it.
    const tag_t face = request.pointValid ? findFace(part, request, place) : NULL_TAG;
    if (face == NULL_TAG) {
        MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, featureWarningSource(part),
                         "Failed to find face at (" + pointText(request.point) +
                             "). Unable to apply color.\n" + place);
        return;
    }
    // What NX refuses of the colour or the note is told at the annotation.
    const KivoCadXchg::creationPlaceScopeC at(place);
    applyToFace(part, face, request);
}

void buildFaceSet(const metaReaderC& reader, ugPartC& part, metaTreePtrT setNode,
                  bool createAnnotations) {
    m3dAnnotationSetFaceC faceSet(setNode, 0);
    const int32_t count = faceSet.count();
    for (int32_t i = 0; i < count; ++i) {
        m3dAnnotationC annotation = faceSet.getAnnotation(i);
        buildFaceAnnotation(reader, part, annotation, createAnnotations);
    }
}

void buildCustomDimSet(ugPartC& part, metaTreePtrT setNode) {
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    ugSaveLayerC layer(mzComStringC(kDimensionsLayer), settings);
    (void)createAnnotationsForWorkPart(m3dAnnotationSetCustomDimC(setNode, 0));
    (void)layer.cleanUp();
}

void buildAnnotationSets(const metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    const metaTreePtrT node = commandNode(firstChild);
    if (node == 0) {
        return;
    }
    ugPartC& part = featurePart(data, "ANNOTATIONSETS");
    annotationOptionsS options;
    options.createAnnotations = isOptionOne(part, "CreateAnnotations");
    options.createDimensions = isOptionOne(part, "CreateDimensions");
    m3dAnnotationSetsC sets(node, 0);
    const int32_t count = sets.count();
    for (int32_t i = 0; i < count; ++i) {
        const metaTreePtrT setNode = sets.getSet(i).m3dGeomOpBaseC::getNodeHandle();
        const mzComStringC kind = metaObjectC(setNode, 0).typeName();
        if (kind == mzComStringC(kFaceSetKind)) {
            buildFaceSet(reader, part, setNode, options.createAnnotations);
        } else if (kind == mzComStringC(kCustomDimSetKind) && options.createDimensions) {
            buildCustomDimSet(part, setNode);
        }
    }
}

} // namespace

void meta3dComAnnotationSetsC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildAnnotationSets(reader, node, data));
}
