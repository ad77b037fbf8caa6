// Assemblies in their files: saved with their components (and modified children), closed and
// reopened with the children loaded in the session's load mode at unchanged placements, a
// child whose file is missing reported and left unloaded, and files that name themselves as a
// component (directly or through a child) refused at load so every walk down the tree ends.
#include "nxAssemblyFixture.h"

#include "uf.h"
#include "uf_part.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Rewrites a child file name in a saved part file, as a hand edit would.
void renameChildInFile(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = readText(path);
    std::string key = "\"file\": \"" + from + "\"";
    size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << path << " has no child " << from;
    text.replace(at, key.size(), "\"file\": \"" + to + "\"");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The number of components below a part occurrence, walked as a caller would (child lists of
// the C interface); fails the test when the walk goes deeper than any sane tree.
int countTree(tag_t occurrence, int depth = 0) {
    if (depth > 16) {
        ADD_FAILURE() << "the walk down the tree does not end";
        return 0;
    }
    tag_t* children = nullptr;
    int count = UF_ASSEM_ask_part_occ_children(occurrence, &children);
    int total = count;
    for (int i = 0; i < count; ++i) {
        total += countTree(children[i], depth + 1);
    }
    UF_free(children);
    return total;
}

} // namespace

class assemblyFile : public nxAssemblyTest {
protected:
    void SetUp() override {
        nxAssemblyTest::SetUp();
        NXOpen::Part* block = newPart("block.prt");
        nxstandin::testctl::makeBlock(block->Tag(), 40, 20, 10);
        m_block = saveAndClose(block);
        NXOpen::Part* flange = newPart("flange.prt");
        connectionPoint(flange, "FLANGE1");
        m_flange = saveAndClose(flange);
        m_turned = add(m_block, "B", {100, 0, 0}, rotationAboutZ(90))->Tag();
        m_raised = add(m_flange, "F", {0, 0, 5}, {}, "Empty")->Tag();
        fix(dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(m_turned)));
    }

    /* Saves the assembly with its components, closes every part and opens the assembly. */
    NXOpen::PartLoadStatus* reopen() {
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        NXOpen::Part* current = m_assembly ? m_assembly : part();
        std::string path = current->FullPath().str();
        NXOpen::PartSaveStatus* saved = current->Save(true, false);
        EXPECT_EQ(saved->NumberUnsavedParts(), 0);
        delete saved;
        parts->CloseAll(true);
        NXOpen::PartLoadStatus* status = nullptr;
        m_assembly = parts->Open(path, &status);
        return status;
    }

    std::vector<Component*> components() {
        return m_assembly->ComponentAssembly()->RootComponent()->GetChildren();
    }

    std::string m_block;
    std::string m_flange;
    tag_t m_turned = NULL_TAG;
    tag_t m_raised = NULL_TAG;
    NXOpen::Part* m_assembly = nullptr;
};

TEST_F(assemblyFile, reopensChildrenWhereTheyWereInTheLoadMode) {
    transformC turned = transformOf(m_turned);
    transformC raised = transformOf(m_raised);
    EXPECT_NE(nxstandin::inspect::partFileText(part()->Tag()).find("\"file\": \"block.prt\""),
              std::string::npos)
        << "children are stored relative to the assembly's folder";
    struct caseC {
        const char* label;
        bool partial;
        int loaded;
    };
    const caseC cases[] = {
        {"full load", false, UF_PART_FULLY_LOADED},
        {"partial load", true, UF_PART_PARTIALLY_LOADED},
    };
    for (const caseC& c : cases) {
        nxstandin::testctl::setLoadMode(c.partial);
        NXOpen::PartLoadStatus* status = reopen();
        EXPECT_EQ(status->NumberUnloadedParts(), 0) << c.label;
        delete status;
        EXPECT_EQ(UF_PART_is_loaded(m_block.c_str()), c.loaded) << c.label;
        EXPECT_EQ(UF_PART_is_loaded(m_flange.c_str()), c.loaded) << c.label;
        std::vector<Component*> children = components();
        ASSERT_EQ(children.size(), 2u) << c.label;
        EXPECT_EQ(children[0]->Name().str(), "B");
        EXPECT_EQ(children[1]->ReferenceSet().str(), "Empty");
        transformC again = transformOf(children[0]->Tag());
        transformC lifted = transformOf(children[1]->Tag());
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(again.t[r][k], turned.t[r][k]) << c.label << " " << r << "," << k;
                EXPECT_EQ(lifted.t[r][k], raised.t[r][k]) << c.label << " " << r << "," << k;
            }
        }
        ASSERT_EQ(m_assembly->ComponentAssembly()->Positioner()->Constraints().size(), 1u);
        EXPECT_EQ(children[0]->FixConstraint()->ConstraintType(), Constraint::TypeFix);
        m_turned = children[0]->Tag();
        m_raised = children[1]->Tag();
    }
    nxstandin::testctl::setLoadMode(false);
}

TEST_F(assemblyFile, savesModifiedChildrenWithTheAssembly) {
    NXOpen::BasePart* block = NXOpen::Session::GetSession()->Parts()->FindObject(m_block);
    block->SetUserAttribute("CHANGED", -1, "yes", 0);
    ASSERT_TRUE(block->IsModified());
    delete part()->Save(true, false);
    EXPECT_FALSE(block->IsModified()) << "saved with the assembly";
}

