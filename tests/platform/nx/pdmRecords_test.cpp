// Teamcenter as callers use it: encoded names and their command-line form, numbering, the
// folder walk, parts made from templates into the vault (FileNew with a create operation, the
// old C call), check-ins, database attributes, resolving part files, the PDM server and the
// vault's database file surviving a new session.
#include "nxTestFixture.h"

#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/FileNew.h"
#include "NXOpen/PDM/PartOperationCreateBuilder.h"
#include "NXOpen/PDM/PdmPart.h"
#include "NXOpen/PDM/PdmSession.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_attr.h"
#include "uf_part.h"
#include "uf_ugmgr.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace testctl = nxstandin::testctl;
namespace inspect = nxstandin::inspect;

// Copies a text the library allocated and frees the original in one step, so a returned string can
// be compared inline without leaking. A null pointer becomes an empty string, so the two cannot be
// told apart afterwards. The caller's pointer is not cleared and must not be read again after the
// call.
std::string takeText(char* text) {
    std::string copy = text ? text : "";
    UF_free(text);
    return copy;
}

// The texts of one resolved part file, freed as a caller frees them.
struct resolvedFileC {
    // These six texts come first, in the order in which resolve() lists its initialisers.
    std::string fileName, number, revision, datasetName, typeText, fileType;
    int exists = 0, notAnAlternate = 0, status = 0, attributeCount = 0;
};

// Resolves one request and moves the answer into plain C++ values. A non-zero code from the call
// gives nullopt, whereas a part file that is merely missing still gives a value, with exists at 0.
// The result array and the texts inside it belong to the caller, so everything is freed before
// returning.
std::optional<resolvedFileC> resolve(const UF_UGMGR_part_file_info_t& request) {
    UF_UGMGR_part_file_info_t* results = nullptr;
    if (UF_UGMGR_resolve_part_file_infos(1, &request, &results) != 0) {
        return std::nullopt;
    }
    // This is positional initialisation: six texts, then four integers, matching the member order
    // of resolvedFileC. Swapping two members of the same type would still compile but would put
    // answers under the wrong names. Braces also guarantee left-to-right evaluation.
    resolvedFileC out{takeText(results[0].file_name),
                      takeText(results[0].part_number),
                      takeText(results[0].part_revision),
                      takeText(results[0].dataset_name),
                      takeText(results[0].type_text),
                      takeText(results[0].file_type),
                      results[0].exists,
                      results[0].not_an_alternate,
                      results[0].status,
                      results[0].attribute_count};
    // These two texts are not copied into the result but still have to be freed. The array goes
    // last, because the pointers to free are read out of it.
    UF_free(results[0].item_type);
    UF_free(results[0].vault_file);
    UF_free(results);
    return out;
}

// Builds a request that identifies the part file by its encoded name alone, with the remaining
// fields zeroed. The cast is needed because the C struct holds a non-const pointer. The name is
// borrowed, so it must stay alive until the request has been resolved.
UF_UGMGR_part_file_info_t requestOf(const char* fileName) {
    UF_UGMGR_part_file_info_t request{};
    request.file_name = const_cast<char*>(fileName);
    return request;
}

} // namespace

// Fixture that gives each test an active Teamcenter. The usual path is makeSeed for a template on
// disk, then fileNewInVault to turn that template into an item, then inspect::pdm() to see what
// the database recorded.
class pdmRecords : public nxSessionTest {
protected:
    // The base set-up runs first and Teamcenter is switched on after it. The test that resets the
    // session in the middle has to repeat the switch itself.
    void SetUp() override {
        nxSessionTest::SetUp();
        testctl::setTeamcenterActive(true);
    }

    // A metric seed part with one attribute, saved and closed.
    std::string makeSeed(const std::string& name) {
        std::string path = file(name);
        NXOpen::BasePart* seed = NXOpen::Session::GetSession()->Parts()->NewBase(
            path, NXOpen::BasePart::UnitsMillimeters);
        // SEED marks the template's content. Finding it later on a part made through FileNew shows
        // that the template was really copied, and it is the one attribute counted when the master
        // is resolved.
        seed->SetUserAttribute("SEED", -1, "yes", 0);
        // Save hands back a status object that the caller owns, hence the delete. The second
        // argument closes the part after saving, so the seed pointer is dead from here on and only
        // the path is returned.
        delete seed->Save(false, true);
        return path;
    }

