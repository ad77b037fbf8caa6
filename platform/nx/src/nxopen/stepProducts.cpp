// The products of a STEP export from the session's parts and assembly trees (see
// stepProducts.h).
#include "nxopen/stepProducts.h"

#include "assembly/assemblyTree.h"
#include "assembly/occurrencePlacement.h"
#include "geom/bodyDataC.h"
#include "geom/exchange.h"
#include "geom/occtConvert.h"
#include "geom/topologyQueries.h"

#include <filesystem>
#include <map>
#include <string>

namespace nxstandin {

namespace {

// The placement of a part occurrence in the coordinates of its tree's part, its origin in the
// tree part's unit (the products' solids are scaled to that unit): the one place the export asks
// for it.
placementC occurrencePlacement(const sessionC& session, tag_t occurrence) {
    return placementInAssemblyUnits(session, occurrence).placement;
}

// Where a component puts its part in its parent part occurrence.
gp_Trsf placementInParent(const sessionC& session, tag_t component) {
    const placementC inParent =
        compose(inverse(occurrencePlacement(session, parentOf(session, component))),
                occurrencePlacement(session, component));
    return placementMove(inParent.matrix, inParent.origin);
}

std::string productName(const sessionC& session, tag_t part) {
    return std::filesystem::path(session.part(part).fullPath).stem().string();
}

class stepProductsC {
public:
    stepProductsC(const sessionC& session, tag_t root, const stepExportKindsC& kinds)
        : m_session(session), m_kinds(kinds),
          m_rootUnit(millimetresPerUnit(session.part(root).state->units)) {}

    std::vector<stepProductC> products;

    /* The root product (index 0) of the part's own bodies and its components. */
    void addRoot(tag_t part, const std::set<int>& layers) {
        products.emplace_back();
        stepProductC root;
        root.name = productName(m_session, part);
        for (const auto& record : m_session.part(part).state->objects) {
            if (layers.count(record->layer) != 0 && isExported(record->tag)) {
                root.solids.push_back(solidOf(record->tag, 1.0));
            }
        }
        if (tag_t occurrence = rootOccurrenceOf(m_session, part)) {
            addComponents(occurrence, root);
        }
        m_solidCount += root.solids.size();
        products[0] = std::move(root);
    }

    size_t solidCount() const { return m_solidCount; }

private:
    bool isExported(tag_t tag) const {
        const auto* body = m_session.object(tag).as<bodyDataC>();
        return body != nullptr && (body->isSolid() ? m_kinds.solids : m_kinds.surfaces);
    }

    // A body in the root's unit, its colour and the colours of its faces that differ.
    stepSolidC solidOf(tag_t body, double scale) const {
        const bodyRefC ref = bodyRef(m_session, body);
        stepSolidC solid;
        solid.shape = scaledShape(ref.body->shape, scale);
        const int colour = m_session.object(body).color;
        solid.colour = rgbOf(colour);
        for (size_t i = 0; i < ref.body->faces.size(); ++i) {
            const int face =
                m_session.object(faceTag(m_session, body, *ref.body, static_cast<int>(i))).color;
            if (face != colour) {
                solid.faceColours.emplace_back(static_cast<int>(i), rgbOf(face));
            }
        }
        return solid;
    }

    rgbT rgbOf(int index) const {
        const int shown = index >= 0 && index < m_session.palette.count() ? index : 1;
        return m_session.palette.entry(shown).rgb;
    }

    void addComponents(tag_t occurrence, stepProductC& product) {
        for (tag_t component : childrenOf(m_session, occurrence)) {
            if (isSuppressedInTree(m_session, component)) {
                continue;
            }
            const size_t index = productOfComponent(component);
            if (index != 0) {
                product.components.push_back({m_session.object(component).name, index,
                                              placementInParent(m_session, component)});
            }
        }
    }

    /* The index of the component's product, 0 for a component that shows nothing. */
    size_t productOfComponent(tag_t component) {
        const tag_t part = prototypePartOf(m_session, component);
        if (part == NULL_TAG) {
            return 0;
        }
        stepProductC product;
        product.name = productName(m_session, part);
        const double scale = millimetresPerUnit(m_session.part(part).state->units) / m_rootUnit;
        std::string signature = std::to_string(part);
        for (tag_t shown : occurrencesShownBy(m_session, component)) {
            const tag_t body = prototypeOf(m_session, shown);
            if (isExported(body)) {
                product.solids.push_back(solidOf(body, scale));
                signature += " " + std::to_string(body);
            }
        }
        addComponents(component, product);
        for (const stepComponentC& child : product.components) {
            signature += placementText(child);
        }
        if (product.solids.empty() && product.components.empty()) {
            return 0;
        }
        auto [known, added] = m_bySignature.emplace(signature, products.size());
        if (added) {
            m_solidCount += product.solids.size();
            products.push_back(std::move(product));
        }
        return known->second;
    }

    static std::string placementText(const stepComponentC& component) {
        std::string text = " [" + component.name + " " + std::to_string(component.product);
        for (int row = 1; row <= 3; ++row) {
            for (int column = 1; column <= 4; ++column) {
                text += " " + std::to_string(component.placement.Value(row, column));
            }
        }
        return text + "]";
    }

    const sessionC& m_session;
    stepExportKindsC m_kinds;
    double m_rootUnit;
    size_t m_solidCount = 0;
    std::map<std::string, size_t> m_bySignature;
};

} // namespace

std::vector<stepProductC> stepProductsOf(const sessionC& session, tag_t part,
                                         const std::set<int>& layers,
                                         const stepExportKindsC& kinds) {
    stepProductsC made(session, part, kinds);
    made.addRoot(part, layers);
    if (made.solidCount() == 0) {
        return {};
    }
    return std::move(made.products);
}

} // namespace nxstandin
