// Parts and the part file: open, new, save, close, load state, modified flag, and files that
// are byte-identical for the same content.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/FileNew.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_layer.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

using NXOpen::BasePart;
using NXOpen::NXException;
using NXOpen::PartCollection;
using NXOpen::Session;

namespace {

PartCollection* parts() {
    return Session::GetSession()->Parts();
}

std::string readFile(const std::string& path) {
    return testSupport::readFileBytes(path);
}

void writeFile(const std::string& path, const std::string& text) {
    ASSERT_TRUE(testSupport::writeFileBytes(path, text));
}

// Layers with work layer 10 and a category "Bodies" holding it, and two expressions.
void buildContent(BasePart* part) {
    UF_LAYER_category_info_t info{};
    info.name = "Bodies";
    info.descr = "solid bodies";
    info.layer_mask[9] = true;
    info.layer_mask[10] = true;
    tag_t category = NULL_TAG;
    ASSERT_EQ(UF_LAYER_create_category(&info, &category), 0);
    ASSERT_EQ(UF_LAYER_set_status(10, UF_LAYER_WORK_LAYER), 0);
    ASSERT_EQ(UF_LAYER_set_status(250, UF_LAYER_INACTIVE_LAYER), 0);
    part->Expressions()->CreateExpression("Number", "L=25");
    part->Expressions()->CreateExpression("Number", "W=L/5");
    part->SetUserAttribute("MATERIAL", -1, "S235", 0);
}

} // namespace

class partFiles : public nxSessionTest {};

TEST_F(partFiles, missingFileThrowsFileNotFoundWithAText) {
    NXOpen::PartLoadStatus* status = nullptr;
    try {
        parts()->OpenBase(file("missing.prt"), &status);
        FAIL() << "no exception";
    } catch (const NXException& e) {
        EXPECT_EQ(e.ErrorCode(), NX_ERR_FILE_NOT_FOUND);
        EXPECT_NE(std::string(e.Message()).find("missing.prt"), std::string::npos);
    }
    EXPECT_EQ(status, nullptr) << "no status object leaks on failure";
    char message[NX_FAIL_MESSAGE_BUFSIZE] = "";
    ASSERT_EQ(UF_get_fail_message(NX_ERR_FILE_NOT_FOUND, message), 0);
    EXPECT_GT(std::strlen(message), 0u);
}

TEST_F(partFiles, saveCloseReopenKeepsUnitsLayersAndExpressions) {
    BasePart* part = parts()->NewBase(file("block.prt"), BasePart::UnitsInches);
    buildContent(part);
    EXPECT_TRUE(part->IsModified());
    delete part->Save(false, false);
    EXPECT_FALSE(UF_PART_is_modified(part->Tag()));
    ASSERT_EQ(UF_PART_close(part->Tag(), 1, 1), 0);
    EXPECT_EQ(UF_PART_ask_display_part(), NULL_TAG);
    EXPECT_EQ(UF_PART_is_loaded(file("block.prt").c_str()), UF_PART_NOT_LOADED);

    NXOpen::PartLoadStatus* status = nullptr;
    BasePart* reopened = parts()->OpenBase(file("block.prt"), &status);
    delete status;
    EXPECT_EQ(UF_PART_ask_display_part(), reopened->Tag());
    EXPECT_EQ(UF_ASSEM_ask_work_part(), reopened->Tag());
    int units = 0;
    ASSERT_EQ(UF_PART_ask_units(reopened->Tag(), &units), 0);
    EXPECT_EQ(units, UF_PART_ENGLISH);
    EXPECT_EQ(reopened->Units(), BasePart::UnitsInches);
    int layer = 0;
    ASSERT_EQ(UF_LAYER_ask_work_layer(&layer), 0);
    EXPECT_EQ(layer, 10);
    int state = 0;
    ASSERT_EQ(UF_LAYER_ask_status(1, &state), 0);
    EXPECT_EQ(state, UF_LAYER_ACTIVE_LAYER) << "the old work layer became active";
    ASSERT_EQ(UF_LAYER_ask_status(250, &state), 0);
    EXPECT_EQ(state, UF_LAYER_INACTIVE_LAYER);
    tag_t category = NULL_TAG;
    ASSERT_EQ(UF_LAYER_ask_category_tag("Bodies", &category), 0);
    EXPECT_NE(category, NULL_TAG);
    EXPECT_DOUBLE_EQ(reopened->Expressions()->FindObject("W")->Value(), 5.0);
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(reopened->GetHistoryInformation().size(), 2u);

    nxstandin::testctl::makeObject(reopened->Tag(), UF_point_type, 0, "");
    EXPECT_TRUE(UF_PART_is_modified(reopened->Tag()));
    EXPECT_EQ(UF_PART_close(reopened->Tag(), 0, 0), NX_ERR_PART_MODIFIED);
}

