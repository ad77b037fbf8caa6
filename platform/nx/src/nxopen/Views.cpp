// The object interface's views of parts.
#include "NXOpen/BasePart.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"

#include "geom/vectorMath.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"
#include "ui/partViews.h"

namespace NXOpen {

using namespace nxstandin;

namespace {

// Gives access to a part's views, whose viewC records belong to the session, not to the proxies. A
// part owns one collection, which finds views by name, by work view or by iteration and returns
// proxies that carry only a tag. Each View method looks its record up again through viewOfTag, so
// proxies of the same view see each other's changes.
const double kOrthonormalTolerance = 1e-6;

// Shared by both FindObject variants so that a missing name fails in the same way. The result
// refers to the session's own record; callers take just its tag.
viewC& viewNamed(sessionC& session, tag_t part, const NXString& name) {
    viewC* view = findView(session, part, name.str());
    if (!view) {
        fail(NX_ERR_VIEW_NOT_FOUND, "'" + name.str() + "'");
    }
    return *view;
}

} // namespace

// Creates the collection on first use and returns the same one afterwards; the part owns it. It is
// made as the modeling type because ModelingViews hands out the same object.
ViewCollection* BasePart::Views() {
    if (!m_views) {
        m_views = std::make_unique<ModelingViewCollection>(Tag());
    }
    return m_views.get();
}

ModelingViewCollection* BasePart::ModelingViews() {
    // Called only to make sure that the collection exists; its result has the base type, so the
    // member is returned instead.
    Views();
    return m_views.get();
}

View* ViewCollection::WorkView() {
    return openCall("ViewCollection::WorkView", [&](sessionC& session) -> View* {
        // The session can be set to report one part as having no work view, so callers must be
        // ready for null.
        if (session.faults.partWithoutWorkView == m_part) {
            return nullptr;
        }
        return proxyAs<View>(session, workViewOf(session, m_part).tag);
    });
}

View* ViewCollection::FindObject(const NXString& name) {
    return openCall("ViewCollection::FindObject", [&](sessionC& session) {
        return proxyAs<View>(session, viewNamed(session, m_part, name).tag);
    });
}

namespace {

// The proxies come in the order of the session's view list.
std::vector<View*> viewProxies(sessionC& session, tag_t part) {
    std::vector<View*> views;
    for (const viewC& view : viewsOf(session, part).views) {
        views.push_back(proxyAs<View>(session, view.tag));
    }
    return views;
}

} // namespace

// Like end, this passes m_items to iterationCopy, because a loop needs both iterators from one and
// the same vector.
std::vector<View*>::iterator ViewCollection::begin() {
    return openCall("ViewCollection::begin", [&](sessionC& session) {
        return iterationCopy(m_items, viewProxies(session, m_part)).begin();
    });
}

std::vector<View*>::iterator ViewCollection::end() {
    return openCall("ViewCollection::end", [&](sessionC& session) {
        return iterationCopy(m_items, viewProxies(session, m_part)).end();
    });
}

ModelingView* ModelingViewCollection::WorkView() {
    return openCall("ModelingViewCollection::WorkView", [&](sessionC& session) -> ModelingView* {
        if (session.faults.partWithoutWorkView == m_part) {
            return nullptr;
        }
        return proxyAs<ModelingView>(session, workViewOf(session, m_part).tag);
    });
}

ModelingView* ModelingViewCollection::FindObject(const NXString& name) {
    return openCall("ModelingViewCollection::FindObject", [&](sessionC& session) {
        return proxyAs<ModelingView>(session, viewNamed(session, m_part, name).tag);
    });
}

NXString View::Name() const {
    return openCall("View::Name",
                    [&](sessionC& session) { return NXString(viewOfTag(session, Tag()).name); });
}

Matrix3x3 View::Matrix() const {
    return openCall("View::Matrix", [&](sessionC& session) {
        const std::array<double, 9>& m = viewOfTag(session, Tag()).matrix;
        // The nine values are stored row by row, in the same order in which
        // SetRotationTranslationScale writes them.
        return Matrix3x3{m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]};
    });
}

Point3d View::Origin() const {
    return openCall("View::Origin", [&](sessionC& session) {
        const std::array<double, 3>& o = viewOfTag(session, Tag()).origin;
        return Point3d{o[0], o[1], o[2]};
    });
}

double View::Scale() const {
    return openCall("View::Scale",
                    [&](sessionC& session) { return viewOfTag(session, Tag()).scale; });
}

// Writes straight into the session's record, so both checks come before the first assignment; a
// refused call leaves matrix, origin and scale unchanged.
void View::SetRotationTranslationScale(const Matrix3x3& matrix, const Point3d& origin,
                                       double scale) {
    openCall("View::SetRotationTranslationScale", [&](sessionC& session) {
        viewC& view = viewOfTag(session, Tag());
        mat3T rows{matrix.Xx, matrix.Xy, matrix.Xz, matrix.Yx, matrix.Yy,
                   matrix.Yz, matrix.Zx, matrix.Zy, matrix.Zz};
        if (!isOrthonormal(rows, kOrthonormalTolerance)) {
            fail(NX_ERR_MATRIX_NOT_ORTHONORMAL, "view matrix");
        }
        // Written as a negation so that NaN is refused as well, which a test for scale <= 0 would
        // let through.
        if (!(scale > 0.0)) {
            fail(NX_ERR_INVALID_ARGUMENT, "view scale " + std::to_string(scale));
        }
        view.matrix = rows;
        view.origin = {origin.X, origin.Y, origin.Z};
        view.scale = scale;
    });
}

std::vector<DisplayableObject*> View::AskVisibleObjects() const {
    return openCall("View::AskVisibleObjects", [&](sessionC& session) {
        tag_t part = viewOfTag(session, Tag()).part;
        std::vector<DisplayableObject*> objects;
        // Visibility is asked for the view's part, so two views of one part give the same list.
        for (tag_t tag : visibleObjects(session, part)) {
            // Tags whose proxy is not a displayable object are left out, so the list can be
            // shorter than the set of visible tags.
            if (auto* object = dynamic_cast<DisplayableObject*>(proxyOf(session, tag))) {
                objects.push_back(object);
            }
        }
        return objects;
    });
}

// Only counts the request, once on the view and once for the session; the view's origin and scale
// do not change.
void View::Fit() {
    openCall("View::Fit", [&](sessionC& session) {
        ++viewOfTag(session, Tag()).fits;
        ++session.ui.interactive.viewFits;
    });
}

} // namespace NXOpen
