// m3dAsmC: the scale, transform and unit base of an assembly, the rescale of its own level they
// share, and the placement of a nested member in an outer assembly (see m3dAsmC.h).

#include "model/m3d/m3dAsmC.h"

#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/doc/mGeomRepresentationsC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/com/mzLogChannel.h"

namespace {

bool isUsableAssemblyUnitBase(double value) {
    return m3dGeomOpBaseC::isUsableScaleFactor(value);
}

// The "NAME" text, read without adding a "NAME": a refusal changes nothing.
mzComStringC documentName(const metaObjectC& document) {
    return metaObjStrC(document.childNamedAt(mzComStringC("NAME", -1)), 0).getString();
}

// Logs the refusal of the unit base, naming the assembly.
bool refusedUnitBase(const metaObjectC& assembly, double unitBase) {
    if (isUsableAssemblyUnitBase(unitBase)) {
        return false;
    }
    MZ_LOG_ERROR(mzComStringC("m3dAsmC::setUnitBase: the unit base ") +
                 mzComStringC::number(unitBase) + " is not a finite number above 0; assembly '" +
                 documentName(assembly) + "' is left unchanged");
    return true;
}

// The "GEOMREPS" child as a list, a view without node when there is none (nothing is created).
mGeomRepresentationsC existingGeomRepresentations(const metaObjectC& assembly) {
    return mGeomRepresentationsC(assembly.childNamedAt(mGeomRepresentationsC::keyword()), 0);
}

bool isAssemblyNode(metaTreePtrT node) {
    return metaApi::isNameNode(node) && metaApi::getTag(node) == m3dAsmC::keyword();
}

} // namespace

int32_t m3dAsmC::scale(double factor) {
    if (factor == 1.0) {
        return 1;
    }
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this), "m3dAsmC::scale",
                                     factor);
    if (arguments.refused()) {
        return 0;
    }
    // Views of their own: scaling a sub-assembly member rebinds the prototype this runs on, and
    // binds it back before the member's scale returns.
    const metaTreePtrT node = getNodeHandle();
    m3dMembersC(node, 0).scale(factor);
    m3dAsmC self(node, 0);
    (void)self.getMates().scale(factor);
    if (self.hasBoundingBox()) {
        (void)self.getBoundingBox().scale(factor);
    }
    if (self.hasConnections()) {
        (void)self.getConnections().scale(factor);
    }
    if (self.hasAnnotationSets()) {
        (void)self.getAnnotationSets().scale(factor);
    }
    return 1;
}

int32_t m3dAsmC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAsmC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    (void)getMembers().transformPlacements(matrix);
    (void)getMates().transform(matrix);
    if (hasBoundingBox()) {
        (void)getBoundingBox().transform(matrix);
    }
    if (hasConnections()) {
        (void)getConnections().transform(matrix);
    }
    if (hasAnnotationSets()) {
        (void)getAnnotationSets().transform(matrix);
    }
    return 1;
}

void m3dAsmC::scaleContent(double factor, bool withGeomRepresentations) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAsmC::scaleContent", factor);
    if (factor == 1.0 || arguments.refused()) {
        return;
    }
    const m3dMembersC members = getMembers();
    const int32_t count = members.getMemberCount();
    for (int32_t i = 0; i < count; ++i) {
        members.getMember(i).scalePlacement(factor);
    }
    (void)getMates().scale(factor);
    if (hasConnections()) {
        (void)getConnections().scale(factor);
    }
    if (hasBoundingBox()) {
        (void)getBoundingBox().scale(factor);
    }
    if (hasAnnotationSets()) {
        (void)getAnnotationSets().scale(factor);
    }
    if (withGeomRepresentations) {
        (void)existingGeomRepresentations(object()).scaleAll(factor);
    }
}

void m3dAsmC::setUnitBase(double unitBase, bool recursive) {
    // A rescale rewrites every length of the model; it reads nothing the build then passes over.
    const nodeReadPauseC rescaleReadsNothing;
    if (unitBase == 0.0 || hasNode() == 0 || refusedUnitBase(object(), unitBase)) {
        return;
    }
    // A view of its own: the member documents' unit bases below rebind the prototype this runs
    // on when they reach a sub-assembly.
    m3dAsmC self(getNodeHandle(), 0);
    const double stored = storedUnitBaseAt(self.object(), m3dAsmDocPrefsC::keyword());
    // The rescale of the own level is checked before anything is written: one whose results
    // would not be finite is refused, and neither this unit base nor a member document's changes.
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(self),
                                     "m3dAsmC::setUnitBase", stored / unitBase);
    if (arguments.refused()) {
        return;
    }
    // Read as every read of them does: "ASMPREFS" and "UNITBASE" are appended when missing.
    m3dAsmDocPrefsC preferences = self.getAsmPreferences();
    (void)preferences.getUnitBase();
    if (stored != unitBase) {
        self.scaleContent(stored / unitBase, false);
        existingGeomRepresentations(self.object()).setUnitBaseAll(unitBase, true);
        preferences.setUnitBaseValue(unitBase);
    }
    if (!recursive) {
        return;
    }
    const pageMemC<metaTreePtrT> documents = self.collectAllDocuments();
    for (uint64_t i = 0; i < documents.count(); ++i) {
        if (documents.at(i) != self.getNodeHandle()) {
            m3dDocumentC(documents.at(i), 0).setUnitBase(unitBase, true);
        }
    }
}

bool absolutePlacement(const m3dDocumentContainerC& member, const m3dDocumentC& assembly,
                       matrixC4x4<double>& out) {
    const metaTreePtrT top = assembly.getNodeHandle();
    matrixC4x4<double> placement = matrixC4x4<double>::identity();
    for (metaTreePtrT current = member.getNodeHandle();;) {
        if (!isMemberNode(current)) {
            return false;
        }
        m3dMemberC level(current, 0);
        const matrixC4x4<double> own = getTransformMatrix(level);
        // placement·own: the inner levels first, then this one.
        (void)multiplyMatrix4x4(own, placement, placement);
        const metaTreePtrT holder = metaApi::getParent(current);
        if (!isAssemblyNode(holder)) {
            return false;
        }
        if (holder == top) {
            out = placement;
            return true;
        }
        current = metaApi::getParent(holder);
    }
}
