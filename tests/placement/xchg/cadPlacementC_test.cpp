// The placement wrappers forward every request by name: the script method and the arguments
// each sends (a table over one scripted catalogue object), results read into the out-values, a
// failing object leaving the preset values and answering its non-zero status, and copies that
// keep the catalogue object alive.

#include "placement/xchg/cadPlacementC.h"

#include <functional>
#include <string>

#include "catalogueFixture.h"

namespace placementTest {
namespace {

using KivoCadXchg::cadPlacementC;
using KivoCadXchg::cadPlacementCollectionC;
using KivoCadXchg::cadPlacementParameterC;

using placementObjects = catalogueFixtureC;

// Checks the placement, parameter and collection wrappers against scripted objects that note each
// call as text and answer through answerOf. The script names listed here cover all three kinds of
// wrapper, so a single recorder can pose as any of them. A test wraps the recorder's dispatch,
// calls a method, and then looks at the recorded calls, the out-value or the reference count.
// Since a wrapper method passes on whatever the object answers, the kind of answer set in answerOf
// decides whether a typed read succeeds.
const std::vector<std::u16string> kMembers = {u"GetName",
                                              u"GetType",
                                              u"GetPreviewPath",
                                              u"GetCountParameters",
                                              u"GetParameter",
                                              u"GetParameterByName",
                                              u"AddParameter",
                                              u"GetCountComponentPathEntries",
                                              u"GetComponentPathEntry",
                                              u"AddComponentPathEntry",
                                              u"GetValue",
                                              u"SetValue",
                                              u"GetCountPlacements",
                                              u"GetPlacement",
                                              u"GetPlacementbyName",
                                              u"AddPlacement",
                                              u"ClearPlacements"};

struct forwardCaseS {
    const char* label;
    // Takes the bare dispatch and not a wrapper, so each case can build the kind of wrapper it
    // needs around the same object.
    std::function<uint32_t(const mzIDispatchC& object)> call;
    // The whole call as the recorder writes it, with the kind of each argument: <i4 0> is an
    // integer, "UnitBase" a text and <obj other> an object.
    const char* sent;
};

TEST_F(placementObjects, everyMethodSendsItsScriptNameAndArguments) {
    recorderS recorder;
    makeRecorder(recorder, kMembers);
    recorder.answerOf = [](const std::string& member) -> kivocat::variantC {
        // These methods read an integer, so they need a number to answer 0. The others get a text,
        // which also suits the methods that fetch an object: they succeed and leave a null
        // wrapper.
        if (member.rfind("GetCount", 0) == 0 || member == "GetComponentPathEntry") {
            return int32_t(2);
        }
        return u"answer";
    };
    // The argument for AddParameter and AddPlacement. Its name is what shows up in the expected
    // <obj other>.
    const kivocat::objectRefC other = kivocat::makeObject(u"other");
    const mzIDispatchC otherObject = dispatchOf(other);
    // GetParameter and GetPlacement are overloaded in C++ but not in the script interface: a
    // number keeps the plain name, while a text goes to GetParameterByName or GetPlacementbyName.
    // A case for each overload guards against the two being swapped.
    const forwardCaseS cases[] = {
        {"GetName",
         [](auto& o) {
             mzComStringC t;
             return cadPlacementC(o).GetName(&t);
         },
         "GetName()"},
        {"GetType",
         [](auto& o) {
             mzComStringC t;
             return cadPlacementC(o).GetType(&t);
         },
         "GetType()"},
        {"GetPreviewPath",
         [](auto& o) {
             mzComStringC t;
             return cadPlacementC(o).GetPreviewPath(&t);
         },
         "GetPreviewPath()"},
        {"GetCountParameters",
         [](auto& o) {
             int32_t n = 0;
             return cadPlacementC(o).GetCountParameters(&n);
         },
         "GetCountParameters()"},
        {"GetParameter by number",
         [](auto& o) {
             cadPlacementParameterC p;
             return cadPlacementC(o).GetParameter(0, &p);
         },
         "GetParameter(<i4 0>)"},
        {"GetParameter by name",
         [](auto& o) {
             cadPlacementParameterC p;
             return cadPlacementC(o).GetParameter(mzComStringC("UnitBase"), &p);
         },
         "GetParameterByName(\"UnitBase\")"},
        {"AddParameter",
         [&](auto& o) {
             return cadPlacementC(o).AddParameter(cadPlacementParameterC(otherObject));
         },
         "AddParameter(<obj other>)"},
        {"GetCountComponentPathEntries",
         [](auto& o) {
             int32_t n = 0;
             return cadPlacementC(o).GetCountComponentPathEntries(&n);
         },
         "GetCountComponentPathEntries()"},
        {"GetComponentPathEntry",
         [](auto& o) {
             int32_t n = 0;
             return cadPlacementC(o).GetComponentPathEntry(3, &n);
         },
         "GetComponentPathEntry(<i4 3>)"},
        {"AddComponentPathEntry", [](auto& o) { return cadPlacementC(o).AddComponentPathEntry(4); },
         "AddComponentPathEntry(<i4 4>)"},
        {"parameter GetName",
         [](auto& o) {
             mzComStringC t;
             return cadPlacementParameterC(o).GetName(&t);
         },
         "GetName()"},
        {"parameter GetValue",
         [](auto& o) {
             mzComVariantC v;
             return cadPlacementParameterC(o).GetValue(&v);
         },
         "GetValue()"},
        {"parameter SetValue",
         [](auto& o) { return cadPlacementParameterC(o).SetValue(mzComVariantC(int32_t{5})); },
         "SetValue(<i4 5>)"},
        {"collection GetPlacement by index",
         [](auto& o) {
             cadPlacementC p;
             return cadPlacementCollectionC(o).GetPlacement(1, &p);
         },
         "GetPlacement(<i4 1>)"},
        {"collection GetPlacement by name",
         [](auto& o) {
             cadPlacementC p;
             // The recorded text is compared exactly, so the small b in GetPlacementbyName is part
             // of what the wrapper has to send.
             return cadPlacementCollectionC(o).GetPlacement(mzComStringC("P1"), &p);
         },
         "GetPlacementbyName(\"P1\")"},
        {"collection AddPlacement",
         [&](auto& o) {
             return cadPlacementCollectionC(o).AddPlacement(cadPlacementC(otherObject));
         },
         "AddPlacement(<obj other>)"},
        {"collection ClearPlacements",
         [](auto& o) { return cadPlacementCollectionC(o).ClearPlacements(); }, "ClearPlacements()"},
    };
    const mzIDispatchC object = dispatchOf(recorder.object);
    for (const forwardCaseS& c : cases) {
        // Cleared for each case, so the comparison with a list of one also proves that a method
        // sends a single call and no query ahead of it.
        recorder.calls.clear();
        EXPECT_EQ(c.call(object), 0U) << c.label;
        EXPECT_EQ(recorder.calls, std::vector<std::string>{c.sent}) << c.label;
    }
}

TEST_F(placementObjects, resultsReachTheOutValuesAndObjectsBecomeWrappers) {
    recorderS parameterObject;
    makeRecorder(parameterObject, kMembers);
    parameterObject.answerOf = [](const std::string&) { return kivocat::variantC(int32_t(7)); };
    recorderS placementObject;
    makeRecorder(placementObject, kMembers);
    // The lookup by name answers a real object and the lookup by number a text, so the two
    // overloads show both outcomes of fetching a parameter. Every other member, the count
    // included, answers the type text.
    placementObject.answerOf = [&](const std::string& member) -> kivocat::variantC {
        if (member == "GetParameterByName") {
            return parameterObject.object;
        }
        if (member == "GetParameter") {
            return u"no object";
        }
        return u"QTR_CP_PLACE_PA";
    };
    const cadPlacementC placement(dispatchOf(placementObject.object));
    mzComStringC type;
    EXPECT_EQ(placement.GetType(&type), 0U);
    EXPECT_EQ(utf8(type), "QTR_CP_PLACE_PA");

    cadPlacementParameterC parameter;
    // The ASSERT matters because the value below is read through this wrapper: the 7 can come only
    // from parameterObject, which proves that the returned object was wrapped.
    ASSERT_EQ(placement.GetParameter(mzComStringC("UnitBase"), &parameter), 0U);
    mzComVariantC value;
    EXPECT_EQ(parameter.GetValue(&value), 0U);
    int32_t number = 0;
    EXPECT_EQ(value.getInt(&number), 0U);
    EXPECT_EQ(number, 7);

    // The wrapper still holds the object from the lookup above. Finding it null afterwards shows
    // that the old object was replaced, although the status is 0.
    ASSERT_EQ(placement.GetParameter(0, &parameter), 0U);
    mzIDispatchC held;
    (void)parameter.GetDispatch(&held);
    EXPECT_FALSE(held.isValid()) << "a result without an object gives a null wrapper";

    // No count is -1, so an out-value that was overwritten would show at once.
    int32_t count = -1;
    EXPECT_NE(placement.GetCountParameters(&count), 0U) << "a text is no integer";
    EXPECT_EQ(count, -1) << "a result of another kind leaves the out-value";
}

TEST_F(placementObjects, aFailingObjectLeavesThePresetValuesAndAnswersItsStatus) {
    recorderS recorder;
    makeRecorder(recorder, kMembers);
    // A failing recorder still notes its calls. The size of 2 checked below depends on that, and
    // it separates a call that failed from one that was not sent.
    recorder.failing = true;
    const cadPlacementC placement(dispatchOf(recorder.object));
    // A caller can put its default in the variable beforehand and still find it there after a
    // failure; 42 and "preset" stand for such defaults.
    int32_t count = 42;
    EXPECT_NE(placement.GetCountComponentPathEntries(&count), 0U);
    EXPECT_EQ(count, 42);
    mzComStringC type("preset");
    EXPECT_NE(placement.GetType(&type), 0U);
    EXPECT_EQ(utf8(type), "preset");
    EXPECT_EQ(recorder.calls.size(), 2U) << "the calls were sent";

    int32_t entries = 9;
    // A default-constructed wrapper has no object behind it, so this failure comes from the call
    // layer and the recorder is not involved. The out-value has to survive here as well.
    EXPECT_NE(cadPlacementC().GetCountComponentPathEntries(&entries), 0U)
        << "a null wrapper's call fails as a call on a null object";
    EXPECT_EQ(entries, 9);
}

TEST_F(placementObjects, aCopyDestroyedKeepsTheCatalogueObjectAlive) {
    recorderS recorder;
    makeRecorder(recorder, kMembers);
    recorder.answerOf = [](const std::string&) { return kivocat::variantC(u"bolt"); };
    // Taken before the first wrapper exists, so the checks below count only the references that
    // wrappers add, whatever the recorder itself holds.
    const uint32_t before = referencesOf(recorder.object.get());
    const cadPlacementC placement(dispatchOf(recorder.object));
    {
        const cadPlacementC copy(placement); // NOLINT: the copy is the point
        cadPlacementParameterC parameter(dispatchOf(recorder.object));
        cadPlacementParameterC assigned;
        // Assignment has to take a reference of its own, just as copying does; sharing one would
        // release the object too early when both wrappers go.
        assigned = parameter;
        // The four are placement, copy, parameter and assigned, each with one reference. The
        // temporary dispatches are gone by the end of their statements and do not count.
        EXPECT_EQ(referencesOf(recorder.object.get()), before + 4);
    }
    // The three wrappers of the block have given back their references and only placement still
    // holds one. A lower count would mean that a destructor released more than it had taken.
    EXPECT_EQ(referencesOf(recorder.object.get()), before + 1);
    mzComStringC name;
    EXPECT_EQ(placement.GetName(&name), 0U) << "the first wrapper still reaches its object";
    EXPECT_EQ(utf8(name), "bolt");
}

} // namespace
} // namespace placementTest
