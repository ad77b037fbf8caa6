// Undo marks: real rollback of part content with the tags of restored objects unchanged.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using NXOpen::BasePart;
using NXOpen::NXObject;
using NXOpen::Session;

// Marks are set, undone to and deleted here through both the C calls and the Session methods,
// which share one set of mark ids. A test changes parts after a mark, undoes to it, then asks for
// attributes, names and object status to see what came back. Tags and paths are read before the
// step that kills their object, because the checks afterwards need them. The list of marks is read
// through nxstandin::inspect.
class undoMarks : public nxSessionTest {};

TEST_F(undoMarks, restoreDeletedAndChangedObjectsAndKillNewOnes) {
    Session* session = Session::GetSession();
    BasePart* part = session->Parts()->NewBase(file("u.prt"), BasePart::UnitsMillimeters);
    part->SetUserAttribute("A", -1, "before", 0);
    tag_t point = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "P");
    // Saving clears the modified flag, so the mark is set on an unmodified part. Without this the
    // last check of the flag could not tell a restored value from one left alone. The caller owns
    // the returned status object and deletes it.
    delete part->Save(false, false);
    ASSERT_FALSE(part->IsModified());

    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, "before edit", &mark), 0);
    NXOpen::Expression* length = part->Expressions()->CreateExpression("Number", "L=25");
    // The tag is read while the expression lives; after the undo the check by tag needs it, as
    // calls on the proxy throw by then.
    tag_t lengthTag = length->Tag();
    part->SetUserAttribute("A", -1, "after", 0);
    ASSERT_EQ(UF_OBJ_delete_object(point), 0);
    // Set after all the edits, so undoing to the first mark has to drop this one. Its id is kept
    // for the two refusals at the end.
    Session::UndoMarkId later = session->SetUndoMark(Session::MarkVisibilityInvisible, "later");
    EXPECT_TRUE(part->IsModified());

    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);

    EXPECT_EQ(UF_OBJ_ask_status(lengthTag), UF_OBJ_DELETED);
    EXPECT_THROW(length->Value(), NXOpen::NXException) << "a proxy of a dead tag stays safe";
    char text[NX_EXPRESSION_BUFSIZE] = "";
    // The new expression must be gone by name as well as by tag.
    EXPECT_EQ(UF_MODL_ask_exp("L", text), NX_ERR_EXPRESSION_NOT_FOUND);
    EXPECT_EQ(part->GetStringUserAttribute("A", -1).str(), "before");
    // The deleted point comes back under its old tag, so a tag held from before the delete works
    // again, and its name comes back with it.
    EXPECT_EQ(UF_OBJ_ask_status(point), UF_OBJ_ALIVE);
    char name[NX_OBJECT_NAME_BUFSIZE] = "";
    ASSERT_EQ(UF_OBJ_ask_name(point, name), 0);
    EXPECT_STREQ(name, "P");
    EXPECT_FALSE(part->IsModified()) << "the modified flag returns to its marked value";

    // The mark undone to stays in the list and the mark set after it goes, so exactly one is left.
    auto marks = nxstandin::inspect::undoMarks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].id, mark);
    EXPECT_EQ(marks[0].name, "before edit");
    // Both interfaces refuse the dropped mark: the C call with a code, the Session method with an
    // exception.
    EXPECT_EQ(UF_UNDO_undo_to_mark(later, nullptr), NX_ERR_UNKNOWN_UNDO_MARK);
    EXPECT_THROW(session->UndoToMark(later, ""), NXOpen::NXException);
}

TEST_F(undoMarks, undoTwiceToOneMarkAndDeleteMarks) {
    Session* session = Session::GetSession();
    BasePart* part = session->Parts()->NewBase(file("u.prt"), BasePart::UnitsMillimeters);
    Session::UndoMarkId mark = session->SetUndoMark(Session::MarkVisibilityVisible, "m");
    // The second round shows that an undo does not use up its mark: the line made in round 0 is
    // dead, and a new line made in round 1 dies by the same mark.
    for (int round = 0; round < 2; ++round) {
        tag_t made = nxstandin::testctl::makeObject(part->Tag(), UF_line_type, 0, "L");
        session->UndoToMark(mark, "m");
        EXPECT_EQ(UF_OBJ_ask_status(made), UF_OBJ_DELETED) << "round " << round;
    }
    // The id from the Session method is valid for the C call, and no name is needed. The second
    // delete of the same id must fail, as the first one removed it.
    EXPECT_EQ(UF_UNDO_delete_mark(mark, nullptr), 0);
    EXPECT_EQ(UF_UNDO_delete_mark(mark, nullptr), NX_ERR_UNKNOWN_UNDO_MARK);
    EXPECT_EQ(UF_UNDO_delete_mark(4711, nullptr), NX_ERR_UNKNOWN_UNDO_MARK);
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty());
    // A value set beforehand shows that a refused call leaves the caller's id alone: -5 goes in
    // and must still be there.
    UF_UNDO_mark_id_t unchanged = -5;
    EXPECT_EQ(UF_UNDO_set_mark(7, nullptr, &unchanged), NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(unchanged, -5);
}

