// mGeomRepresentationsC: the scale, transform and unit base handed on to every representation of
// the list through the class registered for its tag (see mGeomRepresentationsC.h).

#include "model/doc/mGeomRepresentationsC.h"

#include "model/doc/mGeomRepAltFormatContentC.h"

#include "model/meta/forEachChildByTag.h"

namespace {

// Every representation child, each through its class; the results are not used.
template <class Call> void forEachRepresentation(const mGeomRepresentationsC& list, Call call) {
    // The predicate accepts every child, whatever its tag, so the registry alone decides which
    // children are handled.
    forEachChildByTag<mGeomRepresentationC>(
        list, [](metaTreePtrT) { return true; }, call);
}

} // namespace

int32_t mGeomRepresentationsC::scaleAll(double factor) const {
    forEachRepresentation(*this, [&](mGeomRepresentationC& p) { (void)p.scale(factor); });
    // The answer is 1 even when the list is empty or a representation answered 0, so it tells
    // nothing about what was changed.
    return 1;
}

int32_t mGeomRepresentationsC::transformAll(const matrixC4x4<double>& matrix) const {
    forEachRepresentation(*this, [&](mGeomRepresentationC& p) { (void)p.transform(matrix); });
    return 1;
}

void mGeomRepresentationsC::setUnitBaseAll(double unitBase, bool recursive) const {
    forEachRepresentation(*this,
                          [&](mGeomRepresentationC& p) { p.setUnitBase(unitBase, recursive); });
}

mGeomRepresentationC mGeomRepresentationsC::findByContentTag(const mzComStringC& tag) const {
    for (int32_t i = 0; i < count(); ++i) {
        mGeomRepresentationC representation = at(i);
        // The content is fetched through the registered class, so children of different tags can
        // match. An empty tag finds the first representation without content.
        if (representation.contentTypeName() == tag) {
            return representation;
        }
    }
    return mGeomRepresentationC();
}

mGeomRepAltFormatC mGeomRepresentationsC::findAltFormat(const mzComStringC& formatName) const {
    const mzComStringC kind = mGeomRepAltFormatC::keyword();
    for (int32_t i = 0; i < count(); ++i) {
        const metaTreePtrT child = childAt(i);
        // The tag is tested before the typed view is made, because the view's constructor takes a
        // node of any tag.
        if (metaObjectC(child, 0).hasTag(kind) == 0) {
            continue;
        }
        mGeomRepAltFormatC representation(child, 0);
        // The static type is already the right class, so getContent runs directly without the
        // registry. The 0 makes the content a view that leaves the node with the tree.
        mGeomRepAltFormatContentC content(representation.getContent(), 0);
        // The format name is compared ignoring case, whereas findByContentTag compares tags
        // exactly.
        if (content.getFormatName().compare(formatName, 0) == 0) {
            return representation;
        }
    }
    return mGeomRepAltFormatC();
}