TEST_F(partFiles, loadStateFollowsTheLoadMode) {
    delete parts()->NewBase(file("p.prt"), BasePart::UnitsMillimeters)->Save(false, true);
    struct {
        const char* label;
        bool partial;
        int loaded;
    } const cases[] = {{"full", false, UF_PART_FULLY_LOADED},
                       {"partial", true, UF_PART_PARTIALLY_LOADED}};
    for (const auto& c : cases) {
        nxstandin::testctl::setLoadMode(c.partial);
        BasePart* part = parts()->OpenBase(file("p.prt"), nullptr);
        EXPECT_EQ(UF_PART_is_loaded(file("p.prt").c_str()), c.loaded) << c.label;
        EXPECT_EQ(UF_PART_is_loaded("p.prt"), c.loaded) << c.label << " by file name";
        EXPECT_EQ(part->IsFullyLoaded(), !c.partial) << c.label;
        delete part->LoadFully();
        EXPECT_EQ(UF_PART_is_loaded(file("p.prt").c_str()), UF_PART_FULLY_LOADED) << c.label;
        part->Close(false, false);
    }
    EXPECT_GT(UF_PART_is_loaded(""), 2) << "a bad name answers an error code";
}

TEST_F(partFiles, sameContentGivesByteIdenticalFiles) {
    std::string texts[2];
    for (std::string& text : texts) {
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setClock("2026-12-15T02:30:00Z");
        nxstandin::testctl::setUser("tester");
        BasePart* part = parts()->NewBase(file("same.prt"), BasePart::UnitsMillimeters);
        buildContent(part);
        nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "P1");
        delete part->Save(false, false);
        text = readFile(file("same.prt"));
        std::filesystem::remove(file("same.prt"));
    }
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);

    // Reading a file and writing it again keeps every byte but the new history event.
    writeFile(file("copy.prt"), texts[0]);
    BasePart* copy = parts()->OpenBase(file("copy.prt"), nullptr);
    std::string again = nxstandin::inspect::partFileText(copy->Tag());
    EXPECT_EQ(again, texts[0]);
}

// A new part opens in the trimetric view; the part file keeps the name of its work view, and a
// part whose file names another one opens in that.
TEST_F(partFiles, theWorkViewIsTheOneThePartFileNames) {
    BasePart* made = parts()->NewBase(file("view.prt"), BasePart::UnitsMillimeters);
    EXPECT_EQ(std::string(made->Views()->WorkView()->Name().GetText()), "TFR-TRI");
    delete made->Save(false, true);
    std::string text = readFile(file("view.prt"));
    const std::string field = "\"views\": {\n    \"work\": \"TFR-TRI\"\n  }";
    ASSERT_NE(text.find(field), std::string::npos) << text;
    text.replace(text.find("\"TFR-TRI\""), 9, "\"TFR-ISO\"");
    writeFile(file("iso.prt"), text);
    BasePart* iso = parts()->OpenBase(file("iso.prt"), nullptr);
    EXPECT_EQ(std::string(iso->Views()->WorkView()->Name().GetText()), "TFR-ISO");
    EXPECT_NE(nxstandin::inspect::partFileText(iso->Tag()).find("\"TFR-ISO\""), std::string::npos);
}

