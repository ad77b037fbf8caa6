// The exchange service's dialog and check-in calls and the geometry conversion against the
// catalogue: strict answers (another kind gives false, shown only for the dialog calls), a
// missing service logged or shown, and a real conversion by the tool in both of its forms.

#include "link/exchangeServiceCalls.h"

#include "model/meta/metaObjectC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "linkFixture.h"
#include "testSupport.h"

namespace linkTest {
namespace {

using exchangeCalls = linkFixtureC;

// Looks for the text anywhere inside a line, for checks where the wording around it does not
// matter.
bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// Each call accepts one kind of answer only. The seamless dialogs want the integer 1: a 2 is a
// silent false, and the text "1" is false with an error. The check-in and the form seek want the
// boolean true, so even the integer 1 gives false, and no error is logged for the wrong kind.
TEST_F(exchangeCalls, answersAreReadStrictly) {
    struct caseS {
        const char* m_label;
        const char16_t* m_member;
        kivocat::variantC m_answer;
        // A plain function pointer is enough: the dialog functions go in by address, and the
        // lambdas, which capture nothing, convert to it while fixing the arguments of the other
        // calls.
        bool (*m_call)();
        bool m_result;
        bool m_errorShown;
    };
    const caseS cases[] = {
        {"seamless start answering 1", u"StartSeamlessDialog", kivocat::variantC(int32_t(1)),
         &KivoCadXchg::startSeamlessDialog, true, false},
        {"seamless start answering 2", u"StartSeamlessDialog", kivocat::variantC(int32_t(2)),
         &KivoCadXchg::startSeamlessDialog, false, false},
        {"seamless close answering a text", u"CloseSeamlessDialog", kivocat::variantC(u"1"),
         &KivoCadXchg::closeSeamlessDialog, false, true},
        {"check-in answering true", u"NativeCheckin", kivocat::variantC::ofBool(true),
         [] { return KivoCadXchg::nativeCheckin(mzComStringC(u"part.prt")); }, true, false},
        {"check-in answering the integer 1", u"NativeCheckin", kivocat::variantC(int32_t(1)),
         [] { return KivoCadXchg::nativeCheckin(mzComStringC(u"part.prt")); }, false, false},
        {"form seek answering true", u"startFormSeek", kivocat::variantC::ofBool(true),
         [] { return KivoCadXchg::startFormSeek(mzComStringC(u"a.stp"), mzComStringC(u"/s")); },
         true, false},
        {"form seek answering a text", u"startFormSeek", kivocat::variantC(u"yes"),
         [] { return KivoCadXchg::startFormSeek(mzComStringC(u"a.stp"), mzComStringC(u"/s")); },
         false, false},
    };
    for (const caseS& c : cases) {
        kivocat::testctl::answer(u"iface.xchgservice", c.m_member, c.m_answer);
        // Cuts off the records of earlier cases. Without it the error of the seamless close would
        // still be found in the check-in cases after it, which expect none.
        markLog();
        EXPECT_EQ(c.m_call(), c.m_result) << c.m_label;
        EXPECT_EQ(!linesAt(40000).empty(), c.m_errorShown) << c.m_label;
    }
}

// Checks what is sent to the service, not just the answer, and that a context was created along
// the way.
TEST_F(exchangeCalls, checkInStepsRunInAContextAndSendTheirArguments) {
    metaObjectC node = metaObjectC::createKeyNode(mzComStringC(u"DOCUMENT"), 1);
    metaTreePtrT handle = node.getNodeHandle();
    EXPECT_TRUE(KivoCadXchg::postProcessNativeCheckin(handle, mzComStringC(u"part.prt")));
    const std::vector<std::string> calls =
        callsOf(u"iface.xchgservice", u"postProcessNativeCheckin");
    ASSERT_EQ(calls.size(), 1U);
    // The first argument must arrive as an object made for the node, and the next check, with its
    // closing bracket, requires the file name to be the last one.
    EXPECT_NE(calls[0].find("(<obj"), std::string::npos) << calls[0];
    EXPECT_NE(calls[0].find("\"part.prt\")"), std::string::npos) << calls[0];
    markLog();
    EXPECT_TRUE(KivoCadXchg::startFormSeek(mzComStringC(u"a.stp"), mzComStringC(u"/s")));
    EXPECT_EQ(callsOf(u"iface.xchgservice", u"startFormSeek").size(), 1U);
    EXPECT_FALSE(callsOf(u"iface.contextservice", u"CreateContext").empty());
}

// Two behaviours for the same missing service: the seamless start and the native check-in find out
// beforehand and log one record each, while startFormSeek goes on to the call, which then fails on
// the empty object.
TEST_F(exchangeCalls, missingServiceIsLoggedOrShownAsAFailedCall) {
    kivocat::testctl::absent(u"iface.xchgservice");
    markLog();
    EXPECT_FALSE(KivoCadXchg::startSeamlessDialog());
    EXPECT_FALSE(KivoCadXchg::nativeCheckin(mzComStringC(u"part.prt")));
    EXPECT_EQ(linesAt(40000), (std::vector<std::string>{"failed to retrieve iface.xchgservive",
                                                        "failed to retrieve iface.xchgservive"}));
    markLog();
    EXPECT_FALSE(KivoCadXchg::startFormSeek(mzComStringC(u"a.stp"), mzComStringC(u"/s")));
    EXPECT_TRUE(hasLine(linesAt(40000), "Call on NULL object")) << "shown as a failed call";
}

// A binary STL of one facet whose first vertex is (1, 2, 3).
std::string oneFacetStl() {
    // In a binary STL an 80-byte header and a 4-byte facet count make up the first 84 bytes, and
    // each facet takes 50: twelve 4-byte floats and 2 attribute bytes. The zero fill leaves the
    // normal and the other two vertices at zero.
    std::string data(84 + 50, '\0');
    const uint32_t facets = 1;
    std::memcpy(data.data() + 80, &facets, sizeof facets);
    const float vertex[3] = {1.0F, 2.0F, 3.0F};
    // The facet starts at byte 84 with its normal, three floats or 12 bytes, so the first vertex
    // begins at byte 96.
    std::memcpy(data.data() + 84 + 12, vertex, sizeof vertex);
    return data;
}

// Reads the x of the first vertex from bytes 96 to 99, so the data must hold at least 100 bytes.
// Copying the bytes avoids reading a float through a pointer that may not be aligned.
float firstX(const std::string& stl) {
    float x = 0;
    std::memcpy(&x, stl.data() + 84 + 12, sizeof x);
    return x;
}

// Runs a real conversion and reads its effect from the written file: the first x is 1, so a scale
// of 2 must give 2 and a scale of 3 must give 3. Using a different scale and target file for each
// form keeps one result from passing for the other.
TEST_F(exchangeCalls, geometryIsConvertedByTheToolInBothForms) {
    const testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("in.stl"), oneFacetStl()));
    const auto text = [](const std::filesystem::path& path) {
        return mzComStringC::fromUtf8(path.string().c_str());
    };
    const mzComStringC source = text(folder.file("in.stl"));
    const mzComStringC format(u"STLFILE");
    EXPECT_TRUE(KivoCadXchg::convertGeoFormat(source, text(folder.file("direct.stl")), format,
                                              mzComStringC(u";MESHROTATIONPAGE.scale=2")));
    // An exact comparison is fine here, as small whole numbers have exact float values.
    EXPECT_EQ(firstX(testSupport::readFileBytes(folder.file("direct.stl"))), 2.0F);
    EXPECT_TRUE(KivoCadXchg::convertGeoFormatHosted(source, text(folder.file("hosted.stl")), format,
                                                    mzComStringC(u";MESHROTATIONPAGE.scale=3")));
    EXPECT_EQ(firstX(testSupport::readFileBytes(folder.file("hosted.stl"))), 3.0F);
    // A target format that the conversion does not accept must be reported as false.
    EXPECT_FALSE(KivoCadXchg::convertGeoFormat(source, text(folder.file("x.igs")),
                                               mzComStringC(u"IGES"), mzComStringC()));
    // Only the hosted form is tried without this application, and it must fail although its
    // source, format and scale are those that worked above.
    kivocat::testctl::absent(u"dllhost64.application");
    EXPECT_FALSE(KivoCadXchg::convertGeoFormatHosted(source, text(folder.file("y.stl")), format,
                                                     mzComStringC(u";MESHROTATIONPAGE.scale=3")));
}

} // namespace
} // namespace linkTest
