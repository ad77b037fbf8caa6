// The part identity record and its MIDENT, and the creation options of a document as the
// builders read them (made when missing).
#include "buildercommon/ugPartAttrC.h"

#include "buildercommon/readCreationOptions.h"

#include "model/meta/metaObjStrC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::parsed;
using metaTestSupport::rendered;

using ugPartAttr = metaTestSupport::metaTreeTestC;

TEST_F(ugPartAttr, getMIdentReadsTheIdentityAndLeavesAnEmptyOneWhenMissing) {
    ugPartAttrC record(1);
    EXPECT_EQ(rendered(record.getNodeHandle()), "UGPARTATTR()");
    mzComStringC ident("old");
    int32_t found = 7;
    EXPECT_EQ(getMIdent(record, &ident, &found).toUtf8(), "");
    EXPECT_EQ(ident.toUtf8(), "");
    EXPECT_EQ(found, 0);
    EXPECT_EQ(rendered(record.getNodeHandle()), "UGPARTATTR(MIDENT())") << "an empty MIDENT stays";

    metaObjStrC(record.childByName("MIDENT"), 0).setString(mzComStringC("KIVO-4711"));
    EXPECT_EQ(getMIdent(record, &ident, &found).toUtf8(), "KIVO-4711");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(getMIdent(record, &ident, nullptr).toUtf8(), "KIVO-4711");
}

TEST_F(ugPartAttr, readingOptionsOfADocumentWithoutThemCreatesThemOnce) {
    metaObjectC document = parsed("PART(NAME(\"p\"))");
    mDocumentCreationOptionsC options = readCreationOptions(document);
    EXPECT_NE(options.hasNode(), 0);
    EXPECT_EQ(rendered(document.getNodeHandle()), "PART(NAME(\"p\") CREAOPTS())");
    EXPECT_EQ(readCreationOptions(document).getNodeHandle(), options.getNodeHandle())
        << "the second read finds the same node";
    EXPECT_FALSE(options.owns());

    metaObjectC withOptions =
        parsed("PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"a.prt\")))))");
    mDocumentCreationOptionsC existing = readCreationOptions(withOptions);
    EXPECT_EQ(mDocumentCreationOptionSettingsC::getSettingIn(existing, mzComStringC("FileName"), 0)
                  .getValue()
                  .toUtf8(),
              "a.prt");
    EXPECT_EQ(rendered(withOptions.getNodeHandle()),
              "PART(CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"a.prt\")))))")
        << "existing options are read, not added";
}

} // namespace
