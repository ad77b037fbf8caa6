// The coordinate note that carries a face's text: set off from the face by half the size of its
// body, its leader on the face, shown in every view of the work part.
#include "geomcore/annotations/buildannotations.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugtools.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/Annotations/CoordinateNoteBuilder.h"
#include "NXOpen/Annotations/Dimension.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf_modl_topo.h"

#include <cmath>
#include <vector>

namespace {

namespace Annotations = NXOpen::Annotations;

const char* const kUserDefined = "User Defined";
const char* const kRevision = "-";
// OriginBuilder::SetAnchor: alignment position 0.
constexpr int kAnchor = 0;
// PlaneBuilder::SetPlaneMethod.
constexpr int kPlaneMethod = 4;
constexpr double kStubSize = 5.0;
// LeaderData settings: stub side, arrowhead type and vertical attachment.
constexpr int kStubSide = 2;
constexpr int kArrowhead = 3;
constexpr int kVerticalAttachment = 1;

// The point the note stands at: off the face along the normal by half the diagonal of its
// body's box, so that the note clears the part whatever its size.
vec3d noteOrigin(tag_t face, const vec3d& point, const vec3d& normal) {
    tag_t body = NULL_TAG;
    (void)UF_CALL_CARE(UF_MODL_ask_face_body(face, &body));
    double box[6] = {};
    (void)UF_CALL_CARE(UF_MODL_ask_bounding_box(body, box));
    const double diagonal =
        std::sqrt((box[3] - box[0]) * (box[3] - box[0]) + (box[4] - box[1]) * (box[4] - box[1]) +
                  (box[5] - box[2]) * (box[5] - box[2]));
    const double offset = diagonal * 0.5;
    return vec3d(point.x + normal.x * offset, point.y + normal.y * offset,
                 point.z + normal.z * offset);
}

void setLabels(Annotations::CoordinateNoteBuilder& builder, const mzComStringC& text) {
    builder.SetTitle(Str2NXStr(text));
    builder.SetCategory(kUserDefined);
    builder.SetIdentifier(kUserDefined);
    builder.SetRevision(kRevision);
    builder.SetToggleLabel(true);
    builder.SetStringSuffixLabel(Str2NXStr(text));
}

void setOrigin(Annotations::CoordinateNoteBuilder& builder, const vec3d& origin) {
    Annotations::OriginBuilder* originBuilder = builder.Origin();
    originBuilder->SetAnchor(kAnchor);
    originBuilder->Plane()->SetPlaneMethod(kPlaneMethod);
    originBuilder->SetInferRelativeToGeometry(true);
    originBuilder->SetOriginPoint(toPoint3d(origin));
}

void setLeader(NXOpen::Part& work, Annotations::CoordinateNoteBuilder& builder, NXOpen::Face& face,
               const vec3d& point) {
    Annotations::LeaderData* leader = work.Annotations()->CreateLeaderData();
    leader->SetStubSize(kStubSize);
    leader->SetStubSide(kStubSide);
    leader->SetArrowhead(kArrowhead);
    leader->Leader()->SetValue(&face, nullptr, toPoint3d(point));
    builder.Leader()->Leaders()->Append(leader);
    NXOpen::Part* display = NXOpen::Session::GetSession()->Parts()->Display();
    builder.SetTrackingPoint(display->Points()->CreatePoint(toPoint3d(point)));
    leader->SetVerticalAttachment(kVerticalAttachment);
    builder.AssociatedObjects()->Nxobjects()->Add(&face);
}

// Commits the builder's note and shows it in every view of the part.
void commitNote(NXOpen::Part& work, Annotations::CoordinateNoteBuilder& builder) {
    NXOpen::NXObject* committed = builder.Commit();
    std::vector<NXOpen::View*> views;
    for (NXOpen::View* view : *work.Views()) {
        views.push_back(view);
    }
    auto* note = dynamic_cast<Annotations::Annotation*>(committed);
    if (note != nullptr) {
        note->SetViews(views);
    }
}

// Destroys the builder of a note that failed; a second failure there changes nothing of the
// first, which is the one reported.
void destroyAfterFailure(Annotations::CoordinateNoteBuilder& builder) {
    try {
        builder.Destroy();
    } catch (const NXOpen::NXException&) {
    }
}

void buildNote(tag_t faceTag, const mzComStringC& text, const vec3d& point, const vec3d& origin) {
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    auto* face = dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(faceTag));
    if (work == nullptr || face == nullptr) {
        throw errorC("Unable to create face annotation '" + text + "': tag " +
                     mzComStringC::number(static_cast<uint32_t>(faceTag)) +
                     " is no face of the work part");
    }
    Annotations::CoordinateNoteBuilder* builder =
        work->PmiManager()->PmiAttributes()->CreateCoordinateNoteBuilder(nullptr);
    try {
        setLabels(*builder, text);
        setOrigin(*builder, origin);
        setLeader(*work, *builder, *face, point);
        commitNote(*work, *builder);
    } catch (...) {
        destroyAfterFailure(*builder);
        throw;
    }
    builder->Destroy();
}

int32_t attachNote(uint32_t faceTag, const mzComStringC& text, const vec3d& point,
                   const vec3d& normal) {
    if (faceTag == NULL_TAG) {
        return 0;
    }
    const vec3d origin = noteOrigin(faceTag, point, normal);
    try {
        buildNote(faceTag, text, point, origin);
    } catch (const NXOpen::NXException& error) {
        throw errorC("Unable to create face annotation '" + text +
                     "': " + utf8ToString(error.Message()));
    }
    return 1;
}

} // namespace

int32_t create3DTextAttribute(uint32_t targetFaceTag, const mzComStringC& faceText,
                              const vectorC3d<double>& argPoint,
                              const vectorC3d<double>& argNormal) {
    return MZ_TRACED_FRAME("create3DTextAttribute(targetFaceTag, faceText, argPoint, argNormal)",
                           attachNote(targetFaceTag, faceText, argPoint, argNormal));
}
