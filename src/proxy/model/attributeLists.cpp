// The attribute lists of the NX document and of the NX feature definition (see
// attributeLists.h).

#include "proxy/model/attributeLists.h"

#include "proxy/attributes/ColorPropertyAttribute.h"
#include "proxy/attributes/UnitPropertyAttribute.h"
#include "proxy/model/Document.h"
#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/internal/attributeListSteps.h"
#include "proxy/model/nxModelObjects.h"

#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXObject.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

namespace KivoCadProxies::UGNX {

namespace {

// Builds the attribute lists of a document and of a feature definition by reading NX anew on each
// call. For a document, the part is resolved from the tag first; texts from its history come
// before the two unit attributes. For a feature, the user attributes are turned into records one
// by one, the identity is given its own class, and colour components follow when the object's type
// allows them. Both roads collect into a local list through the shared append steps, so list order
// is simply the order of the calls.
constexpr int kColouredComponentType = 63;
constexpr int kColouredFeatureType = 205;
constexpr const char* kFileInformationNames[] = {"CreateDate", "SaveDate", "Author", "Version"};

void appendFileInformation(mzComVariantArrayC& list, Document& document, NXOpen::Part* part) {
    // The "Version" text is the probe for a history: when it is empty, none of the four names is
    // listed. The null test must come first because the text is read through the dereferenced
    // part.
    if (part == nullptr || fileInformationText(*part, mzComStringC(u"Version")).isEmpty()) {
        return; // no NX part, or no history
    }
    for (const char* name : kFileInformationNames) {
        parameterDataS record;
        record.name = mzComStringC(name);
        record.type = parameterKindString;
        record.value = fileInformationText(*part, record.name);
        record.owner = part->Tag();
        appendParameter(list, ProxyPtrT<cadObjectC>(&document), record, fileInformationClass());
    }
}

// Whether the feature definition's object offers its colour: a displayable component, or a
// feature NX calls a body feature (a failed question is reported and offers none).
bool offersColor(tag_t tag) {
    int type = 0;
    int subtype = 0;
    (void)UF_OBJ_ask_type_and_subtype(tag, &type, &subtype);
    if (type == kColouredComponentType) {
        return UF_OBJ_is_displayable(tag);
    }
    // The cast yields null for an object that is not a feature, so the type number alone does not
    // lead to the feature question.
    auto* feature = dynamic_cast<NXOpen::Features::Feature*>(liveObject(tag));
    if (type != kColouredFeatureType || feature == nullptr) {
        return false;
    }
    // Starts false so that a call which fails without writing the answer offers no colours.
    logical iCanHasColor = false;
    (void)UF_CALL_CARE(UF_MODL_is_body_feature(feature->Tag(), &iCanHasColor));
    return iCanHasColor;
}

} // namespace

mzComVariantArrayC documentAttributes(Document& document) {
    mzComVariantArrayC list;
    NXOpen::BasePart* part = partOrOwningPart(document.getTag());
    // A base part that is not an NXOpen::Part becomes null here, and the document then lists its
    // units alone.
    appendFileInformation(list, document, dynamic_cast<NXOpen::Part*>(part));
    for (const char* name : {"LengthUnit", "MassUnit"}) {
        appendAttribute(
            list, new UnitPropertyAttribute(document, mzComStringC(name), kivoPropertyClass()));
    }
    return list;
}

mzComVariantArrayC featureAttributes(FeatureDefinition& feature, tag_t object) {
    mzComVariantArrayC list;
    NXOpen::NXObject* nxObject = liveObject(object);
    if (nxObject == nullptr) {
        return list;
    }
    const ProxyPtrT<cadObjectC> owner(dynamic_cast<cadObjectC*>(&feature));
    bool identityListed = false;
    for (const NXOpen::NXObject::AttributeInformation& information :
         nxObject->GetUserAttributes()) {
        const std::optional<parameterDataS> record = listedUserAttribute(information, nxObject);
        if (!record) {
            continue;
        }
        if (record->name != mzComStringC(u"MIdent")) {
            appendParameter(list, owner, *record, parameterClass());
        } else if (!identityListed) {
            // The flag lets the first "MIdent" through and drops later ones: "A", "MIdent",
            // "MIdent" give two entries, "A" as a parameter and one identity.
            identityListed = true;
            appendParameter(list, owner, *record, identityClass());
        }
    }
    if (offersColor(object)) {
        for (const char* name : kColorComponentNames) {
            appendAttribute(list, new ColorPropertyAttribute(feature, mzComStringC(name)));
        }
    }
    return list;
}

} // namespace KivoCadProxies::UGNX
