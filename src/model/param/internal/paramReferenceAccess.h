// The steps every identifier reference of a parametric document shares: reading and writing the
// identifier of a leaf, reading the identifier of a list element, resolving an identifier in the
// owner's document, and collecting the owners whose lists name an entity.
#pragma once

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjListValContainerT.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaValueValid.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

namespace paramReferenceAccess {

/// The identifier in the owner's leaf with the key (appended empty when missing): 0 with found 0
/// when it holds no number.
inline int32_t readIdentifier(metaObjectC& owner, const char* key, int32_t* found) {
    return metaObjIntC(owner.childByName(key), 0).getInt(&foundCell(found));
}

/// Writes the identifier into the owner's leaf with the key (appended when missing).
inline void writeIdentifier(metaObjectC& owner, const char* key, int32_t id) {
    metaObjIntC(owner.childByName(key), 0).setInt(id);
}

/// The entity at the identifier's position in the owner's document, through the document's
/// positional getter get(document, id): a negative identifier names none and clears
/// metaValueValid; otherwise metaValueValid stays as the caller's read left it.
template <class T, class Getter>
T resolveIdentifier(const m3dParamEntityC& owner, int32_t id, Getter get) {
    if (id < 0) {
        metaValueValid = 0;
        return T();
    }
    m3dParamDocumentC document = owner.ownerDocument();
    return get(document, id);
}

/// The entity the index-th element of the list names, writing metaValueValid: 0 when the list
/// has no such element (identifier 0 is then resolved) or the element is no number; a negative
/// index names nothing and never reaches the list's child-node cache.
template <class T, class Getter>
T resolveElement(const m3dParamEntityC& owner, const metaObjListValContainerT<int32_t>& list,
                 int32_t index, Getter get) {
    if (index < 0) {
        metaValueValid = 0;
        return T();
    }
    int32_t found = 0;
    const int32_t id = list.at(index, &found);
    metaValueValid = found;
    return resolveIdentifier<T>(owner, id, get);
}

/// Replaces the contents of out with views (not owning) of the owners the document's collection
/// holds, in collection order, once for every element of the owner's list that names the
/// entity: ownerCount(document) and ownerAt(document, i) walk the collection (its count taken
/// once), listCount(owner) and element(owner, j) the list (its count taken once per owner). An
/// entity without node is named by nothing.
template <class Owner, class OwnerCount, class OwnerAt, class ListCount, class Element>
pageMemC<Owner>& collectReferencingOwners(const m3dParamEntityC& entity, pageMemC<Owner>& out,
                                          OwnerCount ownerCount, OwnerAt ownerAt,
                                          ListCount listCount, Element element) {
    out.destroy();
    const metaTreePtrT self = entity.getNodeHandle();
    if (self == 0) {
        return out;
    }
    m3dParamDocumentC document = entity.ownerDocument();
    const int32_t owners = ownerCount(document);
    for (int32_t i = 0; i < owners; ++i) {
        Owner owner = ownerAt(document, i);
        const int32_t elements = listCount(owner);
        for (int32_t j = 0; j < elements; ++j) {
            if (element(owner, j).getNodeHandle() == self) {
                out.append(owner);
            }
        }
    }
    return out;
}

/// The identifier stored in the first element of the list (count read again on every step)
/// whose instance, get(document, id), names both the location and the feature vector
/// identifier; elements naming no instance are passed over; -1 when none matches. One list view
/// serves the whole walk, so its child-node cache answers every step while nothing is written
/// (a view per step would walk the list from its first element each time: quadratic).
template <class List, class Getter>
int32_t findInstanceRefByPlacement(const m3dParamEntityC& owner, const List& list,
                                   int32_t locationId, int32_t featureVectorId, Getter get) {
    m3dParamDocumentC document = owner.ownerDocument();
    for (int32_t i = 0; i < list.count(); ++i) {
        int32_t found = 0;
        const int32_t id = list.at(i, &found);
        if (id < 0) {
            continue;
        }
        auto instance = get(document, id);
        if (instance.hasNode() != 0 && instance.getLocationRef(&found) == locationId &&
            instance.getFeatureVectorRef(&found) == featureVectorId) {
            return id;
        }
    }
    return -1;
}

/// A view (a copy of the resolved one) of the first entity that element(i) resolves to, for i
/// from 0 while i < count() (read again on every step), that matches; no node when none does.
template <class T, class Count, class Element, class Matches>
T firstMatching(Count count, Element element, Matches matches) {
    for (int32_t i = 0; i < count(); ++i) {
        T candidate = element(i);
        if (candidate.hasNode() != 0 && matches(candidate)) {
            return candidate;
        }
    }
    return T();
}

/// The text of the owner's value child with the key (appended empty when missing); "" with found
/// 0 when it holds no text.
inline mzComStringC readText(metaObjectC& owner, const char* key, int32_t* found) {
    return metaObjStrC(owner.childByName(key), 0).getString(&foundCell(found));
}

} // namespace paramReferenceAccess