    // FileNew as a caller configures it under Teamcenter: template, create operation, the
    // item's attributes on the operation's logical object, then Commit.
    NXOpen::NXObject* fileNewInVault(const std::string& seed, const std::string& number,
                                     const std::string& revision, const std::string& name) {
        NXOpen::Session* session = NXOpen::Session::GetSession();
        NXOpen::FileNew* fileNew = session->Parts()->FileNew();
        fileNew->SetTemplateFileName(seed);
        fileNew->SetTemplateType(1);
        fileNew->SetUnits(NXOpen::BasePart::UnitsMillimeters);
        fileNew->SetUsesMasterModel("No");
        fileNew->SetMakeDisplayedPart(true);
        fileNew->SetRelationType("master");
        // The operation is attached to the FileNew before it is configured. Both sides share the
        // same object, so the item type and attributes set on it below still reach Commit.
        auto* operation = session->PdmSession()->CreateCreateOperationBuilder(2);
        fileNew->SetPartOperationCreateBuilder(operation);
        fileNew->SetCanCreateAltrep(false);
        operation->SetModelType("master");
        operation->SetOperationSubType(0);
        operation->SetItemType("Design");
        // The logical object stands for the item that is about to be created. at(0) throws rather
        // than reading past the end if the operation yields none.
        std::vector<NXOpen::PDM::LogicalObject*> objects = operation->CreateLogicalObjects();
        std::vector<NXOpen::NXObject*> sources = objects.at(0)->GetUserAttributeSourceObjects();
        // No part is passed, because none exists yet. The builder writes to the logical object's
        // source objects instead, which is how the number, revision and name get to the new item.
        NXOpen::AttributePropertiesBuilder* attributes =
            session->AttributeManager()->CreateAttributePropertiesBuilder(nullptr, sources, 0);
        // One builder is reused for three attributes: title, value, then CreateAttribute to write
        // the pair before the next title replaces it. The first element spells out its pair type
        // so that the compiler can deduce the list; the two bare braces after it could not be
        // deduced alone.
        for (const auto& [title, value] :
             {std::pair<std::string, std::string>{"DB_PART_NO", number},
              {"DB_PART_REV", revision},
              {"DB_PART_NAME", name}}) {
            attributes->SetTitle(title);
            attributes->SetStringValue(value);
            attributes->CreateAttribute();
        }
        // This comes after the attributes are written and before Commit, so the specifications are
        // made for objects that already carry their number and revision.
        operation->CreateSpecificationsForLogicalObjects(objects);
        NXOpen::NXObject* part = nullptr;
        // Commit throws when the item exists or a failure is injected. Both builders are destroyed
        // on that path too before the exception goes on, which lets callers expect liveBuilders()
        // to be 0 after a refusal as well as after a success.
        try {
            part = fileNew->Commit();
        } catch (...) {
            fileNew->Destroy();
            attributes->Destroy();
            throw;
        }
        fileNew->Destroy();
        attributes->Destroy();
        return part;
    }
};

// Each buffer is filled with "keep" before the call. A refused name must leave that word in all
// four buffers, so a decoder that wrote the number before noticing a bad ending would fail here.
TEST_F(pdmRecords, decodingAnswersThePartsOrRefusesLeavingTheBuffersAlone) {
    struct caseC {
        const char* encoded;
        int code;
        const char *number, *revision, *type, *name;
    };
    // After the prefix, two or four segments are accepted. "@DB/000123/A/altrep/LOD1" fills all
    // four buffers, while "@DB/x/A/altrep" has three, a type without a name, and is refused. ".."
    // is refused as a part number even though the segment count is right.
    const caseC cases[] = {
        {"@DB/000123/A", 0, "000123", "A", "", ""},
        {"@DB/000123/A/altrep/LOD1", 0, "000123", "A", "altrep", "LOD1"},
        {"plain.prt", NX_ERR_INVALID_ENCODED_NAME, "keep", "keep", "keep", "keep"},
        {"@DB/", NX_ERR_INVALID_ENCODED_NAME, "keep", "keep", "keep", "keep"},
        {"@DB/x", NX_ERR_INVALID_ENCODED_NAME, "keep", "keep", "keep", "keep"},
        {"@DB/x/A/altrep", NX_ERR_INVALID_ENCODED_NAME, "keep", "keep", "keep", "keep"},
        {"@DB/../A", NX_ERR_INVALID_ENCODED_NAME, "keep", "keep", "keep", "keep"},
    };
    for (const caseC& c : cases) {
        // The buffers are declared inside the loop so that they are refilled for each case.
        // Otherwise the text decoded by an earlier case would still be there when a refusal is
        // checked.
        char number[UF_UGMGR_PARTNO_BUFSIZE] = "keep";
        char revision[UF_UGMGR_PARTREV_BUFSIZE] = "keep";
        char type[UF_UGMGR_FTYPE_BUFSIZE] = "keep";
        char name[UF_UGMGR_FNAME_BUFSIZE] = "keep";
        EXPECT_EQ(UF_UGMGR_decode_part_file_name(c.encoded, number, revision, type, name), c.code)
            << c.encoded;
        EXPECT_STREQ(number, c.number) << c.encoded;
        EXPECT_STREQ(revision, c.revision) << c.encoded;
        EXPECT_STREQ(type, c.type) << c.encoded;
        EXPECT_STREQ(name, c.name) << c.encoded;
    }
}

