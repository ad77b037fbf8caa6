// The copy-on-write step that scaling and transforming an owner's instances share: each instance
// the owner lists is copied, the copy is moved, and the owner's element is pointed at the copy,
// at an equal instance of the same definition, or left as it was, so that an instance other
// owners name never changes.
#pragma once

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include <cstdint>

namespace paramCopyOnWrite {

/// The owner-side and document-side steps for one kind of instance (feature or annotation
/// instances): the list's count and i-th instance, the overwriting of its i-th element, the
/// appending of a copy to the document's collection and the collection's count, the
/// definition an instance names, and the definition's search and append of an identifier.
template <class Instance, class Definition> struct stepsS {
    int32_t (*count)(m3dParamEntityC& owner);
    Instance (*instanceAt)(m3dParamEntityC& owner, int32_t index);
    void (*setElement)(m3dParamEntityC& owner, int32_t index, int32_t id);
    void (*addToDocument)(m3dParamDocumentC& document, const Instance& copy);
    int32_t (*documentCount)(m3dParamDocumentC& document);
    Definition (*definitionOf)(Instance& instance);
    int32_t (*findInstance)(Definition& definition, int32_t locationId, int32_t vectorId);
    void (*listInstance)(Definition& definition, int32_t id);
};

/// For i from 0 while i < count(owner) (read again on every step): the copy of the i-th instance
/// is appended to the document and moved by move(copy); when it names the location and vector
/// the original names, it is removed again (while it is still the last child, so no identifier
/// handed out changes its meaning); otherwise element i is pointed at the first instance of the
/// original's definition naming the copy's location and vector, the copy then removed, or at the
/// copy, which the definition then lists. An element naming no instance is passed over.
template <class Instance, class Definition, class Move>
void moveInstancesByCopy(m3dParamEntityC& owner, const stepsS<Instance, Definition>& steps,
                         Move move) {
    m3dParamDocumentC document = owner.ownerDocument();
    for (int32_t i = 0; i < steps.count(owner); ++i) {
        Instance original = steps.instanceAt(owner, i);
        if (original.hasNode() == 0) {
            continue;
        }
        int32_t found = 0;
        const int32_t location = original.getLocationRef(&found);
        const int32_t vector = original.getFeatureVectorRef(&found);
        Instance copy(original.cloneNode(0), 0);
        steps.addToDocument(document, copy);
        move(copy);
        const int32_t movedLocation = copy.getLocationRef(&found);
        const int32_t movedVector = copy.getFeatureVectorRef(&found);
        if (movedLocation == location && movedVector == vector) {
            (void)copy.detach(1);
            continue;
        }
        Definition definition = steps.definitionOf(original);
        const int32_t existing = steps.findInstance(definition, movedLocation, movedVector);
        if (existing >= 0) {
            steps.setElement(owner, i, existing);
            (void)copy.detach(1);
            continue;
        }
        const int32_t id = steps.documentCount(document) - 1;
        steps.setElement(owner, i, id);
        steps.listInstance(definition, id);
    }
}

} // namespace paramCopyOnWrite
