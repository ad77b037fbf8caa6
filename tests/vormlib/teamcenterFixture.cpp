// The Teamcenter object tests' fixture (see teamcenterFixture.h).
#include "teamcenterFixture.h"

#include "vormlib/teamcenter/prxNxManagerC.h"

#include "runtime/com/mzComEngine.h"

#include "nxstandin/TestControl.h"

#include "kivocat/TestControl.h"

namespace vormlibTest {

mzComVariantArrayC argumentsOf(const std::vector<argumentS>& arguments) {
    mzComVariantArrayC out;
    for (const argumentS& argument : arguments) {
        mzComVariantC value;
        if (argument.m_isInt) {
            value.setInt(argument.m_int);
        } else {
            value.setString(text(argument.m_text));
        }
        appendArgument(out, value);
    }
    return out;
}

namespace {

// Tries number, text and object in this order and takes the first getter that returns 0. It relies
// on getInt refusing a text: if it converted one, the item number 0000101 would come out as 101
// without quotes.
std::string valueText(const mzComVariantC& value) {
    int32_t number = 0;
    if (value.getInt(&number) == 0) {
        return std::to_string(number);
    }
    mzComStringC textValue;
    if (value.getString(&textValue) == 0) {
        return "\"" + textValue.toUtf8() + "\"";
    }
    mzComPtrT<mzIUnknown> object;
    if (value.getObject(&object) == 0) {
        return object.isValid() ? "<object>" : "<no object>";
    }
    return value.isEmpty() ? "<empty>" : "<other>";
}

} // namespace

std::string answerOf(const mzIDispatchC& target, const char* name, uint32_t flags,
                     const std::vector<argumentS>& arguments) {
    mzComVariantC result;
    const int32_t code = mzIDispatchC::invokeByName(target, mzComStringC(name), flags,
                                                    argumentsOf(arguments), result);
    if (code != 0) {
        return "error " + std::to_string(code);
    }
    return valueText(result);
}

std::vector<std::string> itemsOf(const mzIDispatchC& collection) {
    std::vector<std::string> out;
    mzComVariantC count;
    if (mzIDispatchC::invokeByName(collection, mzComStringC("Count"), kProxyGet,
                                   mzComVariantArrayC(), count) != 0) {
        // A target without Count gives one odd entry instead of an empty list, so a test that
        // expects no items fails on it.
        return {"<no Count>"};
    }
    int32_t n = 0;
    (void)count.getInt(&n);
    for (int32_t i = 0; i < n; ++i) {
        out.push_back(answerOf(collection, "Item", kProxyCall, {i}));
    }
    return out;
}

void teamcenterTestC::SetUp() {
    vormlibTestC::SetUp();
    ASSERT_EQ(kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
    ASSERT_EQ(mzComStartEngine(0), 0U);
    // Set only once the engine runs. A failed ASSERT leaves SetUp early, yet GoogleTest still
    // calls TearDown, which must not stop an engine that never started.
    m_started = true;
    nxstandin::testctl::setTeamcenterActive(true);
    // The text belongs to the module and outlives the test's objects, so a failure in one test
    // would show in the next.
    prxNxManagerC::setLastTeamcenterError(mzComStringC());
    // Marked last, so that lines() leaves out what the setup logged.
    markLog();
}

void teamcenterTestC::TearDown() {
    if (m_started) {
        (void)mzComStopEngine();
    }
    kivocat::testctl::reset();
    prxNxManagerC::setLastTeamcenterError(mzComStringC());
    vormlibTestC::TearDown();
}

} // namespace vormlibTest