TEST_F(pdmRecords, encodedNamesRoundTripThroughEncodingAndTheCommandLineForm) {
    char encoded[NX_FILE_SPEC_BUFSIZE] = "";
    // Null for type and name gives the short form with two segments. Passing both appends them, as
    // in the next call.
    ASSERT_EQ(UF_UGMGR_encode_part_filename("000123", "A", nullptr, nullptr, encoded), 0);
    EXPECT_STREQ(encoded, "@DB/000123/A");
    ASSERT_EQ(UF_UGMGR_encode_part_filename("000123", "A", "altrep", "LOD1", encoded), 0);
    EXPECT_STREQ(encoded, "@DB/000123/A/altrep/LOD1");
    EXPECT_EQ(UF_UGMGR_encode_part_filename("", "A", nullptr, nullptr, encoded),
              NX_ERR_INVALID_ENCODED_NAME);

    // The command-line form drops the "@DB/" prefix, so "@DB/000123/A" becomes "000123/A", while
    // an ordinary file path comes back unchanged. Each answer is a fresh allocation, and takeText
    // frees it before the next call overwrites the pointer.
    char* cli = nullptr;
    ASSERT_EQ(UF_UGMGR_convert_file_name_to_cli("@DB/000123/A", &cli), 0);
    EXPECT_EQ(takeText(cli), "000123/A");
    ASSERT_EQ(UF_UGMGR_convert_file_name_to_cli("/parts/seed_mm.prt", &cli), 0);
    EXPECT_EQ(takeText(cli), "/parts/seed_mm.prt");
    char* back = nullptr;
    ASSERT_EQ(UF_UGMGR_convert_name_from_cli("000123/A", &back), 0);
    EXPECT_EQ(takeText(back), "@DB/000123/A");
    EXPECT_EQ(inspect::liveAllocations(), 0u);
}

TEST_F(pdmRecords, numbersRevisionsAndObjectsComeFromTheDatabase) {
    char first[UF_UGMGR_PARTNO_BUFSIZE] = "";
    char second[UF_UGMGR_PARTNO_BUFSIZE] = "";
    logical modifiable = false;
    // The exact first number holds because nothing has been numbered earlier in this test. The
    // second call is only required to give a different number, which shows that assigning one uses
    // it up.
    ASSERT_EQ(UF_UGMGR_assign_part_number("", "Item", first, &modifiable), 0);
    ASSERT_EQ(UF_UGMGR_assign_part_number("", "Item", second, &modifiable), 0);
    EXPECT_STREQ(first, "0000101");
    EXPECT_STRNE(first, second);

    // The next revision depends on what is stored: 000123 already has A, so B is offered, while
    // 000999 has no item and starts at A.
    tag_t item = testctl::makePdmItem("000123", "A", {{"TITLE", "bracket"}});
    char revisionText[UF_UGMGR_PARTREV_BUFSIZE] = "";
    ASSERT_EQ(UF_UGMGR_assign_part_rev("000123", "Item", revisionText, &modifiable), 0);
    EXPECT_STREQ(revisionText, "B");
    ASSERT_EQ(UF_UGMGR_assign_part_rev("000999", "Item", revisionText, &modifiable), 0);
    EXPECT_STREQ(revisionText, "A");

    tag_t found = NULL_TAG;
    ASSERT_EQ(UF_UGMGR_ask_part_tag("000123", &found), 0);
    EXPECT_EQ(found, item);
    // An unknown number is not an error: the call succeeds and answers NULL_TAG. Since found still
    // holds the item's tag from the previous call, this also shows that the output is overwritten.
    ASSERT_EQ(UF_UGMGR_ask_part_tag("000999", &found), 0);
    EXPECT_EQ(found, NULL_TAG);

    int count = 0;
    tag_t* revisions = nullptr;
    // The revision array belongs to the caller and is needed until its files have been listed, so
    // it is freed only at the end of the block.
    ASSERT_EQ(UF_UGMGR_list_part_revisions(item, &count, &revisions), 0);
    ASSERT_EQ(count, 1);
    char id[UF_UGMGR_PARTREV_BUFSIZE] = "";
    EXPECT_EQ(UF_UGMGR_ask_part_revision_id(revisions[0], id), 0);
    EXPECT_STREQ(id, "A");
    int type = 0, subtype = -1;
    EXPECT_EQ(UF_UGMGR_ask_object_type(item, &type, &subtype), 0);
    EXPECT_EQ(type, UF_UGMGR_type_part);
    EXPECT_EQ(UF_UGMGR_ask_object_type(revisions[0], &type, &subtype), 0);
    EXPECT_EQ(type, UF_UGMGR_type_part_revision);
    char** types = nullptr;
    char** names = nullptr;
    // count is reused here for the number of files. Both string arrays are freed with that same
    // count, so it must not change between this call and the two frees.
    ASSERT_EQ(UF_UGMGR_list_part_rev_files(revisions[0], &count, &types, &names), 0);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(types[0], "master");
    UF_free_string_array(count, types);
    UF_free_string_array(count, names);
    UF_free(revisions);

    char* rule = nullptr;
    ASSERT_EQ(UF_UGMGR_ask_config_rule(&rule), 0);
    EXPECT_EQ(takeText(rule), "Latest Working");
    EXPECT_EQ(inspect::liveAllocations(), 0u);
}

