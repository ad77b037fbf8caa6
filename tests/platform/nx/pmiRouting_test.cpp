// PMI, routing, gateway groups and the product interface as the builders use them: a parallel
// dimension with two associativities shown in two views, a coordinate note on a face, ports
// with their flow, feature and characteristics, anchors, named groups made through a builder,
// and objects offered in the product interface. Everything is kept in the part file.
#include "nxModelFixture.h"

#include "NXOpen/Annotations/CoordinateNoteBuilder.h"
#include "NXOpen/Annotations/Dimension.h"
#include "NXOpen/GatewayGroupBuilder.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/ProductInterface/InterfaceObjectCollection.h"
#include "NXOpen/Routing/RouteManager.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf_group.h"

namespace {

namespace inspect = nxstandin::inspect;
namespace Annotations = NXOpen::Annotations;

// Formats a reference the way recorded objects store it: an object with tag 1234 is expected as
// "#1234". Recorded values are texts, so comparing them with a bare tag would not work.
std::string pmiTagText(const NXOpen::TaggedObject* object) {
    return "#" + std::to_string(object->Tag());
}

} // namespace

// Fixture whose helper makes one complete parallel dimension. The tests then compare what the part
// recorded with the values that were set.
class pmiRouting : public nxModelTest {
protected:
    // A parallel dimension between two points as the dimension builder makes it.
    Annotations::Dimension* parallelDimension(const std::vector<NXOpen::View*>& views) {
        Annotations::AnnotationManager* annotations = part()->Annotations();
        NXOpen::View* work = part()->Views()->WorkView();
        Annotations::DimensionData* data = annotations->NewDimensionData();
        NXOpen::Point* first = part()->Points()->CreatePoint({0, 0, 0});
        NXOpen::Point* second = part()->Points()->CreatePoint({40, 0, 0});
        // The two ends of the dimension are stored under index 1 and index 2, each tied to its own
        // point. Only the first gets a pick point, so the recorded values show whether the ends
        // were kept apart.
        Annotations::Associativity* one = annotations->NewAssociativity();
        one->SetObjectView(work);
        one->SetPointOption(1);
        one->SetFirstObject(first);
        one->SetPickPoint({20, 5, 0});
        data->SetAssociativity(1, {one});
        Annotations::Associativity* two = annotations->NewAssociativity();
        two->SetObjectView(work);
        two->SetPointOption(1);
        two->SetFirstObject(second);
        data->SetAssociativity(2, {two});
        // The lettering preferences are fetched, changed and then handed to the dimension data,
        // which is how the alignment gets to this dimension.
        Annotations::LetteringPreferences* lettering =
            part()->Preferences()->Annotation()->GetLetteringPreferences();
        lettering->SetAlignmentPosition(8);
        data->SetLetteringPreferences(lettering);
        Annotations::AppendedText* text = annotations->NewAppendedText();
        text->SetBeforeText({"A="});
        data->SetAppendedText(text);
        Annotations::PmiData* pmi = annotations->NewPmiData();
        // The first view's matrix sets the orientation of the dimension, so the list of views must
        // not be empty.
        NXOpen::Matrix3x3 top = views.front()->Matrix();
        NXOpen::Xform* xform = part()->Xforms()->CreateXform(
            {0, 0, 0}, top, NXOpen::SmartObject::UpdateOptionWithinModeling, 1.0);
        Annotations::Dimension* made =
            part()->Dimensions()->CreatePmiParallelDimension(data, pmi, xform, {20, 5, 0});
        // The data objects are inputs and are disposed of once the dimension exists. What they
        // described is still expected in the part afterwards.
        data->Dispose();
        pmi->Dispose();
        // The views are not part of the creation call and are assigned to the finished dimension.
        // Their order is kept, as the test expects TOP before BOTTOM.
        made->SetViews(views);
        made->SetNameLocation({20, 5, 0});
        made->SetAnnotationOrigin({20, 5, 0});
        // Kept so that the test can match each recorded end with the point it was built on.
        m_points = {first, second};
        return made;
    }

    // Filled by parallelDimension(), in order of the dimension's ends; empty until that has run.
    std::vector<NXOpen::Point*> m_points;
};

