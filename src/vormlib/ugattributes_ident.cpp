// The part identity attribute KIVOPARTIDENT: the identity record's text written as a string
// array of 100-unit pieces and read back (also from the older single attributes), and the test
// whether an occurrence lies in a catalogue component.
#include "vormlib/ugattributes.h"

#include "vormlib/internal/attributeBuilderScopeC.h"
#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_assem.h"

namespace {

constexpr int32_t kPieceLength = 100;
constexpr const char* kIdentTitle = "KIVOPARTIDENT";

// One piece as element index of the array; false (with the warning) when NX refused it.
bool writePiece(NXOpen::AttributePropertiesBuilder& builder, int32_t index,
                const mzComStringC& piece) {
    try {
        builder.SetArrayIndex(index);
        builder.SetStringValue(Str2NXStr(piece));
        (void)builder.CreateAttribute();
        return true;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Attribute creation",
                            "Failed to set KIVO attribute at section '" + piece +
                                "'. Reason: " + mzComStringC::fromUtf8(error.Message()));
        return false;
    }
}

void setKivoAttrBody(tag_t partTag, ugPartAttrC& attr) {
    const mzComStringC text = attr.toText(1, 0);
    NXOpen::BasePart* part = ugBasePartOfTag(partTag);
    const attributeBuilderScopeC builder(
        NXOpen::Session::GetSession()->AttributeManager()->CreateAttributePropertiesBuilder(
            part, {part}, 0));
    builder->SetTitle(NXOpen::NXString(kIdentTitle));
    builder->SetArray(true);
    const int32_t pieces = text.length() / kPieceLength + 1;
    for (int32_t i = 0; i < pieces; ++i) {
        if (!writePiece(*builder, i, text.mid(i * kPieceLength, kPieceLength))) {
            return;
        }
    }
    // A longer text written before left more elements; they are emptied, so the pieces read
    // back join to this text alone (an empty piece adds nothing, and nothing is deleted
    // before the new text stands).
    const NXOpen::NXString title(kIdentTitle);
    for (int32_t i = pieces;
         part->HasUserAttribute(title, NXOpen::NXObject::AttributeTypeString, i); ++i) {
        if (!writePiece(*builder, i, mzComStringC())) {
            return;
        }
    }
}

// "KIVOPARTIDENT_<i>_", one piece of the older form.
NXOpen::NXString olderPieceTitle(int32_t index) {
    return Str2NXStr(mzComStringC(kIdentTitle) + "_" + mzComStringC::number(index) + "_");
}

// The pieces joined: the array's elements while they last (none skipped or cut at a repeated
// piece), then, or instead, the older single attributes. older tells which form was read.
mzComStringC readPieces(NXOpen::BasePart& part, bool& older) {
    const NXOpen::NXString title(kIdentTitle);
    mzComStringC text;
    older = false;
    for (int32_t i = 0;; ++i) {
        if (!older && part.HasUserAttribute(title, NXOpen::NXObject::AttributeTypeString, i)) {
            text += NXStr2Str(part.GetStringUserAttribute(title, i));
            continue;
        }
        const NXOpen::NXString single = olderPieceTitle(i);
        if (!part.HasUserAttribute(single, NXOpen::NXObject::AttributeTypeString, -1)) {
            return text;
        }
        older = true;
        text += NXStr2Str(part.GetStringUserAttribute(single, -1));
    }
}

void undoEscapes(mzComStringC& text) {
    if (!text.contains(mzComStringC("\\ugrep:"))) {
        return;
    }
    text.replace(mzComStringC("\\ugrep:ae"), mzComStringC("\xE4"));
    text.replace(mzComStringC("\\ugrep:oe"), mzComStringC("\xF6"));
    text.replace(mzComStringC("\\ugrep:ue"), mzComStringC("\xFC"));
    text.replace(mzComStringC("\\ugrep:ss"), mzComStringC("\xDF"));
}

int32_t getKivoAttrBody(tag_t partTag, ugPartAttrC& attr) {
    NXOpen::BasePart* part = ugBasePartOfTag(partTag);
    if (part == nullptr) {
        return 0;
    }
    bool older = false;
    mzComStringC text = readPieces(*part, older);
    if (text.isEmpty()) {
        return 0;
    }
    undoEscapes(text);
    if (older) {
        text = text.convertLegacyText();
        if (text.isEmpty()) {
            MZ_LOG_ERROR("KIVOPARTIDENT of part " + mzComStringC::number(partTag) +
                         ": the string service cannot convert its older form");
            return 0;
        }
    }
    metaObjectC root = metaObjectC::loadFromString(text, 0, 1);
    if (root.hasNode() == 0) {
        MZ_LOG_ERROR("KIVOPARTIDENT of part " + mzComStringC::number(partTag) +
                     " does not parse: " + text.left(kPieceLength));
        return 0;
    }
    attr.bindNode(root.getNodeHandle(), 1);
    return 1;
}

bool carriesCatalogueIdentity(tag_t part) {
    ugPartAttrC identity(1);
    if (getKivoAttr(part, identity) == 0) {
        return false;
    }
    mzComStringC ident;
    return !getMIdent(identity, &ident, nullptr).isEmpty();
}

} // namespace

void setKivoAttr(tag_t partTag, ugPartAttrC& attr) {
    UG_PUBLIC_FUNCTION("setKivoAttr(partTag,attr)", setKivoAttrBody(partTag, attr));
}

int32_t getKivoAttr(tag_t partTag, ugPartAttrC& attr) {
    return UG_PUBLIC_FUNCTION("getKivoAttr(partTag,attr)", getKivoAttrBody(partTag, attr));
}

bool isInCatalogueComponent(tag_t objectTag) {
    if (objectTag == NULL_TAG || !UF_ASSEM_is_occurrence(objectTag)) {
        return carriesCatalogueIdentity(UF_ASSEM_ask_work_part());
    }
    for (tag_t occurrence = objectTag; occurrence != NULL_TAG;) {
        if (carriesCatalogueIdentity(UF_ASSEM_ask_prototype_of_occ(occurrence))) {
            return true;
        }
        tag_t parent = NULL_TAG;
        (void)UF_CALL(UF_ASSEM_ask_parent_component(occurrence, &parent));
        occurrence = parent;
    }
    return false;
}