TEST_F(pdmRecords, aFolderPathIsWalkedLevelByLevelAndAMissingLevelIsNotFound) {
    // makeFolder takes a whole path and returns the tag of its last folder. The levels above it
    // exist as well, since the walk below finds them one at a time.
    tag_t p1 = testctl::makeFolder("Home/Projects/P1");
    testctl::makePdmItem("000200", "A", {});
    // The walk a caller makes: list the folder, keep folders, compare names.
    auto child = [](tag_t folder, const std::string& wanted) {
        // Finds a direct subfolder by name and answers NULL_TAG if there is none. The type is
        // checked before the name is asked for, so other objects in the listing are skipped
        // without a name query. The match is copied out before the listing is freed.
        int count = 0;
        tag_t* contents = nullptr;
        EXPECT_EQ(UF_UGMGR_list_folder_contents(folder, &count, &contents), 0);
        tag_t match = NULL_TAG;
        for (int i = 0; i < count && !match; ++i) {
            int type = 0, subtype = 0;
            char name[UF_UGMGR_NAME_BUFSIZE] = "";
            if (UF_UGMGR_ask_object_type(contents[i], &type, &subtype) == 0 &&
                type == UF_UGMGR_type_folder && UF_UGMGR_ask_folder_name(contents[i], name) == 0 &&
                wanted == name) {
                match = contents[i];
            }
        }
        UF_free(contents);
        return match;
    };
    tag_t at = NULL_TAG;
    ASSERT_EQ(UF_UGMGR_ask_root_folder(&at), 0);
    // Each match becomes the folder to search next, from the root through Home and Projects to P1.
    // The assertion ends the test at a missing level, so NULL_TAG is not passed on as a folder.
    for (const char* level : {"Home", "Projects", "P1"}) {
        at = child(at, level);
        ASSERT_NE(at, NULL_TAG) << level;
    }
    EXPECT_EQ(at, p1);
    EXPECT_EQ(child(p1, "P2"), NULL_TAG);
    // The folder is set by tag but recorded as a path, so this also checks that the tag reached by
    // walking leads back to the same place.
    EXPECT_EQ(UF_UGMGR_set_default_folder(at), 0);
    EXPECT_EQ(inspect::pdm().defaultFolder, "Home/Projects/P1");

    tag_t home = NULL_TAG;
    ASSERT_EQ(UF_UGMGR_ask_user_folder("", &home), 0);
    char name[UF_UGMGR_NAME_BUFSIZE] = "";
    EXPECT_EQ(UF_UGMGR_ask_folder_name(home, name), 0);
    EXPECT_STREQ(name, "tester");
    // The offset gives a tag that belongs to no folder made here. Unlike an unknown part number,
    // an unknown folder tag is an error.
    EXPECT_EQ(UF_UGMGR_ask_folder_name(p1 + 100000, name), NX_ERR_PDM_NOT_FOUND);
}

