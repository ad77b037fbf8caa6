// The fixture of the part-family builder's tests: the catalogue and a fresh NX session (the 3D
// build fixture), an empty metric seed part, a pool folder, the three save hooks answering 1
// and recorded with the document object they were handed, and the pin family as a
// document whose creation options build "pin_family.prt" in the pool.
#pragma once

#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "uf_defs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "build3dFixture.h"
#include "familyQueries.h"

namespace familyBuildTest {

using parametricTest::kPi;

// The pin family's preferences with the first member selected.
inline const char kSelectedFirst[] =
    R"(UNITBASE(1.0) ROOTMODEL("Pin") SELECTEDINSTANCE("Pin-10-20"))";

// One hook as the catalogue ran it: its code and the label of the document object it was handed.
struct hookSeenS {
    std::string code;
    std::string document; // the dictionary's "sysobj"
};

class familyBuildTestC : public build3dTest::build3dTestC {
protected:
    void SetUp() override;
    void TearDown() override;

    // The CREAOPTS node: the pool, the file name, the template (the seed when empty) and the
    // three save hooks.
    std::string creationOptions(const std::string& fileName = "pin_family.prt",
                                const std::string& templateName = "") const;
    // The pin family with these preferences and the creation options.
    std::string pinDocument(const std::string& preferences = kSelectedFirst) const;
    // Parses the text and runs the builder on it; what the builder throws passes.
    void create(const std::string& text);

    // "<pool>/pin_family.prt".
    std::string partName() const { return m_pool + "/pin_family.prt"; }
    // The loaded part of that file name; null when none is loaded.
    static NXOpen::Part* loadedPart(const std::string& name);
    // A new template manager reading the part's family.
    static std::unique_ptr<NXOpen::PartFamily::TemplateManager> managerOf(NXOpen::Part* part);
    // The member part of the template's row (0-based), made from the family.
    static tag_t memberPart(NXOpen::Part* templatePart, int row);
    // The three save hooks answer 1 and are recorded (SetUp does this).
    void answerHooks();
    // Registers a scripted scripting root whose "GetDocumentByName" answers the object
    // "pindoc" and records the names asked.
    void registerRoot();

    std::string m_pool;
    std::string m_seed;
    nxCreation3dS m_ctrl;
    metaObjectC m_tree;
    std::vector<hookSeenS> m_hooks;
    std::vector<std::string> m_documentsAsked;

private:
    kivocat::objectRefC m_root;
    kivocat::objectRefC m_document;
    int32_t m_rootCookie = 0;
};

// The exception of type E that f throws; nothing when it throws none.
template <class E> std::optional<E> thrownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace familyBuildTest