TEST_F(pmiRouting, aParallelDimensionKeepsItsAssociativitiesTextAndViews) {
    NXOpen::ViewCollection* views = part()->Views();
    Annotations::Dimension* dimension =
        parallelDimension({views->FindObject("TOP"), views->FindObject("BOTTOM")});
    EXPECT_NE(dynamic_cast<Annotations::PmiParallelDimension*>(dimension), nullptr);
    // An unknown view name raises an error instead of giving null, so the calls above need no null
    // check.
    EXPECT_EQ(codeOf([&] { views->FindObject("SIDE"); }), NX_ERR_VIEW_NOT_FOUND);
    NXOpen::Matrix3x3 top = views->FindObject("TOP")->Matrix();
    EXPECT_DOUBLE_EQ(top.Zz, 1.0);

    std::vector<inspect::recordedObjectInfoC> pmi = inspect::pmiObjects(part()->Tag());
    ASSERT_EQ(pmi.size(), 1u);
    // last() reads one value for a key, while all() gives the full list in order, which is needed
    // for keys that occur more than once, such as view. Numbers are recorded as text, so 8 is
    // compared as "8".
    const inspect::recordedObjectInfoC& made = pmi[0];
    EXPECT_EQ(made.tag, dimension->Tag());
    EXPECT_EQ(made.type, UF_stand_in_pmi_type);
    EXPECT_EQ(made.last("kind"), "parallel");
    EXPECT_EQ(made.all("associativity"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(made.last("associativity1.firstObject"), pmiTagText(m_points[0]));
    EXPECT_EQ(made.last("associativity1.pickPoint"), "20 5 0");
    EXPECT_EQ(made.last("associativity2.firstObject"), pmiTagText(m_points[1]));
    EXPECT_EQ(made.last("beforeText"), "A=");
    EXPECT_EQ(made.last("alignment"), "8");
    EXPECT_EQ(made.all("view"), (std::vector<std::string>{"TOP", "BOTTOM"}));
    EXPECT_EQ(made.last("origin"), "20 5 0");
    EXPECT_EQ(made.last("textPosition"), "20 5 0");
    EXPECT_EQ(inspect::nameLocation(dimension->Tag()), (std::array<double, 3>{20, 5, 0}));

    // Dimension data without associativities has nothing to measure and is refused.
    Annotations::DimensionData* empty = part()->Annotations()->NewDimensionData();
    EXPECT_EQ(codeOf([&] {
                  part()->Dimensions()->CreatePmiVerticalDimension(
                      empty, part()->Annotations()->NewPmiData(), nullptr, {0, 0, 0});
              }),
              NX_ERR_INVALID_ARGUMENT);
    // Alignment position 8 was accepted above and 10 is refused, and the check happens in the
    // setter, before any dimension is involved.
    EXPECT_EQ(
        codeOf([&] {
            part()->Preferences()->Annotation()->GetLetteringPreferences()->SetAlignmentPosition(
                10);
        }),
        NX_ERR_INVALID_ARGUMENT);

    // Saved without closing, because the path still has to be read from the part. It is copied
    // before Close, after which the old part and its objects are gone.
    delete part()->Save(false, false);
    std::string path = part()->FullPath().str();
    part()->Close(false, true);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* reopened = NXOpen::Session::GetSession()->Parts()->OpenBase(path, &status);
    delete status;
    // The record is looked up again through the reopened part's own tag, so it must have come from
    // the file.
    std::vector<inspect::recordedObjectInfoC> kept = inspect::pmiObjects(reopened->Tag());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].all("view"), (std::vector<std::string>{"TOP", "BOTTOM"}));
}