TEST_F(assemblyFile, reportsAMissingChildAndLeavesItUnloaded) {
    std::ifstream in(m_block, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    in.close();
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    delete part()->Save(false, false);
    parts->CloseAll(true);
    std::filesystem::remove(m_block);

    NXOpen::PartLoadStatus* status = nullptr;
    m_assembly = parts->Open(file("model.prt"), &status);
    ASSERT_EQ(status->NumberUnloadedParts(), 1);
    EXPECT_EQ(status->GetStatus(0), NX_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(status->GetStatusDescription(0).str(), "File not found");
    EXPECT_EQ(status->GetPartName(0).str(), m_block);
    delete status;
    std::vector<Component*> children = components();
    ASSERT_EQ(children.size(), 2u) << "the component stays";
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(children[0]->Tag()), NULL_TAG) << "unloaded";
    EXPECT_EQ(children[0]->Prototype(), nullptr);
    EXPECT_NE(UF_ASSEM_ask_prototype_of_occ(children[1]->Tag()), NULL_TAG);
    tag_t instance = UF_ASSEM_ask_inst_of_part_occ(children[0]->Tag());
    char name[NX_FILE_SPEC_BUFSIZE] = {};
    ASSERT_EQ(UF_ASSEM_ask_part_name_of_child(instance, name), 0);
    EXPECT_EQ(std::string(name), m_block);
    EXPECT_LT(distanceOf(transformOf(children[0]->Tag()).origin(), {100, 0, 0}), 1e-12);
    int loaded = -1;
    EXPECT_EQ(UF_ASSEM_ensure_child_loaded(instance, &loaded), NX_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(loaded, NX_ERR_FILE_NOT_FOUND);

    std::ofstream(m_block, std::ios::binary) << bytes.str();
    ASSERT_EQ(UF_ASSEM_ensure_child_loaded(instance, &loaded), 0);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(children[0]->Tag()),
              UF_PART_ask_part_tag(m_block.c_str()));
}

TEST_F(assemblyFile, closesTheWholeTreeWhenAsked) {
    delete part()->Save(false, false);
    for (bool wholeTree : {false, true}) {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* opened =
            NXOpen::Session::GetSession()->Parts()->OpenBase(file("model.prt"), &status);
        delete status;
        opened->Close(wholeTree, false);
        int expected = wholeTree ? UF_PART_NOT_LOADED : UF_PART_FULLY_LOADED;
        EXPECT_EQ(UF_PART_is_loaded(m_block.c_str()), expected) << wholeTree;
        EXPECT_EQ(UF_PART_is_loaded(m_flange.c_str()), expected) << wholeTree;
        EXPECT_EQ(UF_PART_is_loaded(file("model.prt").c_str()), UF_PART_NOT_LOADED);
    }
}

TEST_F(assemblyFile, refusesFilesThatAreComponentsOfThemselves) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    const std::string assemblyPath = part()->FullPath().str();
    // A two-file loop: the assembly's parent holds the assembly, and the assembly then names
    // its parent instead of the block.
    NXOpen::Part* top = newPart("top.prt");
    NXOpen::PartLoadStatus* added = nullptr;
    top->ComponentAssembly()->AddComponent(assemblyPath, "", "MODEL", {}, {}, -1, &added);
    delete added;
    delete top->Save(false, false);
    delete part()->Save(false, false);
    parts->CloseAll(true);
    struct caseC {
        const char* label;
        const char* childNamed; // the block's entry becomes this file
        const char* opened;
        const char* refused; // the file whose component is left unloaded
        int components;      // in the whole tree of the opened part
    };
    const caseC cases[] = {
        {"itself", "model.prt", "model.prt", "model.prt", 2},
        {"through a child", "top.prt", "top.prt", "top.prt", 3},
    };
    std::string original = readText(assemblyPath);
    for (const caseC& c : cases) {
        std::ofstream(assemblyPath, std::ios::binary | std::ios::trunc) << original;
        renameChildInFile(assemblyPath, "block.prt", c.childNamed);
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::Part* opened = parts->Open(file(c.opened), &status);
        ASSERT_EQ(status->NumberUnloadedParts(), 1) << c.label;
        EXPECT_EQ(status->GetStatus(0), NX_ERR_ASSEMBLY_CYCLE) << c.label;
        EXPECT_EQ(status->GetPartName(0).str(), file(c.refused)) << c.label;
        delete status;
        EXPECT_EQ(countTree(UF_ASSEM_ask_root_part_occ(opened->Tag())), c.components) << c.label;
        tag_t model = UF_PART_ask_part_tag(assemblyPath.c_str());
        ASSERT_NE(model, NULL_TAG) << c.label;
        tag_t looping = UF_ASSEM_ask_inst_of_part_occ(
            dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(model))
                ->ComponentAssembly()
                ->RootComponent()
                ->GetChildren()[0]
                ->Tag());
        int loaded = 0;
        EXPECT_EQ(UF_ASSEM_ensure_child_loaded(looping, &loaded), NX_ERR_ASSEMBLY_CYCLE)
            << c.label << ": the refused child stays unloaded";
        parts->CloseAll(true);
    }
}