TEST_F(undoMarks, partsOpenedAfterTheMarkStayAndClosedPartsStayClosed) {
    Session* session = Session::GetSession();
    BasePart* first = session->Parts()->NewBase(file("one.prt"), BasePart::UnitsMillimeters);
    BasePart* closed = session->Parts()->NewBase(file("two.prt"), BasePart::UnitsMillimeters);
    // Read before the close, since the part object is not to be asked for its tag afterwards.
    tag_t closedTag = closed->Tag();
    Session::UndoMarkId mark = session->SetUndoMark(Session::MarkVisibilityVisible, "m");
    BasePart* later = session->Parts()->NewBase(file("three.prt"), BasePart::UnitsInches);
    // This part was open when the mark was set, so the mark covers its content, yet the undo must
    // not open it again.
    closed->Close(false, true);
    session->UndoToMark(mark, "m");
    EXPECT_EQ(UF_OBJ_ask_status(later->Tag()), UF_OBJ_ALIVE);
    EXPECT_EQ(UF_OBJ_ask_status(closedTag), UF_OBJ_DELETED);
    EXPECT_EQ(UF_OBJ_ask_status(first->Tag()), UF_OBJ_ALIVE);
}

// A closed part's objects are gone: their tags, made between the tags of another part's objects,
// answer as dead ones (also after the file is opened again, with new tags), and the other
// part's objects live on.
TEST_F(undoMarks, tagsOfAClosedPartsObjectsStayDeadAndAreNotGivenAgain) {
    Session* session = Session::GetSession();
    BasePart* kept = session->Parts()->NewBase(file("kept.prt"), BasePart::UnitsMillimeters);
    BasePart* closed = session->Parts()->NewBase(file("closed.prt"), BasePart::UnitsMillimeters);
    std::vector<tag_t> closedPoints;
    std::vector<tag_t> keptPoints;
    // The points are made in the order closed, kept, closed, kept, closed, kept. The tags of the
    // closed part thus form no unbroken run, and treating everything between its first and last
    // tag as dead would also hit points of the kept part.
    for (int i = 0; i < 3; ++i) {
        closedPoints.push_back(nxstandin::testctl::makeObject(closed->Tag(), UF_point_type, 0, ""));
        keptPoints.push_back(nxstandin::testctl::makeObject(kept->Tag(), UF_point_type, 0, ""));
    }
    const tag_t closedTag = closed->Tag();
    const std::string path = closed->FullPath().str();
    // Writes the three points to the file; the count after reopening relies on them being there.
    delete closed->Save(false, false);
    closed->Close(false, true);
    BasePart* reopened = session->Parts()->OpenBase(path, nullptr);
    std::vector<tag_t> reopenedPoints;
    // The cycle starts at NULL_TAG and puts the next tag in point on each call. It ends on a null
    // tag or on an error code; the count check below would show a cycle that broke off early.
    for (tag_t point = NULL_TAG;
         UF_OBJ_cycle_objs_in_part(reopened->Tag(), UF_point_type, &point) == 0 && point;) {
        reopenedPoints.push_back(point);
    }
    EXPECT_EQ(reopenedPoints.size(), closedPoints.size());
    // Closing again makes the second set of tags dead too, so both generations are checked as dead
    // while the kept part is still open.
    reopened->Close(false, true);
    for (tag_t point : closedPoints) {
        EXPECT_EQ(UF_OBJ_ask_status(point), UF_OBJ_DELETED) << point;
        EXPECT_EQ(UF_OBJ_set_name(point, "P"), NX_ERR_OBJECT_DEAD) << point;
        EXPECT_EQ(std::count(reopenedPoints.begin(), reopenedPoints.end(), point), 0) << point;
    }
    for (tag_t point : reopenedPoints) {
        EXPECT_EQ(UF_OBJ_ask_status(point), UF_OBJ_DELETED) << point;
    }
    for (tag_t point : keptPoints) {
        EXPECT_EQ(UF_OBJ_ask_status(point), UF_OBJ_ALIVE) << point;
        EXPECT_EQ(UF_OBJ_set_name(point, "P"), 0) << point;
    }
    EXPECT_EQ(UF_OBJ_ask_status(closedTag), UF_OBJ_DELETED);
    tag_t found = NULL_TAG;
    // A dead part is an error here, not a part without points.
    EXPECT_EQ(UF_OBJ_cycle_objs_in_part(closedTag, UF_point_type, &found), NX_ERR_OBJECT_DEAD);
    // Far above the last tag made here, so it was never given out. Such a tag answers as unknown,
    // which is kept apart from deleted.
    EXPECT_EQ(UF_OBJ_ask_status(keptPoints.back() + 100000), UF_OBJ_UNKNOWN);
}