TEST_F(pmiRouting, aCoordinateNoteRecordsItsSettingsLeaderAndFace) {
    // The block provides a body, so that the note has a real face to point at.
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    NXOpen::Face* face = firstBody()->GetFaces().at(0);
    // Null asks for a new note instead of editing an existing one.
    Annotations::CoordinateNoteBuilder* builder =
        part()->PmiManager()->PmiAttributes()->CreateCoordinateNoteBuilder(nullptr);
    builder->SetTitle("Paint");
    builder->SetCategory("User Defined");
    builder->SetToggleLabel(true);
    builder->Origin()->SetAnchor(0);
    builder->Origin()->Plane()->SetPlaneMethod(4);
    builder->Origin()->SetOriginPoint({1, 2, 3});
    // The leader is filled in completely, including the face and the point on it, before it is
    // appended to the builder's list. Appending null is refused, and the leader already in the
    // list stays.
    Annotations::LeaderData* leader = part()->Annotations()->CreateLeaderData();
    leader->SetStubSize(5.0);
    leader->SetArrowhead(3);
    leader->Leader()->SetValue(face, nullptr, {4, 5, 6});
    builder->Leader()->Leaders()->Append(leader);
    EXPECT_EQ(codeOf([&] { builder->Leader()->Leaders()->Append(nullptr); }),
              NX_ERR_INVALID_ARGUMENT);
    // The face is used twice, as the leader's target and as an associated object, and must be
    // recorded under both keys.
    builder->AssociatedObjects()->Nxobjects()->Add(face);
    NXOpen::NXObject* note = builder->Commit();
    // The builder is finished with after Commit, while the note lives on in the part and gets its
    // views afterwards.
    builder->Destroy();
    // Iterating over the collection gives the part's eight views, and the note is then expected to
    // list all eight.
    std::vector<NXOpen::View*> all(part()->Views()->begin(), part()->Views()->end());
    EXPECT_EQ(all.size(), 8u);
    dynamic_cast<Annotations::Annotation*>(note)->SetViews(all);

    inspect::recordedObjectInfoC made = inspect::pmiObjects(part()->Tag()).at(0);
    EXPECT_EQ(made.last("kind"), "coordinateNote");
    EXPECT_EQ(made.last("title"), "Paint");
    EXPECT_EQ(made.last("origin.anchor"), "0");
    EXPECT_EQ(made.last("origin.plane.planeMethod"), "4");
    EXPECT_EQ(made.last("origin.originPoint"), "1 2 3");
    EXPECT_EQ(made.last("leader.stubSize"), "5");
    EXPECT_EQ(made.last("leader.object"), pmiTagText(face));
    EXPECT_EQ(made.last("leader.point"), "4 5 6");
    EXPECT_EQ(made.last("associatedObject"), pmiTagText(face));
    EXPECT_EQ(made.all("view").size(), 8u);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(pmiRouting, portsKeepTheirFlowFeatureAndCharacteristics) {
    NXOpen::Routing::RouteManager* routing = part()->RouteManager();
    NXOpen::Routing::Port* port = routing->FittingPorts()->CreateFittingPort({10, 0, 0}, {1, 0, 0});
    port->SetName("P1");
    // The outgoing direction is recorded as "2". The setter refuses 4 further down.
    port->SetFlowDirection(NXOpen::Routing::Port::FlowDirectionTypeOut);
    port->AskFeature()->SetName("PORT_P1");
    // The argument's type selects the kind of characteristic: 25.0 is recorded under "real:DN", 16
    // under "integer:PN" and the text under "text:MEDIUM". Writing 25 instead of 25.0 would change
    // the key. The text is wrapped in NXString explicitly so that the text overload is chosen.
    port->SetCharacteristic("DN", 25.0);
    port->SetCharacteristic("PN", 16);
    port->SetCharacteristic("MEDIUM", NXOpen::NXString("water"));
    port->AskFeature()->SetUserAttribute("QTR_PORT", -1, "yes", 0);
    NXOpen::Routing::MultiPort* multi =
        routing->MultiPorts()->CreateMultiPort({0, 0, 0}, {0, 0, 1});
    NXOpen::Routing::Anchor* anchor = routing->Anchors()->CreateAnchor({5, 5, 5});
    anchor->SetName("ANCH");
    EXPECT_EQ(codeOf([&] { port->SetFlowDirection(4); }), NX_ERR_INVALID_ARGUMENT);
    // A port needs a direction, so a zero vector is refused. The failed attempt must leave nothing
    // behind, as the object count below shows.
    EXPECT_EQ(codeOf([&] {
                  routing->FittingPorts()->CreateFittingPort({0, 0, 0}, {0, 0, 0});
              }),
              NX_ERR_INVALID_ARGUMENT);

    std::vector<inspect::recordedObjectInfoC> objects = inspect::routingObjects(part()->Tag());
    // Objects are listed in order of creation: port, multi-port, anchor. The index-based checks
    // below depend on that order.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].type, UF_route_port_type);
    EXPECT_EQ(objects[0].name, "P1");
    EXPECT_EQ(objects[0].all("origin"), (std::vector<std::string>{"10", "0", "0"}));
    EXPECT_EQ(objects[0].last("flow"), "2");
    EXPECT_EQ(objects[0].last("real:DN"), "25");
    EXPECT_EQ(objects[0].last("integer:PN"), "16");
    EXPECT_EQ(objects[0].last("text:MEDIUM"), "water");
    EXPECT_EQ(objects[1].tag, multi->Tag());
    EXPECT_EQ(objects[1].last("kind"), "multi");
    EXPECT_EQ(objects[2].type, UF_route_anchor_type);
    EXPECT_EQ(objects[2].all("point"), (std::vector<std::string>{"5", "5", "5"}));
    std::vector<inspect::featureInfoC> features = inspect::features(part()->Tag());
    // Three routing objects come with two features. The names and attributes set through
    // AskFeature() sit on the feature, apart from the port's own name P1.
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].type, "PORT");
    EXPECT_EQ(port->AskFeature()->Name().str(), "PORT_P1");
    EXPECT_EQ(port->AskFeature()->GetStringUserAttribute("QTR_PORT", -1).str(), "yes");
}

