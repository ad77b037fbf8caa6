// The work-part switch: a component of the work assembly becomes the work occurrence with the
// display part kept, an outside part becomes the display part, and the remembered part comes back
// at the end of the scope, after an exception, in reverse order for nested scopes; a restore that
// NX refuses is reported and does not leave the destructor.
#include "vormlib/workPartSwitchC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_part.h"

#include "vormlibFixture.h"

#include <stdexcept>
#include <string>

using namespace vormlibTest;

namespace {

// Gives each test an assembly (the base fixture's part) that is both display and work part and
// holds one component, plus two parts outside it. Tests compare the display part, work part and
// work occurrence as one value, before, during and after a scope.
class workPartSwitch : public vormlibTestC {
protected:
    void SetUp() override {
        // Must run first: it creates the session, the folder and the part that workPart() returns.
        vormlibTestC::SetUp();
        const tag_t assembly = workPart();
        NXOpen::BasePart* child = newPart("child.prt");
        nxstandin::testctl::makeBlock(child->Tag(), 10, 10, 10);
        // Writes the child to disk under the path that AddComponent is given below. The returned
        // status object belongs to the caller and is deleted unread.
        delete child->Save(false, false);
        m_outside = newPart("outside.prt")->Tag();
        m_other = newPart("other.prt")->Tag();
        // Each newPart call above made its own part the display part, so the assembly has to be
        // brought back before the component is added and the tests start.
        ASSERT_EQ(UF_PART_set_display_part(assembly), 0);
        auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(assembly));
        ASSERT_NE(part, nullptr);
        NXOpen::PartLoadStatus* status = nullptr;
        m_component = part->ComponentAssembly()
                          ->AddComponent(file("child.prt"), "", "CHILD", {0, 0, 0}, {}, -1, &status)
                          ->Tag();
        delete status;
        // The starting point that atStart() describes. A fatal failure here keeps the test body
        // from running.
        ASSERT_EQ(current(), (stateS{assembly, assembly, NULL_TAG}));
        markLog();
    }

    struct stateS {
        tag_t display;
        tag_t work;
        tag_t workOccurrence;
        friend bool operator==(const stateS&, const stateS&) = default;
        friend std::ostream& operator<<(std::ostream& out, const stateS& s) {
            return out << "{display " << s.display << ", work " << s.work << ", occurrence "
                       << s.workOccurrence << "}";
        }
    };
    // Asks NX afresh on each call, whereas atStart() is built from the stored tag, so comparing
    // the two shows a real change of state.
    static stateS current() {
        return {UF_PART_ask_display_part(), UF_ASSEM_ask_work_part(),
                UF_ASSEM_ask_work_occurrence()};
    }
    stateS atStart() const { return {workPart(), workPart(), NULL_TAG}; }

    tag_t m_component = NULL_TAG;
    tag_t m_outside = NULL_TAG;
    tag_t m_other = NULL_TAG;
};

TEST_F(workPartSwitch, aComponentOfTheWorkAssemblyBecomesTheWorkOccurrence) {
    // The component is an occurrence in the assembly; the work part NX reports is the part behind
    // it, so the expected state needs both tags.
    const tag_t childPart = UF_ASSEM_ask_prototype_of_occ(m_component);
    {
        workPartSwitchC scope(m_component);
        EXPECT_EQ(current(), (stateS{workPart(), childPart, m_component}))
            << "the display part is unchanged";
    }
    EXPECT_EQ(current(), atStart());
    EXPECT_TRUE(nxstandin::inspect::syslog().empty()) << "nothing failed";
}

TEST_F(workPartSwitch, anOutsidePartBecomesTheDisplayPartUntilTheScopeEnds) {
    {
        workPartSwitchC scope(m_outside);
        EXPECT_EQ(current(), (stateS{m_outside, m_outside, NULL_TAG}));
        // After this restore a second switch starts in the same block. The destructors then run in
        // reverse order: again returns to the assembly, and scope, already restored, must leave
        // that state as it is.
        scope.restorePart();
        EXPECT_EQ(current(), atStart()) << "an explicit restore";
        workPartSwitchC again(m_outside);
    }
    EXPECT_EQ(current(), atStart()) << "and the destructors' restores";
}

TEST_F(workPartSwitch, theCurrentPartSwitchesNothing) {
    {
        // Three ways to ask for no change: the tag that is already current, no argument, and the
        // null tag.
        workPartSwitchC scope(workPart());
        workPartSwitchC none;
        workPartSwitchC zero(NULL_TAG);
        EXPECT_EQ(current(), atStart());
    }
    EXPECT_EQ(current(), atStart());
}

TEST_F(workPartSwitch, anExceptionPassingTheScopeStillRestores) {
    try {
        // Unwinding destroys the scope before the handler is entered, so the state checked after
        // the catch is the one its destructor left.
        workPartSwitchC scope(m_outside);
        throw std::runtime_error("the guarded operation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(current(), atStart());
}

TEST_F(workPartSwitch, nestedScopesRestoreInReverseOrder) {
    {
        workPartSwitchC outer(m_outside);
        {
            // The inner scope starts while m_outside is displayed, so that is the part it has to
            // bring back; the assembly returns only when the outer scope ends.
            workPartSwitchC inner(m_other);
            EXPECT_EQ(current().display, m_other);
        }
        EXPECT_EQ(current(), (stateS{m_outside, m_outside, NULL_TAG})) << "the inner restore";
    }
    EXPECT_EQ(current(), atStart());
}

TEST_F(workPartSwitch, aRefusedRestoreIsReportedAndStaysInTheDestructor) {
    // The failure is armed after the constructor has switched, so it hits the call that restores.
    // The scope ends inside the macro's block, which puts its destructor under the no-throw check.
    EXPECT_NO_THROW({
        workPartSwitchC scope(m_outside);
        nxstandin::testctl::failNext("UF_PART_set_display_part", 1020001);
    });
    EXPECT_EQ(current().display, m_outside) << "NX refused the switch back";
    const std::vector<lineS> written = lines();
    bool reported = false;
    for (const lineS& line : written) {
        // Only the start of the text is compared, and one match anywhere in the captured lines is
        // enough.
        reported = reported || (line.level == 40000 &&
                                line.text.starts_with("UF_PART_set_display_part(orgPart);***"));
    }
    EXPECT_TRUE(reported) << "the checked call's error line";
    EXPECT_EQ(nxstandin::inspect::syslog().size(), 5u) << "and its echo";
    // The destructor's closing trace comes last, so it ran to its end after the failed call. The
    // line is captured because SetUp put the threshold at 5000.
    EXPECT_EQ(written.back(), (lineS{5000, "EOF workPartSwitch DTor"}));
}

} // namespace