TEST_F(pdmRecords, fileNewStoresTheTemplateCopyInTheVaultUnderItsEncodedName) {
    std::string seed = makeSeed("seed_mm.prt");
    // The default folder has to be set before FileNew runs, because the new item is filed there.
    // It is checked below as the item's folder.
    NXOpen::Session::GetSession()->PdmSession()->SetDefaultFolder("Home");
    auto* part = dynamic_cast<NXOpen::BasePart*>(fileNewInVault(seed, "000123", "A", "Bracket"));
    ASSERT_NE(part, nullptr);

    // The part's name is its encoded name, both from the C call and from FullPath(). The real file
    // in the vault has a separate path, which is found through the dataset further down.
    char name[NX_FILE_SPEC_BUFSIZE] = "";
    ASSERT_EQ(UF_PART_ask_part_name(part->Tag(), name), 0);
    EXPECT_STREQ(name, "@DB/000123/A");
    EXPECT_EQ(part->FullPath().str(), "@DB/000123/A");
    EXPECT_EQ(UF_PART_ask_display_part(), part->Tag());
    EXPECT_EQ(part->GetStringUserAttribute("SEED", -1).str(), "yes");

    inspect::pdmInfoC pdm = inspect::pdm();
    ASSERT_EQ(pdm.items.size(), 1u);
    EXPECT_EQ(pdm.items[0].number, "000123");
    EXPECT_EQ(pdm.items[0].type, "Design");
    EXPECT_EQ(pdm.items[0].folder, "Home");
    EXPECT_EQ(pdm.items[0].attributes.at("DB_PART_NAME"), "Bracket");
    // The chain runs from item to revision to dataset to file. at(0) makes a missing level fail
    // with an exception instead of undefined behaviour.
    std::string vaultFile = pdm.items[0].revisions.at(0).datasets.at(0).file;
    EXPECT_TRUE(std::filesystem::exists(vaultFile));
    EXPECT_EQ(std::filesystem::path(vaultFile).parent_path(), std::filesystem::path(pdm.vault));

    NXOpen::PDM::PdmPart* pdmPart = part->PDMPart();
    ASSERT_NE(pdmPart, nullptr);
    // Two options are switched on and a third is left alone. The recorded flags must therefore
    // read true, true, false.
    NXOpen::PDM::CheckinInput input;
    input.SaveParts = true;
    input.CheckinComponents = true;
    delete pdmPart->CheckinParts({part}, input);
    // inspect::pdm() returns a snapshot, so it has to be taken again to see the check-in.
    pdm = inspect::pdm();
    ASSERT_EQ(pdm.checkins.size(), 1u);
    EXPECT_EQ(pdm.checkins[0].parts, std::vector<std::string>{"@DB/000123/A"});
    EXPECT_EQ(pdm.checkins[0].flags, (std::vector<bool>{true, true, false}));

    // The same item again is refused, as NX refuses an item that exists.
    EXPECT_EQ(codeOf([&] { fileNewInVault(seed, "000123", "A", "Again"); }),
              NX_ERR_PDM_ITEM_EXISTS);
    // The refusal must leave the first item as the single entry, and the builders must be gone
    // although Commit threw.
    EXPECT_EQ(inspect::pdm().items.size(), 1u);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(pdmRecords, anAlternativeRepresentationResolvesAsUgaltrepOfItsMaster) {
    std::string seed = makeSeed("seed_mm.prt");
    NXOpen::Session* session = NXOpen::Session::GetSession();
    // The master has to exist first: the alternative representation is created under its number
    // and revision.
    fileNewInVault(seed, "000123", "A", "Bracket");

    NXOpen::FileNew* fileNew = session->Parts()->FileNew();
    fileNew->SetTemplateFileName(seed);
    auto* operation = session->PdmSession()->CreateCreateOperationBuilder(2);
    fileNew->SetPartOperationCreateBuilder(operation);
    // The master is looked up by "000123/A", without the "@DB/" prefix. It can be found because
    // the FileNew above left it loaded.
    operation->SetMasterPart(session->Parts()->FindObject("000123/A"));
    fileNew->SetCanCreateAltrep(true);
    operation->SetModelType("altrep");
    fileNew->SetMasterFileName("000123/A");
    std::vector<NXOpen::PDM::LogicalObject*> objects = operation->CreateLogicalObjects();
    // The representation's name is given through this long attribute title on the logical object.
    // Its value, LOD1, becomes the last segment of the encoded name and later the dataset name.
    objects[0]->SetUserAttribute("Item:revision:ItemRevision:*:UGALTREP:object_name", -1, "LOD1",
                                 0);
    operation->CreateSpecificationsForLogicalObjects(objects);
    NXOpen::NXObject* altrep = fileNew->Commit();
    fileNew->Destroy();
    char name[NX_FILE_SPEC_BUFSIZE] = "";
    ASSERT_EQ(UF_PART_ask_part_name(altrep->Tag(), name), 0);
    EXPECT_STREQ(name, "@DB/000123/A/altrep/LOD1");

    // The name segment "altrep" and the reported type text differ: the answer says UGALTREP, just
    // as "master" is answered with UGMASTER below.
    std::optional<resolvedFileC> resolved = resolve(requestOf("@DB/000123/A/altrep/LOD1"));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->typeText, "UGALTREP");
    EXPECT_EQ(resolved->datasetName, "LOD1");
    EXPECT_EQ(resolved->fileName, "@DB/000123/A/altrep/LOD1");
    EXPECT_EQ(resolved->notAnAlternate, 0);
    EXPECT_EQ(resolved->exists, 1);

    // The second way to ask: file_name stays null and the part is identified by number, revision
    // and file type instead.
    UF_UGMGR_part_file_info_t byParts{};
    byParts.part_number = const_cast<char*>("000123");
    byParts.part_revision = const_cast<char*>("A");
    byParts.file_type = const_cast<char*>("master");
    byParts.dataset_name = const_cast<char*>("");
    resolved = resolve(byParts);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->typeText, "UGMASTER");
    EXPECT_EQ(resolved->notAnAlternate, 1);
    EXPECT_EQ(resolved->status, 0);
    EXPECT_EQ(resolved->attributeCount, 1); // SEED

    // Revision B was not created. The call as a whole still succeeds, and the absence shows in the
    // entry itself, with exists at 0 and a non-zero status. A caller that checks only the return
    // code would miss it.
    byParts.part_revision = const_cast<char*>("B");
    resolved = resolve(byParts);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->exists, 0);
    EXPECT_NE(resolved->status, 0);
    EXPECT_EQ(inspect::liveAllocations(), 0u);
}

