// The fixture of the placement tests that talk only to the catalogue: the catalogue stand-in
// installed, the engine started, the session's scripting root registered as "iface.ugnx" (its
// command manager bound to the catalogue's "iface.cadcommandmanager"); and scripted catalogue
// objects that journal every call made on them.
#pragma once

#include "placement/xchg/cadPlacementC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/StoreControl.h"
#include "kivocat/Variant.h"

namespace placementTest {

std::string utf8(const mzComStringC& text);
mzComStringC text(const std::string& utf8Text);

/// A catalogue object as the plug-in holds it.
mzIDispatchC dispatchOf(const kivocat::objectRefC& object);
/// The object's reference count.
uint32_t referencesOf(kivocat::scriptObjectC* object);

/// A catalogue object whose members, when called, append "Member(arg, ...)" (arguments in
/// their token form) to calls and answer what answerOf gives for the member (the empty value
/// by default). A member listed in failing fails instead.
struct recorderS {
    kivocat::objectRefC object;
    std::vector<std::string> calls;
    std::function<kivocat::variantC(const std::string& member)> answerOf;
    bool failing = false;
};
/// A recorder object answering members (each any argument count).
void makeRecorder(recorderS& recorder, const std::vector<std::u16string>& members);

/// A placement of type "QTR_CP_PLACE_PA" made by the catalogue (held by holder) whose
/// parameters the plug-in then filled with the values, in order (matrices through the variant
/// service).
KivoCadXchg::cadPlacementC
placementWith(kivocat::objectRefC& holder,
              const std::vector<std::pair<const char*, mzComVariantC>>& values);

/// The catalogue commands run, each "Name(Param=value, ...)", oldest first.
std::vector<std::string> commandTranscript();

class catalogueFixtureC : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace placementTest
