// The command "PlaceDocument" (see PlaceDocumentCommand.h): the 2D road through the drawing
// build, the 3D road through the plug-in's own placement.

#include "proxy/commands/PlaceDocumentCommand.h"

#include "proxy/commands/internal/commandSupport.h"
#include "proxy/commands/placeDocumentPlacement.h"

#include "buildercommon/nxText.h"
#include "geomcore/drawing/build2d.h"

#include "link/creationWarning.h"
#include "link/metaObjectDispatch.h"
#include "link/resourceText.h"

#include "model/m2d/m2dDocumentC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

#include "proxies/cadDocumentC.h"
#include "proxies/proxyConversions.h"

#include "uf.h"
#include "uf_draw.h"

namespace KivoCadProxies::UGNX {

namespace {

// Runs the command as a drawing build or as a part placement, chosen by the tags of the node
// behind "MetaDocument". onExecute resolves that node, asks NX for the current drawing, switches
// the display to suit the chosen road and hands the node to buildDrawing or placePart. Both answer
// 1 on success and throw an exception with the file name when the build or the placement fails;
// placePart also answers 0 with a warning for parts it declines. The placement is reached through
// function pointers from placeDocumentPlacement(), which are tested for null before each call.
cadExceptionC parameterError(const char* text) {
    return cadExceptionC(-1, mzComStringC(u"NX"), mzComStringC(text));
}

// The tag only decides whether to switch: NULL_TAG means no current drawing, and the display is
// then left alone. The status is dropped, so a failed switch does not stop the command.
void setDisplayStateIfDrawing(tag_t drawing, int state) {
    if (drawing != NULL_TAG) {
        (void)UF_DRAW_set_display_state(state);
    }
}

uint32_t buildDrawing(metaTreePtrT node, tag_t drawing) {
    m2dDocumentC document(node, 0);
    setDisplayStateIfDrawing(drawing, UF_DRAW_DRAWING_VIEW);
    nxCreation3dS state = nxCreation3dS::createForLocal();
    mzComStringC fileName;
    // Only the answer 1 counts as built; with 0, for example, the throw below reports the file
    // name and state.out.errorText.
    if (createInternal2D(document, fileName, state) == 1) {
        return 1;
    }
    throw cadExceptionC(-1, zTR("Export"),
                        mzComStringC("'") + fileName + "': " + state.out.errorText);
}

// The file of the document to place; an empty "CadDocument" is refused.
mzComStringC placedFileName(const mzComVariantC& value) {
    const ProxyPtrT<cadDocumentC> document = variantToDocument(value);
    if (!document) {
        throw parameterError("PlaceDocument: the parameter 'CadDocument' holds no document");
    }
    return document->GetFileName();
}

// A null pointer here means there is nothing to close and the run goes on, whereas placeNatively
// treats its null pointer as a failure.
void endOpenPlacement() {
    if (placeDocumentPlacement().endOpenPlacement != nullptr) {
        placeDocumentPlacement().endOpenPlacement();
    }
}

// NX's own placement of the part, from the placement layer; refused while it is not loaded.
uint32_t placeNatively(const m3dDocumentC& document, const mzComStringC& fileName,
                       mzComStringC& errors) {
    // The missing module is answered like a failed placement, non-zero with a text in errors, so
    // placePart needs just one failure path.
    if (placeDocumentPlacement().placeNatively == nullptr) {
        errors += "the placement module is not loaded";
        return 1;
    }
    return placeDocumentPlacement().placeNatively(document, fileName, errors);
}

} // namespace

PlaceDocumentCommand::PlaceDocumentCommand()
    : Command(u"PlaceDocument",
              {u"MetaDocument", u"CadDocument", u"CadDocumentFileName", u"CadModelDefinition",
               u"CadModelDefinitionName", u"CadModelRepresentation", u"CadModelRepresentationName"},
              {}) {}

ProxyPtrT<cadCommandC> PlaceDocumentCommand::onClone() {
    return newCommand<PlaceDocumentCommand>();
}

uint32_t PlaceDocumentCommand::onExecute() {
    return KV_TRACED_HOOK("onExecute()", [this] {
        const metaTreePtrT node =
            KivoCadXchg::metaNodeOfObject(variantToDispatch(parameter(u"MetaDocument")));
        if (node == 0) {
            throw parameterError(
                "PlaceDocument: the parameter 'MetaDocument' holds no catalogue meta object");
        }
        const metaObjectC view(node, 0);
        // Preset because the status of the query is ignored: if NX writes nothing, the run
        // continues as if no drawing were current.
        tag_t drawing = NULL_TAG;
        (void)UF_DRAW_ask_current_drawing(&drawing);
        // One of the two tags is enough; a node tagged only "DRAWING" fails the first test, passes
        // the second and is built as a drawing.
        if (view.hasTag(mzComStringC(u"FIGURE")) != 0 ||
            view.hasTag(mzComStringC(u"DRAWING")) != 0) {
            return buildDrawing(node, drawing);
        }
        // This comes before the checks in placePart, so the view has already changed to the model
        // when placePart declines with 0.
        setDisplayStateIfDrawing(drawing, UF_DRAW_MODEL_VIEW);
        return placePart(node);
    }());
}

uint32_t PlaceDocumentCommand::placePart(metaTreePtrT node) {
    if (assembliesToggleState() == 1) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNote, "Proxy engine",
                            mzComStringC("No placement possible outside of assembly mode."));
        return 0;
    }
    // Read before endOpenPlacement, so that an empty "CadDocument" is refused while an open
    // placement is still untouched.
    const mzComStringC fileName = placedFileName(parameter(u"CadDocument"));
    endOpenPlacement();
    m3dDocumentC document(node, 0);
    if (document.isNegative()) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Proxy engine",
                            zTR("Negativbauteile können nicht direkt exportiert werden."));
        return 0;
    }
    mzComStringC errors;
    // The two answers have opposite senses: 0 from placeNatively is success and becomes the
    // command's 1.
    if (placeNatively(document, fileName, errors) == 0) {
        return 1;
    }
    const mzComStringC reason =
        KivoCadComm::translateResourceText(mzComStringC("Msg_placement_016"),
                                           KivoCadComm::currentApplicationName()) +
        " " + errors;
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Proxy engine", reason);
    throw cadExceptionC(-1, zTR("Platzierung"), mzComStringC("'") + fileName + "': " + reason);
}

} // namespace KivoCadProxies::UGNX