TEST_F(partFiles, foreignAndDamagedFilesAreRefusedNamingTheKey) {
    delete parts()->NewBase(file("good.prt"), BasePart::UnitsMillimeters)->Save(false, true);
    std::string good = readFile(file("good.prt"));
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct {
        const char* label;
        std::string text;
        const char* named;
    } const cases[] = {
        {"not JSON", "HEADER; FILE_NAME('bad');", "not a JSON document"},
        {"other format", replaced("nxstandin-part", "other"), "format"},
        {"bad units", replaced("\"mm\"", "\"cubits\""), "units"},
        {"missing layers", replaced("\"layers\"", "\"layerz\""), "layers"},
        {"newer version", replaced("\"version\": 1,", "\"version\": 2,"), "'version' is 2"},
        {"unknown work view", replaced("\"TFR-TRI\"", "\"SIDEWAYS\""), "views.work"},
    };
    for (const auto& c : cases) {
        writeFile(file("bad.prt"), c.text);
        try {
            parts()->OpenBase(file("bad.prt"), nullptr);
            ADD_FAILURE() << c.label << ": opened";
        } catch (const NXException& e) {
            EXPECT_EQ(e.ErrorCode(), NX_ERR_NOT_A_PART_FILE) << c.label;
            EXPECT_NE(std::string(e.Message()).find(c.named), std::string::npos)
                << c.label << ": " << e.Message();
            EXPECT_NE(std::string(e.Message()).find("bad.prt"), std::string::npos) << c.label;
        }
        EXPECT_EQ(UF_PART_is_loaded(file("bad.prt").c_str()), UF_PART_NOT_LOADED) << c.label;
    }
}