TEST_F(pmiRouting, aGatewayGroupIsNamedAndTheProductInterfaceHoldsEachObjectOnce) {
    NXOpen::Point* point = part()->Points()->CreatePoint({1, 1, 1});
    // Null starts a new group; passing an existing group, as the reader does below, opens it so
    // that its name can be read back.
    NXOpen::GatewayGroupBuilder* builder = part()->CreateGatewayGroupBuilder(nullptr);
    builder->SetActiveGroupOption(true);
    builder->SetActionType(0);
    builder->SetGroupDisplayProperties(false);
    builder->SetGroupName("FIG1");
    builder->ObjectsInGroup()->Add(point);
    NXOpen::NXObject* group = builder->Commit();
    builder->Destroy();
    tag_t found = NULL_TAG;
    // Membership is checked from the object's side: the point is asked for its group, and the
    // answer must be the object that Commit returned.
    ASSERT_EQ(UF_GROUP_ask_group_of_tag(point->Tag(), &found), 0);
    EXPECT_EQ(found, group->Tag());
    NXOpen::GatewayGroupBuilder* reader = part()->CreateGatewayGroupBuilder(group);
    EXPECT_EQ(reader->GroupName().str(), "FIG1");
    reader->Destroy();
    // A point is not a group, so it is refused when the builder is created and there is no builder
    // to destroy.
    EXPECT_EQ(codeOf([&] { part()->CreateGatewayGroupBuilder(point); }), NX_ERR_WRONG_OBJECT_TYPE);

    auto offer = [&](NXOpen::NXObject* object) {
        // A new builder is made for each offer and destroyed after its Commit, so the second offer
        // goes through the same steps as the first.
        NXOpen::ProductInterface::ObjectBuilder* entry =
            part()->ProductInterface()->CreateObjectBuilderWithBuilderVersion(0);
        entry->AddProductInterfaceObject(object);
        entry->Commit();
        entry->Destroy();
    };
    offer(point);
    // Offering the same object again is accepted without an error but adds no second entry, so the
    // list still holds the point once.
    offer(point);
    EXPECT_EQ(inspect::productInterface(part()->Tag()), std::vector<tag_t>{point->Tag()});
    // Version 0 is accepted in the helper above, while 1 is refused before a builder is made,
    // which keeps the count of live builders at 0.
    EXPECT_EQ(codeOf([&] { part()->ProductInterface()->CreateObjectBuilderWithBuilderVersion(1); }),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}