// Undoing to a mark gives each part the content it had at that mark, whichever marks were set,
// deleted or undone to after it and whichever of them the change came after; a part made after
// the mark keeps its content. Each step of a case: "mark X", "set V" (the first part's attribute),
// "save", "delete X", "undo X", "new" (a second part) and "new set V" (its attribute).
TEST_F(undoMarks, eachPartGetsBackItsContentAtTheMarkWhateverCameBetween) {
    struct caseS {
        const char* label;
        std::vector<std::string> steps;
        std::string value;    // the first part's attribute at the end
        std::string newValue; // the second part's, "" when the case makes none
    };
    // Every case starts with the attribute at "v0". In the third one it goes v0, v1, v2; undoing
    // to B gives v1 and undoing to A then gives v0. In the fifth, deleting A must not disturb B,
    // which still gives v1.
    const std::vector<caseS> cases = {
        {"a change after the mark", {"mark A", "set v1", "undo A"}, "v0", ""},
        {"changes after two marks", {"mark A", "set v1", "mark B", "set v2", "undo A"}, "v0", ""},
        {"to the later mark, then the earlier",
         {"mark A", "set v1", "mark B", "set v2", "undo B", "undo A"},
         "v0",
         ""},
        {"the later mark deleted, the change after it",
         {"mark A", "mark B", "set v1", "delete B", "undo A"},
         "v0",
         ""},
        {"the earlier mark deleted",
         {"mark A", "set v1", "mark B", "set v2", "delete A", "undo B"},
         "v1",
         ""},
        {"a save after the mark", {"mark A", "set v1", "save", "set v2", "undo A"}, "v0", ""},
        {"undone twice", {"mark A", "set v1", "undo A", "set v2", "undo A"}, "v0", ""},
        {"a part made after the mark",
         {"mark A", "new", "mark B", "new set w1", "set v1", "undo A"},
         "v0",
         "w1"},
    };
    Session* session = Session::GetSession();
    for (const caseS& c : cases) {
        nxstandin::testctl::resetSession();
        // The index comes from the element's address, so c must stay a reference into cases. The
        // eight cases use u0.prt to u7.prt.
        const std::string name = "u" + std::to_string(&c - cases.data());
        BasePart* part = session->Parts()->NewBase(file(name + ".prt"), BasePart::UnitsMillimeters);
        part->SetUserAttribute("A", -1, "v0", 0);
        BasePart* later = nullptr;
        std::map<std::string, Session::UndoMarkId> marks;
        for (const std::string& step : c.steps) {
            // "new" has no blank: find gives npos, so verb is the whole step, and npos + 1 wraps
            // to 0, so what is the whole step too. "new set w1" also has the verb "new", which is
            // why the branches below compare the whole step with "new" and leave the rest to the
            // last one.
            const std::string verb = step.substr(0, step.find(' '));
            const std::string what = step.substr(step.find(' ') + 1);
            if (verb == "mark") {
                marks[what] = session->SetUndoMark(Session::MarkVisibilityVisible, what);
            } else if (verb == "set") {
                part->SetUserAttribute("A", -1, what, 0);
            } else if (verb == "save") {
                delete part->Save(false, false);
            } else if (verb == "delete") {
                // at() throws for a mark the case never set, where operator[] would quietly add an
                // id of zero.
                session->DeleteUndoMark(marks.at(what), what);
            } else if (verb == "undo") {
                session->UndoToMark(marks.at(what), what);
            } else if (step == "new") {
                later =
                    session->Parts()->NewBase(file(name + "later.prt"), BasePart::UnitsMillimeters);
            } else {
                // ASSERT returns from the whole test, so a "new set" before "new" never reaches
                // the null pointer.
                ASSERT_NE(later, nullptr) << c.label << ": " << step;
                // Cuts the 8 characters of "new set ", so "new set w1" leaves "w1".
                later->SetUserAttribute("A", -1, step.substr(std::string("new set ").size()), 0);
            }
        }
        EXPECT_EQ(part->GetStringUserAttribute("A", -1).str(), c.value) << c.label;
        if (!c.newValue.empty()) {
            ASSERT_NE(later, nullptr) << c.label;
            EXPECT_EQ(later->GetStringUserAttribute("A", -1).str(), c.newValue) << c.label;
        }
    }
}