// A pipe or a device where a part or a foreign file should be is refused, naming it, before
// anything is read from it: a FIFO would block the open for ever and /dev/zero fill the memory.
// A broken IGES file is refused as an IGES file, with what is wrong with it.
TEST_F(partFiles, pipesDevicesAndBrokenForeignFilesAreRefusedNamingThem) {
    ASSERT_EQ(::mkfifo(file("plate.prt").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(file("knob.stp").c_str(), 0600), 0);
    writeFile(file("broken.igs"), "no IGES records here\n");
    struct {
        const char* label;
        std::string path;
        int code;
        const char* named;
    } const cases[] = {
        {"a FIFO as a part", file("plate.prt"), NX_ERR_NOT_A_PART_FILE, "a pipe (FIFO)"},
        {"a device as a part", "/dev/zero", NX_ERR_NOT_A_PART_FILE, "a device"},
        {"a FIFO as a STEP file", file("knob.stp"), NX_ERR_IMPORT_FAILED, "a pipe (FIFO)"},
        {"a broken IGES file", file("broken.igs"), NX_ERR_IMPORT_FAILED,
         "is not an IGES file NX can read: its first record"},
    };
    for (const auto& c : cases) {
        try {
            parts()->OpenBase(c.path, nullptr);
            ADD_FAILURE() << c.label << ": opened";
        } catch (const NXException& e) {
            EXPECT_EQ(e.ErrorCode(), c.code) << c.label << ": " << e.Message();
            EXPECT_NE(std::string(e.Message()).find(c.named), std::string::npos)
                << c.label << ": " << e.Message();
            EXPECT_NE(std::string(e.Message()).find(c.path), std::string::npos) << c.label;
        }
    }
    EXPECT_EQ(parts()->ToArray().size(), 0U) << "no part is left behind";
}

TEST_F(partFiles, failedSaveIsAStatusEntryAndKeepsTheOldFile) {
    BasePart* part = parts()->NewBase(file("keep.prt"), BasePart::UnitsMillimeters);
    delete part->Save(false, false);
    std::string before = readFile(file("keep.prt"));
    part->SetUserAttribute("X", -1, "changed", 0);
    nxstandin::testctl::failNextSave(part->Tag());
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    ASSERT_EQ(status->NumberUnsavedParts(), 1);
    EXPECT_EQ(status->GetStatus(0), NX_ERR_PART_WRITE_FAILED);
    EXPECT_EQ(status->GetPart(0), part);
    delete status;
    EXPECT_EQ(readFile(file("keep.prt")), before);
    EXPECT_TRUE(part->IsModified());

    nxstandin::testctl::setReadOnly(part->Tag(), true);
    status = part->Save(false, false);
    EXPECT_EQ(status->NumberUnsavedParts(), 1);
    EXPECT_EQ(status->GetStatus(0), NX_ERR_PART_READ_ONLY);
    delete status;
}

TEST_F(partFiles, newSaveAsFindAndCloseAll) {
    BasePart* part = parts()->NewBase(file("first.prt"), BasePart::UnitsMillimeters);
    EXPECT_THROW(parts()->NewBase(file("first.prt"), BasePart::UnitsMillimeters), NXException);
    delete part->SaveAs(file("second.prt"));
    EXPECT_EQ(part->Leaf().str(), "second");
    EXPECT_EQ(parts()->FindObject("second.prt"), part);
    EXPECT_EQ(UF_PART_ask_part_tag(file("second.prt").c_str()), part->Tag());
    EXPECT_EQ(UF_PART_find_tag_of_display_name("second"), part->Tag());
    EXPECT_THROW(parts()->FindObject("first.prt"), NXException);
    char name[NX_FILE_SPEC_BUFSIZE] = "";
    ASSERT_EQ(UF_PART_ask_part_name(part->Tag(), name), 0);
    EXPECT_EQ(std::string(name), file("second.prt"));

    BasePart* other = parts()->NewBaseDisplay(file("other.prt"), BasePart::UnitsMillimeters);
    EXPECT_EQ(parts()->BaseDisplay(), other);
    EXPECT_EQ(parts()->ToArray(), (std::vector<BasePart*>{part, other}));
    EXPECT_THROW(parts()->CloseAll(false), NXException) << "other is modified";
    const tag_t first = part->Tag();
    parts()->CloseAll(true);
    EXPECT_TRUE(parts()->ToArray().empty());
    EXPECT_EQ(parts()->BaseWork(), nullptr);
    // The closed part's proxy went with it; its tag answers through a new one.
    auto* closed = dynamic_cast<BasePart*>(NXOpen::NXObjectManager::Get(first));
    ASSERT_NE(closed, nullptr);
    EXPECT_THROW(closed->Leaf(), NXException);
}

// NX reads "\" in a file name as a separator: a part named "sub\\a.prt" is the file a.prt in the
// folder sub, never a file whose name holds a backslash; either spelling finds it again, and the
// reopened file is on the list of part files read.
TEST_F(partFiles, aBackslashInAFileNameIsASeparator) {
    namespace fs = std::filesystem;
    fs::create_directories(file("sub"));
    const std::string windowsName = file("sub") + "\\a.prt";
    BasePart* part = parts()->NewBase(windowsName, BasePart::UnitsMillimeters);
    delete part->Save(false, false);
    EXPECT_TRUE(fs::is_regular_file(file("sub/a.prt")));
    EXPECT_FALSE(fs::exists(windowsName));
    EXPECT_EQ(UF_PART_ask_part_tag(windowsName.c_str()), part->Tag());
    EXPECT_EQ(UF_PART_ask_part_tag(file("sub/a.prt").c_str()), part->Tag());
    parts()->CloseAll(true);
    NXOpen::PartLoadStatus* status = nullptr;
    BasePart* reopened = parts()->OpenBase(windowsName, &status);
    delete status;
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(nxstandin::inspect::partFilesOpened(), std::vector<std::string>{file("sub/a.prt")});
}

// The session lists every part file it writes (a save, a save as, a part made from a template
// at a file name) in the order written, a failed save left out, as it lists the files it reads;
// a host that runs for long empties both lists and then reads only what came since.
TEST_F(partFiles, thePartFilesWrittenAreListedInOrderUntilForgotten) {
    BasePart* part = parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    delete part->Save(false, false);
    delete part->SaveAs(file("b.prt"));
    nxstandin::testctl::failNextSave(part->Tag());
    NXOpen::PartSaveStatus* failed = part->Save(false, false);
    EXPECT_EQ(failed->NumberUnsavedParts(), 1);
    delete failed;
    NXOpen::FileNew* fileNew = parts()->FileNew();
    fileNew->SetTemplateFileName(file("a.prt"));
    fileNew->SetNewFileName(file("c.prt"));
    ASSERT_NE(fileNew->Commit(), nullptr);
    fileNew->Destroy();
    EXPECT_EQ(nxstandin::inspect::partFilesWritten(),
              (std::vector<std::string>{file("a.prt"), file("b.prt"), file("c.prt")}));
    EXPECT_EQ(nxstandin::inspect::partFilesOpened(), std::vector<std::string>{file("c.prt")});

    nxstandin::testctl::forgetPartFilesReadAndWritten();
    EXPECT_TRUE(nxstandin::inspect::partFilesWritten().empty());
    EXPECT_TRUE(nxstandin::inspect::partFilesOpened().empty());
    parts()->CloseAll(true);
    NXOpen::PartLoadStatus* status = nullptr;
    delete parts()->OpenBase(file("a.prt"), &status)->Save(false, false);
    delete status;
    EXPECT_EQ(nxstandin::inspect::partFilesOpened(), std::vector<std::string>{file("a.prt")});
    EXPECT_EQ(nxstandin::inspect::partFilesWritten(), std::vector<std::string>{file("a.prt")});
}

// A host's note is written into the part file without loading it and read back the same way;
// the part opens with it as before, and a save of the part drops it, as NX keeps no such note. A
// file that is no part file takes no note and reads as holding none.
TEST_F(partFiles, aHostsNoteStaysInThePartFileUntilItIsSavedAgain) {
    BasePart* part = parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    delete part->Save(false, false);
    parts()->CloseAll(true);
    EXPECT_EQ(nxstandin::inspect::partFileNote(file("a.prt")), "");
    nxstandin::testctl::notePartFile(file("a.prt"), "built from\nline 8");
    EXPECT_EQ(nxstandin::inspect::partFileNote(file("a.prt")), "built from\nline 8");
    NXOpen::PartLoadStatus* status = nullptr;
    BasePart* opened = parts()->OpenBase(file("a.prt"), &status);
    delete status;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Units(), BasePart::UnitsMillimeters);
    EXPECT_EQ(nxstandin::inspect::partFileNote(file("a.prt")), "built from\nline 8");
    delete opened->Save(false, false);
    EXPECT_EQ(nxstandin::inspect::partFileNote(file("a.prt")), "");

    writeFile(file("other.prt"), "not a part\n");
    EXPECT_THROW(nxstandin::testctl::notePartFile(file("other.prt"), "x"), NXException);
    EXPECT_EQ(readFile(file("other.prt")), "not a part\n");
    EXPECT_EQ(nxstandin::inspect::partFileNote(file("missing.prt")), "");
}

