// The object interface's collections as iterator pairs: begin() and end() taken in either order
// (a two-iterator constructor evaluates its arguments in an order the compiler picks) name one
// copy of the collection, also after the collection changed since the last iteration.
#include "nxModelFixture.h"

#include "NXOpen/Body.h"
#include "NXOpen/Drawings/DrawingSheet.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"

#include <functional>

namespace {

using objectListT = std::vector<NXOpen::TaggedObject*>;

/* The collection read through an iterator pair whose end() is taken before its begin(). */
template <class C> objectListT endTakenFirst(C* collection) {
    const auto last = collection->end();
    const auto first = collection->begin();
    return objectListT(first, last);
}

/* The collection read through an iterator pair whose begin() is taken first. */
template <class C> objectListT beginTakenFirst(C* collection) {
    const auto first = collection->begin();
    const auto last = collection->end();
    return objectListT(first, last);
}

/* The collection as a range-for walks it. */
template <class C> objectListT walked(C* collection) {
    objectListT objects;
    for (auto* object : *collection) {
        objects.push_back(object);
    }
    return objects;
}

/* Adds object n to a collection; a part added is made at the path given. */
using addT = std::function<void(NXOpen::Part*, int, const std::string&)>;

/* One collection of a part: how it is read by an iterator pair taken in either order and by a
   range-for; add puts one more object into it. */
struct iterationCaseS {
    const char* m_collection;
    std::function<objectListT(NXOpen::Part*)> m_endFirst;
    std::function<objectListT(NXOpen::Part*)> m_beginFirst;
    std::function<objectListT(NXOpen::Part*)> m_walked;
    addT m_add;
};

template <class C>
iterationCaseS caseOf(const char* name, std::function<C*(NXOpen::Part*)> of, addT add) {
    return {name, [of](NXOpen::Part* p) { return endTakenFirst(of(p)); },
            [of](NXOpen::Part* p) { return beginTakenFirst(of(p)); },
            [of](NXOpen::Part* p) { return walked(of(p)); }, std::move(add)};
}

void addBlock(NXOpen::Part* part, int n, const std::string& /*path*/) {
    nxstandin::testctl::makeBlock(part->Tag(), 10.0 + n, 20, 10);
}

void addRigidBody(NXOpen::Part* part, int n, const std::string& path) {
    addBlock(part, n, path);
    namespace Mechatronics = NXOpen::Mechatronics;
    Mechatronics::RigidBodyBuilder* builder =
        part->PhysicsManager()->RigidBodies()->CreateRigidBodyBuilder(nullptr);
    builder->SetName("RB_" + std::to_string(n));
    builder->Geometry()->Add(part->Bodies()->ToArray().back());
    (void)builder->Commit();
    builder->Destroy();
}

std::vector<iterationCaseS> iterationCases() {
    return {
        caseOf<NXOpen::BodyCollection>(
            "bodies", [](NXOpen::Part* p) { return p->Bodies(); }, addBlock),
        caseOf<NXOpen::Features::FeatureCollection>(
            "features", [](NXOpen::Part* p) { return p->Features(); }, addBlock),
        caseOf<NXOpen::ExpressionCollection>(
            "expressions", [](NXOpen::Part* p) { return p->Expressions(); },
            [](NXOpen::Part* p, int n, const std::string&) {
                (void)p->Expressions()->CreateExpression("Number", "L" + std::to_string(n) + "=40");
            }),
        caseOf<NXOpen::Drawings::DrawingSheetCollection>(
            "drawing sheets", [](NXOpen::Part* p) { return p->DrawingSheets(); },
            [](NXOpen::Part* p, int n, const std::string&) {
                (void)p->DraftingDrawingSheets()->InsertSheet("S" + std::to_string(n), 8, 1.0, 1.0,
                                                              1.0, 2);
            }),
        caseOf<NXOpen::Mechatronics::RigidBodyCollection>(
            "rigid bodies", [](NXOpen::Part* p) { return p->PhysicsManager()->RigidBodies(); },
            addRigidBody),
        caseOf<NXOpen::PartCollection>(
            "parts", [](NXOpen::Part*) { return NXOpen::Session::GetSession()->Parts(); },
            [](NXOpen::Part*, int, const std::string& path) {
                (void)NXOpen::Session::GetSession()->Parts()->NewBase(
                    path, NXOpen::BasePart::UnitsMillimeters);
            }),
    };
}

} // namespace

class collectionIteration : public nxModelTest {};

TEST_F(collectionIteration, anIteratorPairNamesOneCopyWhicheverEndIsTakenFirst) {
    for (const iterationCaseS& c : iterationCases()) {
        SCOPED_TRACE(c.m_collection);
        c.m_add(part(), 1, file(std::string("added-1-") + c.m_collection + ".prt"));
        // The first iteration of the collection takes its end first.
        const objectListT first = c.m_endFirst(part());
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(c.m_walked(part()), first);
        EXPECT_EQ(c.m_beginFirst(part()), first);
        // A changed collection: the pair sees the object added since the last iteration.
        c.m_add(part(), 2, file(std::string("added-2-") + c.m_collection + ".prt"));
        const objectListT grown = c.m_endFirst(part());
        EXPECT_EQ(grown.size(), first.size() + 1);
        EXPECT_EQ(c.m_beginFirst(part()), grown);
        EXPECT_EQ(c.m_walked(part()), grown);
    }
}

TEST_F(collectionIteration, theViewsOfAPartNameOneCopyWhicheverEndIsTakenFirst) {
    NXOpen::ViewCollection* views = part()->Views();
    const objectListT endFirst = endTakenFirst(views);
    ASSERT_FALSE(endFirst.empty());
    EXPECT_EQ(walked(views), endFirst);
    EXPECT_EQ(beginTakenFirst(views), endFirst);
}
