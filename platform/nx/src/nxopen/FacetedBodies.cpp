// Faceted bodies of a part and the STL import builder.
#include "NXOpen/BasePart.h"
#include "NXOpen/FacetedBody.h"

#include "geom/exchange.h"
#include "geom/facetModel.h"
#include "geom/vectorMath.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

int FacetedBody::NumberOfFacets() const {
    return openCall("FacetedBody::NumberOfFacets", [&](sessionC& session) {
        return static_cast<int>(facetModelOf(session, Tag()).facets.size());
    });
}

NXObject* STLImportBuilder::Commit() {
    return openCall("STLImportBuilder::Commit", [&](sessionC& session) {
        // From the file's unit to the part's: an inch file in a metric part grows by 25.4, a
        // millimetre file in an inch part shrinks by it.
        std::vector<facetC> facets = readStl(m_file.str());
        // Any unit setting other than FileUnitsInches counts as millimetres.
        const double fileMillimetres = m_units == FileUnitsInches ? 25.4 : 1.0;
        const double partMillimetres = millimetresPerUnit(session.part(Part()).state->units);
        // With equal units the loop is skipped and the vertices stay exactly as they were read,
        // without a needless multiplication.
        if (fileMillimetres != partMillimetres) {
            for (facetC& facet : facets) {
                for (vec3T& vertex : facet.vertices) {
                    // For an inch file in a millimetre part the factor is 25.4 / 1, so a
                    // coordinate of 2 becomes 50.8. The other way round it is 1 / 25.4 and 50.8
                    // becomes 2.
                    vertex = scale(vertex, fileMillimetres / partMillimetres);
                }
            }
        }
        // The facets are moved out here, so the local vector must not be read afterwards.
        tag_t model = makeImportedFacets(session, Part(), std::move(facets));
        SetCommitted({model});
        return proxyAs<NXObject>(session, model);
    });
}

STLImportBuilder* FacetedBodyCollection::CreateSTLImportBuilder() {
    return openCall("FacetedBodyCollection::CreateSTLImportBuilder", [&](sessionC& session) {
        // The result is not needed. The lookup comes first so that a failure in it leaves no
        // builder behind.
        session.part(m_part);
        return new STLImportBuilder(m_part);
    });
}

std::vector<FacetedBody*> FacetedBodyCollection::ToArray() const {
    return openCall("FacetedBodyCollection::ToArray", [&](sessionC& session) {
        std::vector<FacetedBody*> bodies;
        for (const auto& record : session.part(m_part).state->objects) {
            // Faceted bodies are recognised by their payload, not by a type number.
            if (record->as<facetModelDataC>()) {
                bodies.push_back(proxyAs<FacetedBody>(session, record->tag));
            }
        }
        return bodies;
    });
}

// The collection is made on the first call and owned by the part, so later calls return the same
// pointer and callers must not delete it.
FacetedBodyCollection* Part::FacetedBodies() {
    if (!m_facetedBodies) {
        m_facetedBodies = std::make_unique<FacetedBodyCollection>(Tag());
    }
    return m_facetedBodies.get();
}

} // namespace NXOpen
