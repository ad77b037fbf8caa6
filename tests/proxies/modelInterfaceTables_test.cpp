// The method tables of the model-object interfaces against their published form (name,
// argument count, result and argument kinds of every row, in table order), and how a script
// finds the rows: without case, by argument count, strictly before converting, through the
// parent records.

#include "proxies/cadDocumentC.h"
#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modelTestObjects.h"
#include "proxyTestObjects.h"
#include "tableRows.h"

namespace proxiesTest {
namespace {

using modelInterfaceTables = proxiesFixtureC;

// Fixes what scripts can see of the model interfaces. The first test turns each class record into
// text rows and compares them with a written list, so a row that is added, removed, moved or
// retyped fails until the list is changed too. The other tests call native test objects by name
// and look at the status, the error text and the result, which shows how the lookup uses those
// rows. Together they cover both the content of the tables and the search through a class and its
// parents.
TEST_F(modelInterfaceTables, everyRowMatchesThePublishedTable) {
    // One expected table. m_rows holds only the rows the class adds itself; inherited rows are
    // listed with the parent named in m_parent, and a class that adds nothing has an empty list.
    struct caseS {
        const proxyClassInfo* m_record;
        const char* m_parent;
        std::vector<std::string> m_rows;
    };
    // A row reads as name, argument count, result kind and argument kinds: "SaveAs/1:int(string)"
    // takes one text and returns a whole number. Objects, points and matrices all appear as
    // variant, so the table alone does not tell them apart.
    const caseS cases[] = {
        {kcp::cadDocumentC::staticClassInfo(),
         "cadObjectC",
         {"GetFileName/0:string()", "GetAuxiliaryFileNames/0:array()",
          "GetRootModelDefinition/0:variant()", "GetModelDefinitionByName/1:variant(string)",
          "GetModelDefinitions/0:array()", "IsModified/0:bool()", "Save/0:int()",
          "SaveAs/1:int(string)"}},
        {kcp::cadModelDefinitionC::staticClassInfo(),
         "cadObjectC",
         {"IsRootModel/0:bool()", "IsEmbedded/0:bool()", "GetDocument/0:variant()",
          "GetModelType/0:int()", "GetDefaultRepresentationName/0:string()",
          "GetDefaultRepresentation/0:variant()", "GetRepresentationByName/1:variant(string)",
          "GetRepresentations/0:array()",
          "GetRepresentationsFiltered/5:array(string,string,string,int,int)",
          "AddFamilyTableRepresentation/3:variant(string,array,variant)"}},
        {kcp::cadModelRepresentationC::staticClassInfo(),
         "cadObjectC",
         {"GetFamilyTableMemberName/0:string()",
          "GetLevelOfDetailName/0:string()",
          "GetViewName/0:string()",
          "GetRepresentationType/0:int()",
          "IsGroupExisting/1:bool(string)",
          "CreateGroup/2:int(string,array)",
          "DestroyGroup/1:int(string)",
          "CanExportToFormat/1:bool(string)",
          "ExportToFile/3:int(string,string,variant)",
          "ExportToFiles/3:int(array,array,array)",
          "Regenerate/0:int()",
          "CreateAbsoluteCsys/2:variant(string,variant)",
          "CreateAbsolutePlane/2:variant(string,variant)",
          "CreateAbsoluteAxis/3:variant(string,variant,variant)",
          "CreateCsysOffsetPlane/4:variant(string,variant,double,double)",
          "CreateCsysOffsetMetaFeatures/2:array(variant,variant)",
          "CreateImportFeature/4:array(string,string,string,variant)",
          "GetOwner/0:variant()",
          "GetFeatures/0:array()",
          "GetFeatureByName/1:variant(string)",
          "GetComponents/0:array()",
          "SearchComponents/4:array(variant,variant,int,variant)",
          "GetGeometry/0:variant()"}},
        {kcp::cadFeatureDefinitionC::staticClassInfo(),
         "cadObjectC",
         {"GetFeatureType/0:string()", "GetFeatureStatus/0:int()", "IsGrouped/0:bool()",
          "GetGroupNames/0:array()", "IsPatterned/0:bool()", "GetPatternNames/0:array()",
          "GetOwner/0:variant()", "GetGeometry/0:variant()"}},
        {kcp::cadAxisFeatureDefinitionC::staticClassInfo(),
         "cadFeatureDefinitionC",
         {"GetPoint/0:variant()", "GetDirection/0:variant()"}},
        {kcp::cadComponentFeatureDefinitionC::staticClassInfo(),
         "cadFeatureDefinitionC",
         {"GetReferencedModel/0:variant()", "GetRepresentationName/0:string()",
          "GetPosition/0:variant()"}},
        {kcp::cadCsysFeatureDefinitionC::staticClassInfo(),
         "cadFeatureDefinitionC",
         {"GetPosition/0:variant()"}},
        {kcp::cadImportFeatureDefinitionC::staticClassInfo(),
         "cadFeatureDefinitionC",
         {"GetSourceFileName/0:string()", "GetSourceFormat/0:string()", "GetPosition/0:variant()"}},
        {kcp::cadPlaneFeatureDefinitionC::staticClassInfo(),
         "cadFeatureDefinitionC",
         {"GetNormal/0:variant()", "GetUDirection/0:variant()", "GetVDirection/0:variant()",
          "GetOffset/0:double()"}},
        {kcp::cadGeometryC::staticClassInfo(),
         "cadObjectC",
         {"GetGeometryType/0:int()", "GetOwner/0:variant()", "GetItems/0:array()",
          "GetVertices/0:array()", "GetEdges/0:array()", "GetFaces/0:array()"}},
        {kcp::cadFeatureDefinitionGeometryC::staticClassInfo(), "cadGeometryC", {}},
        {kcp::cadModelRepresentationGeometryC::staticClassInfo(), "cadGeometryC", {}},
        {kcp::cadGeometryItemC::staticClassInfo(),
         "cadObjectC",
         {"GetGeometryItemType/0:string()"}},
        {kcp::cadVertexC::staticClassInfo(),
         "cadGeometryItemC",
         {"GetX/0:double()", "GetY/0:double()", "GetZ/0:double()"}},
        {kcp::cadEdgeC::staticClassInfo(),
         "cadGeometryItemC",
         {"GetEdgeType/0:string()", "GetFaces/0:array()", "GetVertices/0:array()"}},
        {kcp::cadLineEdgeC::staticClassInfo(),
         "cadEdgeC",
         {"GetEndPoint1/0:variant()", "GetEndPoint2/0:variant()"}},
        {kcp::cadArcEdgeC::staticClassInfo(),
         "cadEdgeC",
         {"GetOrigin/0:variant()", "GetAxis1/0:variant()", "GetAxis2/0:variant()",
          "GetAngle1/0:double()", "GetAngle2/0:double()", "GetRadius/0:double()"}},
        {kcp::cadUnknownEdgeC::staticClassInfo(), "cadEdgeC", {}},
        {kcp::cadFaceC::staticClassInfo(),
         "cadGeometryItemC",
         {"GetFaceType/0:string()", "GetEdges/0:array()", "GetMesh/0:variant()"}},
        {kcp::cadPlaneFaceC::staticClassInfo(),
         "cadFaceC",
         {"GetOrigin/0:variant()", "GetNormal/0:variant()", "GetUDirection/0:variant()",
          "GetVDirection/0:variant()"}},
        {kcp::cadCylinderFaceC::staticClassInfo(),
         "cadFaceC",
         {"GetOrigin/0:variant()", "GetXDirection/0:variant()", "GetYDirection/0:variant()",
          "GetZDirection/0:variant()", "GetRadius/0:double()", "GetLength/0:double()",
          "GetOrientation/0:int()"}},
        {kcp::cadConeFaceC::staticClassInfo(),
         "cadFaceC",
         {"GetOrigin/0:variant()", "GetXDirection/0:variant()", "GetYDirection/0:variant()",
          "GetZDirection/0:variant()", "GetRadius/0:double()", "GetLength/0:double()",
          "GetAngle/0:double()", "GetOrientation/0:int()"}},
        {kcp::cadUnknownFaceC::staticClassInfo(), "cadFaceC", {}},
    };
    for (const caseS& c : cases) {
        const std::string name = c.m_record->m_className;
        // Compares whole lists, so order and length count as well as the text of each row.
        EXPECT_EQ(rowsOf(c.m_record), c.m_rows) << name;
        // Stops the test here on a null parent, because the next line reads through the pointer.
        ASSERT_NE(c.m_record->m_parents[0], nullptr) << name;
        EXPECT_EQ(std::string(c.m_record->m_parents[0]->m_className), c.m_parent) << name;
        // The parent list ends at the first null, so this makes m_parent the only direct parent.
        EXPECT_EQ(c.m_record->m_parents[1], nullptr) << name;
        EXPECT_EQ(c.m_record->m_alias, nullptr) << name;
    }
}

TEST_F(modelInterfaceTables, scriptsFindRowsWithoutCaseByCountStrictBeforeConverting) {
    const ProxyPtrT<testDocumentC> document(new testDocumentC);
    const mzIDispatchC script = document->getScriptObject();

    // The table spells it GetFileName; the lookup has to find it in lower case.
    const callS lowerCase = callByName(script, "getfilename", arrayOf({}));
    EXPECT_EQ(lowerCase.m_status, 0U) << describe(lowerCase.m_error);
    EXPECT_EQ(utf8(lowerCase.m_result.valueText()), "native.prt");

    // SaveAs takes one argument, so these are one too few and one too many.
    for (const mzComVariantArrayC& arguments : {arrayOf({}), arrayOf({"a", "b"})}) {
        const callS wrongCount = callByName(script, "SaveAs", arguments);
        // A wrong argument count gives the same status throughout these tests, as if the name did
        // not exist.
        EXPECT_EQ(wrongCount.m_status, 4U);
        const std::string error = describe(wrongCount.m_error);
        // The search text begins with the quote that closes the method's name, so the check does
        // not depend on how the call itself is printed.
        EXPECT_NE(error.find("' is not member of object 'cadDocumentC'"), std::string::npos)
            << error;
        // The message has to list the row that does exist, with its result and argument kinds, so
        // that a script author can see the right form.
        EXPECT_NE(error.find("candidates are:\ncall int SaveAs(string)"), std::string::npos)
            << error;
    }

    // 12 is no text: the strict pass refuses it and the converting pass takes "12".
    const callS converted = callByName(script, "GetModelDefinitionByName", arrayOf({12}));
    EXPECT_EQ(converted.m_status, 0U) << describe(converted.m_error);
    // The native method received the text "12", so the conversion took place before the call.
    EXPECT_EQ(document->m_asked, "12");
    EXPECT_TRUE(converted.m_result.isEmpty()) << "a null definition reaches the script as empty";

    const ProxyPtrT<modelDefinitionBaseC> definition(new modelDefinitionBaseC);
    // The row has five arguments. Four are refused, so the last one cannot be left out.
    const callS fourArguments = callByName(
        definition->getScriptObject(), "GetRepresentationsFiltered", arrayOf({"a", "b", "c", 1}));
    EXPECT_EQ(fourArguments.m_status, 4U);
    EXPECT_NE(describe(fourArguments.m_error).find("is not member of object 'cadModelDefinitionC'"),
              std::string::npos);

    // Set only now, because the call with 12 above relies on the document still having no
    // definition to give.
    document->m_definition = definition;
    const callS found = callByName(script, "GetModelDefinitionByName", arrayOf({"M"}));
    mzComPtrT<mzIUnknown> object;
    // The object is used on the next line, so a result that holds none must end the test.
    ASSERT_EQ(found.m_result.getObject(&object), 0U);
    // Unwrapping the script object has to lead back to the very same native object, not to a copy
    // or a second wrapper.
    EXPECT_EQ(kcp::nativeObject(mzIDispatchC(object)), definition.get());
}

TEST_F(modelInterfaceTables, kindsFindTheirParentsRows) {
    const ProxyPtrT<testPlaneFeatureC> plane(new testPlaneFeatureC);
    // One name from each level: GetNormal is in the plane feature's own table, GetFeatureType in
    // that of its parent cadFeatureDefinitionC, and GetName in neither, so it must come from
    // further up the chain.
    for (const char* name : {"GetNormal", "GetFeatureType", "GetName"}) {
        const callS call = callByName(plane->getScriptObject(), name, arrayOf({}));
        EXPECT_EQ(call.m_status, 0U) << name << ": " << describe(call.m_error);
    }
    const ProxyPtrT<testCsysFeatureC> csys(new testCsysFeatureC);
    const callS position = callByName(csys->getScriptObject(), "GetPosition", arrayOf({}));
    EXPECT_EQ(position.m_status, 0U) << describe(position.m_error);
    // The matrix that went through the script value is compared with the one from a direct native
    // call.
    EXPECT_EQ(kcp::variantToMatrix(position.m_result), csys->GetPosition());
    // GetPosition takes no arguments, and searching the parents as well must not make a call with
    // one argument succeed.
    EXPECT_EQ(callByName(csys->getScriptObject(), "GetPosition", arrayOf({1})).m_status, 4U);
}

} // namespace
} // namespace proxiesTest
