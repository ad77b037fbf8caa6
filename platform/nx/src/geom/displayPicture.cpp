// The picture of the display part's work view (see displayPicture.h).
#include "geom/displayPicture.h"

#include "assembly/assemblyTree.h"
#include "geom/bodyDataC.h"
#include "geom/facetModel.h"
#include "geom/imageFiles.h"
#include "geom/topologyQueries.h"
#include "ui/partViews.h"

namespace nxstandin {

namespace {

constexpr int kMediumGray = 8;

vec3T colorOf(const sessionC& session, int index) {
    const int shown = index >= 0 && index < session.palette.count() ? index : kMediumGray;
    return session.palette.entry(shown).rgb;
}

// The triangles of the body, each in the colour of the face it lies on, as NX shades them.
void addBodyTriangles(const sessionC& session, tag_t bodyTag, const bodyDataC& body,
                      const scaledPlacementC* placement, std::vector<shadedTriangleC>& triangles) {
    const std::shared_ptr<const bodyMeshC> mesh = pictureMesh(body);
    triangles.reserve(triangles.size() + mesh->facets.size());
    for (size_t face = 0; face + 1 < mesh->faceStart.size(); ++face) {
        const vec3T color = colorOf(
            session, session.object(faceTag(session, bodyTag, body, static_cast<int>(face))).color);
        for (uint32_t i = mesh->faceStart[face]; i < mesh->faceStart[face + 1]; ++i) {
            const facetC& facet = mesh->facets[i];
            shadedTriangleC triangle;
            triangle.color = color;
            for (size_t k = 0; k < 3; ++k) {
                triangle.vertices[k] = placement != nullptr
                                           ? placement->applyToPoint(facet.vertices[k])
                                           : facet.vertices[k];
            }
            triangles.push_back(triangle);
        }
    }
}

viewCameraC cameraOf(const viewC& view) {
    viewCameraC camera;
    camera.rows = view.matrix;
    camera.centre = view.origin;
    camera.pixelsPerMm = view.scale;
    return camera;
}

} // namespace

std::vector<shadedTriangleC> shownTriangles(const sessionC& session, tag_t part) {
    std::vector<shadedTriangleC> triangles;
    for (tag_t shown : visibleObjects(session, part)) {
        // A component itself has no geometry: the bodies it shows follow it in the list.
        if (isPartOccurrence(session, shown)) {
            continue;
        }
        const tag_t prototype = prototypeOf(session, shown);
        const auto* body = session.object(prototype).as<bodyDataC>();
        if (body == nullptr || !body->isSolid()) {
            continue;
        }
        if (prototype == shown) {
            addBodyTriangles(session, prototype, *body, nullptr, triangles);
        } else {
            const scaledPlacementC placement = placementInAssemblyUnits(session, shown);
            addBodyTriangles(session, prototype, *body, &placement, triangles);
        }
    }
    return triangles;
}

void fitDisplayWorkView(sessionC& session) {
    viewC& view = workViewOf(session, session.displayPart);
    const viewCameraC camera =
        fittedCamera(shownTriangles(session, session.displayPart), view.matrix,
                     session.ui.graphicsWidth, session.ui.graphicsHeight, cameraOf(view));
    view.origin = camera.centre;
    view.scale = camera.pixelsPerMm;
}

void writeDisplayPicture(sessionC& session, const std::string& path, bool bitmap) {
    const viewC& view = workViewOf(session, session.displayPart);
    const rgbImageC image =
        renderShaded(shownTriangles(session, session.displayPart), cameraOf(view),
                     session.ui.graphicsWidth, session.ui.graphicsHeight, session.ui.background);
    if (bitmap) {
        writeBmp(path, image);
    } else {
        writeJpeg(path, image);
    }
}

} // namespace nxstandin