// A save never writes through a link the folder holds: not at the part's name, not at a name
// like that of a save's temporary file; an entry of such a name is another program's and stays
// as it is, a link or not.
TEST_F(partFiles, savesNeverWriteThroughLinksAndLeaveLookAlikeTemporaries) {
    namespace fs = std::filesystem;
    testSupport::tempFolderC outside;
    const fs::path victim = outside.file("victim");
    struct caseC {
        const char* label;
        bool partNameIsLink;
        bool staleIsLink;
    };
    const caseC cases[] = {
        {"a link at the old temporary name", false, true},
        {"a file named like a temporary one", false, false},
        {"a link at the part's name", true, true},
    };
    for (const caseC& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(testSupport::writeFileBytes(victim, "precious"));
        const std::string name = file(std::string("p") + std::to_string(&c - cases) + ".prt");
        BasePart* part = parts()->NewBase(name, BasePart::UnitsMillimeters);
        if (c.partNameIsLink) {
            // Planted between two saves.
            delete part->Save(false, false);
            fs::remove(name);
            fs::create_symlink(victim, name);
            part->SetUserAttribute("X", -1, "changed", 0);
        }
        if (c.staleIsLink) {
            fs::create_symlink(victim, name + ".tmp");
        } else {
            writeFile(name + ".tmp", "left by a killed save");
        }
        NXOpen::PartSaveStatus* status = part->Save(false, false);
        EXPECT_EQ(status->NumberUnsavedParts(), 0);
        delete status;
        EXPECT_EQ(readFile(victim.string()), "precious");
        EXPECT_FALSE(fs::is_symlink(name));
        EXPECT_NE(readFile(name).find("nxstandin-part"), std::string::npos);
        if (c.staleIsLink) {
            EXPECT_EQ(fs::read_symlink(name + ".tmp"), victim);
        } else {
            EXPECT_EQ(readFile(name + ".tmp"), "left by a killed save");
        }
    }
    // Nothing of the saves' own is left: every ".tmp" entry is one planted.
    size_t temporaries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder->path())) {
        temporaries += entry.path().extension() == ".tmp" ? 1 : 0;
    }
    EXPECT_EQ(temporaries, std::size(cases));
}