TEST_F(pdmRecords, anItemWithoutPartAttributesAnswersNoneFromItsFile) {
    testctl::makePdmItem("000300", "A", {});
    testctl::makePdmItem("000301", "A", {{"MATERIAL", "S235"}});
    struct caseC {
        const char* name;
        int count;
    };
    // The same count is asked for in two ways, from the file's attributes and from the resolved
    // entry, and both must agree. Starting at -1 shows that a count of 0 was written by the call
    // and not left over.
    for (const caseC& c : {caseC{"@DB/000300/A", 0}, caseC{"@DB/000301/A", 1}}) {
        int count = -1;
        UF_ATTR_part_attr_t* attributes = nullptr;
        ASSERT_EQ(UF_ATTR_ask_part_attrs_in_file(c.name, &count, &attributes), 0) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        // The pointer is freed in the case with no attributes too, where it may still be null.
        UF_free(attributes);
        std::optional<resolvedFileC> resolved = resolve(requestOf(c.name));
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->attributeCount, c.count);
    }
}

TEST_F(pdmRecords, theOldCallMakesAnItemFromASeedAndRefusesOneThatExists) {
    std::string seed = makeSeed("seed_mm.prt");
    tag_t part = NULL_TAG;
    // The old call does the whole job at once, from encoded name, item type and seed path, and
    // leaves the new part fully loaded.
    ASSERT_EQ(UF_UGMGR_new_part_from_template("@DB/000400/A", "Item", seed.c_str(), &part), 0);
    EXPECT_EQ(UF_PART_is_loaded("@DB/000400/A"), UF_PART_FULLY_LOADED);
    // 77 is a marker. It must still be there after the refusal, so a caller cannot mistake an
    // untouched output for a new part.
    tag_t again = 77;
    EXPECT_EQ(UF_UGMGR_new_part_from_template("@DB/000400/A", "Item", seed.c_str(), &again),
              NX_ERR_PDM_ITEM_EXISTS);
    EXPECT_EQ(again, 77u);
    // Two more reasons to refuse: a bare number without the "@DB/" prefix, and a seed file that
    // does not exist. Neither leaves an item behind, so the count below stays at 1.
    EXPECT_EQ(UF_UGMGR_new_part_from_template("000400", "Item", seed.c_str(), &again),
              NX_ERR_INVALID_ENCODED_NAME);
    EXPECT_EQ(
        UF_UGMGR_new_part_from_template("@DB/000401/A", "Item", file("none.prt").c_str(), &again),
        NX_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(inspect::pdm().items.size(), 1u);
}

TEST_F(pdmRecords, anInjectedCommitFailureMakesNothing) {
    std::string seed = makeSeed("seed_mm.prt");
    // No item 000500 exists, so this error can only come from the injection. It is armed after the
    // seed is made and is aimed at the Commit inside fileNewInVault.
    testctl::failNext("FileNew::Commit", NX_ERR_PDM_ITEM_EXISTS);
    EXPECT_EQ(codeOf([&] { fileNewInVault(seed, "000500", "A", "Plate"); }),
              NX_ERR_PDM_ITEM_EXISTS);
    EXPECT_TRUE(inspect::pdm().items.empty());
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(pdmRecords, aSavedPartAndItsItemSurviveANewSessionOverTheSameVault) {
    std::string vault = file("vault");
    // The vault gets an explicit path so that the second half of the test can point a new session
    // at the same folder. It must be set before the item is created.
    testctl::setVaultFolder(vault);
    std::string seed = makeSeed("seed_mm.prt");
    auto* part = dynamic_cast<NXOpen::BasePart*>(fileNewInVault(seed, "000600", "A", "Shaft"));
    ASSERT_NE(part, nullptr);
    part->SetUserAttribute("FINISH", -1, "anodised", 0);
    // Database attributes belong to the item and go through their own manager, apart from FINISH,
    // which is set on the part itself. SetAttribute is followed by StoreAttributes, so the
    // description is stored before the session is reset.
    NXOpen::PDM::DatabaseAttributeManager* manager = part->PDMPart()->NewDatabaseAttributeManager();
    manager->SetAttribute("DB_PART_DESC", "drive shaft");
    manager->StoreAttributes();
    // The part number is locked against change through the manager, and the attempt raises an
    // error instead of being ignored.
    EXPECT_EQ(codeOf([&] { manager->SetAttribute("DB_PART_NO", "1"); }), NX_ERR_ATTRIBUTE_LOCKED);
    // Saving is what carries FINISH into the vault file. The part is closed by the same call, so
    // part must not be used after this line.
    delete part->Save(false, true);
    EXPECT_EQ(UF_PART_is_loaded("@DB/000600/A"), UF_PART_NOT_LOADED);

    // The reset ends the first session, and pointers obtained from it are no longer valid.
    // Teamcenter and the vault folder have to be set again before Open, because an "@DB/" name can
    // only be found through them.
    testctl::resetSession();
    testctl::setTeamcenterActive(true);
    testctl::setVaultFolder(vault);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Part* reopened = NXOpen::Session::GetSession()->Parts()->Open("@DB/000600/A", &status);
    delete status;
    EXPECT_EQ(UF_PART_is_loaded("@DB/000600/A"), UF_PART_FULLY_LOADED);
    EXPECT_EQ(reopened->GetStringUserAttribute("FINISH", -1).str(), "anodised");
    NXOpen::PDM::DatabaseAttributeManager* again =
        reopened->PDMPart()->NewDatabaseAttributeManager();
    // The new manager loads its values before they are read. Number, revision and name date from
    // the creation of the item, and the description from StoreAttributes.
    again->LoadAttributes(true);
    EXPECT_EQ(again->GetAttribute("DB_PART_NO").str(), "000600");
    EXPECT_EQ(again->GetAttribute("DB_PART_REV").str(), "A");
    EXPECT_EQ(again->GetAttribute("DB_PART_NAME").str(), "Shaft");
    EXPECT_EQ(again->GetAttribute("DB_PART_DESC").str(), "drive shaft");
    // Looking the part up by its short name must give the very object that Open returned, not a
    // second copy.
    EXPECT_EQ(NXOpen::Session::GetSession()->Parts()->FindObject("000600/A"), reopened);
}

TEST_F(pdmRecords, aBadDatabaseFileIsRefusedNamingTheKey) {
    std::string vault = file("vault");
    // The folder and its pdm.json are written by hand before the vault is set, because the file is
    // read as soon as setVaultFolder is called. The inner block closes the file first, so its text
    // has reached the disk by then.
    std::filesystem::create_directories(vault);
    {
        std::FILE* out = std::fopen((vault + "/pdm.json").c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("{\"nextNumber\": \"x\"}", out);
        std::fclose(out);
    }
    // A try block is used instead of codeOf because the message is checked as well as the code. It
    // must name nextNumber, the key whose value is text here.
    try {
        testctl::setVaultFolder(vault);
        FAIL() << "no exception";
    } catch (const NXOpen::NXException& e) {
        EXPECT_EQ(e.ErrorCode(), NX_ERR_PDM_DATABASE_FILE);
        EXPECT_NE(std::string(e.Message()).find("nextNumber"), std::string::npos) << e.Message();
    }
}

TEST_F(pdmRecords, sessionCallsAreRecordedAndAnsweredAsScripted) {
    // A scripted answer is used up by one call: the first gets 7 and "done", and the second falls
    // back to code 0.
    nxstandin::script::pdmServer(7, "done");
    int code = -1;
    char* output = nullptr;
    ASSERT_EQ(UF_UGMGR_invoke_pdm_server(12, "in-1", &code, &output), 0);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(takeText(output), "done");
    ASSERT_EQ(UF_UGMGR_invoke_pdm_server(13, "in-2", &code, &output), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(takeText(output), "");

    logical status = false;
    ASSERT_EQ(UF_UGMGR_set_autolock_status(true), 0);
    ASSERT_EQ(UF_UGMGR_ask_autolock_status(&status), 0);
    EXPECT_TRUE(status);

    // The four lists run in parallel, one entry of each per assignment. In the second call one
    // part name meets three empty lists, so it is refused and must not be recorded, which is why
    // one project entry is expected below.
    NXOpen::Session::GetSession()->AssignRemoveProjects({"000123/A"}, {1}, {"P-77"}, {12});
    EXPECT_EQ(
        codeOf([] { NXOpen::Session::GetSession()->AssignRemoveProjects({"x"}, {}, {}, {}); }),
        NX_ERR_INVALID_ARGUMENT);

    // The server calls are kept in the order they were made, with function number and input,
    // whether or not an answer was scripted.
    inspect::pdmInfoC pdm = inspect::pdm();
    ASSERT_EQ(pdm.serverCalls.size(), 2u);
    EXPECT_EQ(pdm.serverCalls[0].function, 12);
    EXPECT_EQ(pdm.serverCalls[1].input, "in-2");
    ASSERT_EQ(pdm.projects.size(), 1u);
    EXPECT_EQ(pdm.projects[0].projects, std::vector<std::string>{"P-77"});
    EXPECT_EQ(pdm.projects[0].states, std::vector<int>{12});
}

TEST_F(pdmRecords, withoutTeamcenterTheCallsRefuseAndPartsAreLocal) {
    // Undoes what SetUp switched on, so the rest of the test runs on plain files.
    testctl::setTeamcenterActive(false);
    logical active = true;
    ASSERT_EQ(UF_is_ugmanager_active(&active), 0);
    EXPECT_FALSE(active);
    // 5 is a marker that must survive the refusal. The C call reports the inactive state by its
    // code, the C++ call below by an exception.
    tag_t folder = 5;
    EXPECT_EQ(UF_UGMGR_ask_root_folder(&folder), NX_ERR_PDM_NOT_ACTIVE);
    EXPECT_EQ(folder, 5u);
    EXPECT_EQ(codeOf([] { NXOpen::Session::GetSession()->PdmSession()->SetDefaultFolder("Home"); }),
              NX_ERR_PDM_NOT_ACTIVE);

    // FileNew then makes a local part at the new file name.
    std::string seed = makeSeed("seed_mm.prt");
    // No create operation is attached here. The target comes from SetNewFileName, and Commit
    // writes the file there.
    NXOpen::FileNew* fileNew = NXOpen::Session::GetSession()->Parts()->FileNew();
    fileNew->SetTemplateFileName(seed);
    fileNew->SetApplicationName("DrawingTemplate");
    // The seed is metric, yet the new part must report inches: the units set on FileNew win over
    // those of the template.
    fileNew->SetUnits(NXOpen::BasePart::UnitsInches);
    fileNew->SetNewFileName(file("drawing.prt"));
    auto* drawing = dynamic_cast<NXOpen::BasePart*>(fileNew->Commit());
    fileNew->Destroy();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->FullPath().str(), file("drawing.prt"));
    EXPECT_EQ(drawing->Units(), NXOpen::BasePart::UnitsInches);
    EXPECT_TRUE(std::filesystem::exists(file("drawing.prt")));
    // A local part has no PdmPart, so code that works in both modes has to check for null before
    // using it.
    EXPECT_EQ(drawing->PDMPart(), nullptr);

    // A template alone is not enough: without a new file name Commit refuses. The builder still
    // has to be destroyed after the failure.
    NXOpen::FileNew* unnamed = NXOpen::Session::GetSession()->Parts()->FileNew();
    unnamed->SetTemplateFileName(seed);
    EXPECT_EQ(codeOf([&] { unnamed->Commit(); }), NX_ERR_INVALID_ARGUMENT);
    unnamed->Destroy();
}