// A loaded part is found by its full path, its file name and its leaf, the first loaded of the
// parts that share a name answering, through new parts, a save under another name and closes:
// each lookup answers what the loaded parts are at that moment.
TEST_F(partFiles, aPartIsFoundByPathFileNameAndLeafAsThePartsChange) {
    namespace fs = std::filesystem;
    fs::create_directories(m_folder->file("left"));
    fs::create_directories(m_folder->file("right"));
    const std::string left = file("left/a.prt");
    const std::string right = file("right/a.prt");
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* first = parts->NewBase(left, NXOpen::BasePart::UnitsMillimeters);
    NXOpen::BasePart* second = parts->NewBase(right, NXOpen::BasePart::UnitsMillimeters);
    const tag_t firstTag = first->Tag();
    const tag_t secondTag = second->Tag();
    struct lookupS {
        const char* label;
        std::string name;
        tag_t byName; // UF_PART_ask_part_tag
        tag_t byLeaf; // UF_PART_find_tag_of_display_name
    };
    const auto expect = [](const std::string& step, const std::vector<lookupS>& lookups) {
        for (const lookupS& lookup : lookups) {
            EXPECT_EQ(UF_PART_ask_part_tag(lookup.name.c_str()), lookup.byName)
                << step << ": " << lookup.label;
            EXPECT_EQ(UF_PART_find_tag_of_display_name(lookup.name.c_str()), lookup.byLeaf)
                << step << ": " << lookup.label;
        }
    };
    expect("both loaded", {{"the first's path", left, firstTag, NULL_TAG},
                           {"the second's path", right, secondTag, NULL_TAG},
                           {"the shared file name", "a.prt", firstTag, NULL_TAG},
                           {"the shared leaf", "a", NULL_TAG, firstTag},
                           {"no part's name", "b.prt", NULL_TAG, NULL_TAG}});
    delete second->SaveAs(file("right/b.prt"));
    expect("the second saved as b.prt", {{"its old path", right, NULL_TAG, NULL_TAG},
                                         {"its new path", file("right/b.prt"), secondTag, NULL_TAG},
                                         {"its new file name", "b.prt", secondTag, NULL_TAG},
                                         {"its new leaf", "b", NULL_TAG, secondTag},
                                         {"the first's file name", "a.prt", firstTag, NULL_TAG}});
    NXOpen::BasePart* third = parts->NewBase(file("right/a.prt"), NXOpen::BasePart::UnitsInches);
    const tag_t thirdTag = third->Tag();
    first->Close(false, true);
    expect("the first closed, a third at the second's old path",
           {{"the first's path", left, NULL_TAG, NULL_TAG},
            {"the third's path", right, thirdTag, NULL_TAG},
            {"the file name now the third's", "a.prt", thirdTag, NULL_TAG},
            {"the leaf now the third's", "a", NULL_TAG, thirdTag},
            {"the second's file name", "b.prt", secondTag, NULL_TAG}});
    second->Close(false, true);
    third->Close(false, true);
    expect("all closed",
           {{"a file name", "a.prt", NULL_TAG, NULL_TAG}, {"a leaf", "b", NULL_TAG, NULL_TAG}});
}
